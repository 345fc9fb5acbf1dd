// GetCSS: fourteen rules for the search input, the panel and its links, the
// trigger button and the three-bar icon with its open state.
#include <climits>

#include "PageOutput.h"
#include "ValueFormat.h"

namespace {
// Truncates toward zero; values outside the integer range clamp to it.
int TruncateToInt(double v) {
    if (!(v > -2147483648.0))
        return v != v ? 0 : INT_MIN;
    if (v >= 2147483647.0)
        return INT_MAX;
    return static_cast<int>(v);
}
} // namespace

CString PageOutput::Css(const CPageModel& page) {
    const CStyleSettings& s = page.m_style;
    CString css;
    CString imageFolder = PublishSubFolder(page.m_publishFolders, u"x.png");
    if (!imageFolder.IsEmpty())
        imageFolder += u"/";
    const CString fontSize = FontSizeToPixels(s.m_fontSize);

    css += u"#$ID$-input\r\n{\r\n";
    css += u"   -moz-box-sizing: border-box;\r\n";
    css += u"   box-sizing: border-box;\r\n";
    css += u"   background-image: url(" + imageFolder + u"searchicon.png);\r\n";
    css += u"   background-position: 14px 12px;\r\n";
    css += u"   background-repeat: no-repeat;\r\n";
    css += u"   font-family: " + s.m_fontName + u";\r\n";
    css += u"   font-size: " + fontSize + u"px;\r\n";
    css += u"   padding: 14px 20px 12px 45px;\r\n";
    css += u"   border: none;\r\n";
    css += u"   width: 100%;\r\n";
    css += u"}\r\n";

    css += u"#$ID$-menu\r\n{\r\n";
    css += u"   display: none;\r\n";
    css += u"   position: absolute;\r\n";
    css += u"   background: " + ColorToHex(s.m_menuBackColor) + u";\r\n";
    css += u"   border: " + IntToString(s.m_menuBorderWidth) + u"px solid " +
           ColorToHex(s.m_menuBorderColor) + u";\r\n";
    if (!s.m_minWidth.IsEmpty())
        css +=
            u"   min-width: " + s.m_minWidth + (HasCssUnit(s.m_minWidth) ? u"" : u"px") + u";\r\n";
    css += u"   overflow: auto;\r\n";
    if (s.m_dropShadow)
        css += u"   box-shadow: 0px 8px 16px 0px rgba(0,0,0,0.2);\r\n";
    css += u"   z-index: 1;\r\n";
    css += u"   font-family: " + s.m_fontName + u";\r\n";
    css += u"   font-size: " + fontSize + u"px;\r\n";
    css += s.m_fontStyle >= 2 ? u"   font-weight: bold;\r\n" : u"   font-weight: normal;\r\n";
    css += (s.m_fontStyle == 1 || s.m_fontStyle == 3) ? u"   font-style: italic;\r\n"
                                                      : u"   font-style: normal;\r\n";
    css += u"}\r\n";

    css += u"#$ID$-menu a \r\n{\r\n";
    css += u"   color: " + ColorToHex(s.m_textColor) + u";\r\n";
    css += u"   padding: " + IntToString(s.m_paddingTop) + u"px " + IntToString(s.m_paddingRight) +
           u"px " + IntToString(s.m_paddingBottom) + u"px " + IntToString(s.m_paddingLeft) +
           u"px;\r\n";
    css += u"   text-decoration: none;\r\n";
    css += u"   display: block;\r\n";
    css += u"}\r\n";

    css += u"#$ID$-menu a:hover \r\n{\r\n";
    css += u"   background: " + ColorToHex(s.m_backHoverColor) + u";\r\n";
    css += u"   color: " + ColorToHex(s.m_textHoverColor) + u";\r\n";
    css += u"}\r\n";

    // Sizes wrap like 32-bit integers for any stored value, without overflow.
    auto wrap = [](long long v) { return static_cast<int>(static_cast<std::uint32_t>(v)); };
    const int width = wrap(static_cast<long long>(page.m_rect.right) - page.m_rect.left);
    const int height = wrap(static_cast<long long>(page.m_rect.bottom) - page.m_rect.top);
    const int side = width < height ? width : height;
    const int border = s.m_buttonBorderWidth;
    const int bar = s.m_iconSize;
    const float thick = static_cast<float>(bar) * 0.2f;
    const float twice = thick + thick;
    const CString iconColor = ColorToHex(s.m_iconColor);
    const CString thickText = FloatToString(thick, 4);
    const CString moveOne = FloatToString(thick, 2);
    const CString moveTwo = FloatToString(twice, 2);
    const CString barWidth = IntToString(bar);

    css += u"#$ID$-button\r\n{\r\n";
    css += u"   width: " + IntToString(side) + u"px;\r\n";
    css += u"   height: " + IntToString(side) + u"px;\r\n";
    css += u"   background-color: " + ColorToHex(s.m_buttonBackColor) + u";\r\n";
    if (s.m_buttonBorderRadius == 500)
        css += u"   border-radius: 50%;\r\n";
    else
        css += u"   border-radius: " + IntToString(s.m_buttonBorderRadius) + u"px;\r\n";
    css += u"   position: relative;\r\n";
    css += u"   -moz-box-sizing: border-box;\r\n";
    css += u"   box-sizing: border-box;\r\n";
    css += u"   display: block;\r\n";
    css += u"   border: " + IntToString(border) + u"px solid " + ColorToHex(s.m_buttonBorderColor) +
           u";\r\n";
    css += u"   color: " + iconColor + u";\r\n";
    css += u"   text-align :center;\r\n";
    css += u"   cursor: pointer;\r\n";
    css += u"}\r\n";

    css += u"#$ID$-button .menu-icon, #$ID$-button .menu-icon::before, #$ID$-button "
           u".menu-icon::after\r\n{\r\n";
    css += u"   -webkit-transition: all " + IntToString(s.m_duration) + u"ms linear;\r\n";
    css += u"   transition: all " + IntToString(s.m_duration) + u"ms linear;\r\n";
    css += u"}\r\n";

    const int inner = wrap(static_cast<long long>(side) - 2LL * border);
    css += u"#$ID$-button .menu-icon\r\n{\r\n";
    css += u"   background-color: " + iconColor + u";\r\n";
    css += u"   position: absolute;\r\n";
    css += u"   left: 0;\r\n";
    css += u"   top: 0;\r\n";
    css += u"   width: " + barWidth + u"px;\r\n";
    css += u"   height: " + thickText + u"px;\r\n";
    css += u"   margin-left: " + IntToString(wrap(static_cast<long long>(inner) - bar) / 2) +
           u"px;\r\n";
    css += u"   margin-top: " +
           IntToString(TruncateToInt((static_cast<float>(inner) - thick) * 0.5)) + u"px;\r\n";
    css += u"}\r\n";

    css += u"#$ID$-button .menu-icon::before, #$ID$-button .menu-icon::after \r\n{\r\n";
    css += u"   background-color: " + iconColor + u";\r\n";
    css += u"   content: \"\";\r\n";
    css += u"   display: block;\r\n";
    css += u"   height: " + thickText + u"px;\r\n";
    css += u"   width: " + barWidth + u"px;\r\n";
    css += u"}\r\n";

    const char16_t* const kPrefixes[] = {u"-webkit-transform", u"-ms-transform", u"transform"};
    css += u"#$ID$-button .menu-icon::before \r\n{\r\n";
    for (const char16_t* p : kPrefixes)
        css += u"   " + CString(p) + u": translateY(-" + moveTwo + u"px);\r\n";
    css += u"}\r\n";

    css += u"#$ID$-button .menu-icon::after \r\n{\r\n";
    for (const char16_t* p : kPrefixes)
        css += u"   " + CString(p) + u": translateY(" + moveOne + u"px);\r\n";
    css += u"}\r\n";

    css += u"#$ID$-button .menu-icon.open \r\n{\r\n";
    css += u"   background: transparent;\r\n";
    css += u"}\r\n";

    css += u"#$ID$-button .menu-icon.open::before \r\n{\r\n";
    for (const char16_t* p : kPrefixes)
        css += u"   " + CString(p) + u": translateY(0px) rotate(-45deg);\r\n";
    css += u"}\r\n";

    css += u"#$ID$-button .menu-icon.open::after \r\n{\r\n";
    for (const char16_t* p : kPrefixes)
        css += u"   " + CString(p) + u": translateY(-" + moveOne +
               u"px) translateX(0px) rotate(45deg);\r\n";
    css += u"}\r\n";

    css += u"#$ID$-menu .fa-icon\r\n{\r\n";
    css += u"   margin-right: 10px;\r\n";
    css += u"}\r\n";
    return css;
}

// GetCSS: fourteen rules for the search input, the panel and its links, the
// trigger button and the three-bar icon with its open state.
#include <climits>

#include "PageOutput.h"
#include "TextAppend.h"
#include "ValueFormat.h"

namespace {
// Truncates toward zero; values outside the integer range clamp to it.
int TruncateToInt(double v) {
    // The test is negated so that NaN, which fails every comparison, enters this branch too; v !=
    // v then picks it out and gives 0.
    if (!(v > -2147483648.0))
        return v != v ? 0 : INT_MIN;
    // What gets past both tests lies strictly between the int limits. The cast needs that, since
    // converting a floating value outside the int range is undefined.
    if (v >= 2147483647.0)
        return INT_MAX;
    return static_cast<int>(v);
}
} // namespace

// One line "   NAME: VALUEpx;" and the like are written piece by piece.
CString PageOutput::Css(const CPageModel& page) {
    const CStyleSettings& s = page.m_style;
    CString css;
    // The font name is written into two rules, the input's and the panel's, and the minimum width
    // into one.
    css.Preallocate(3072 + 2 * s.m_fontName.GetLength() + s.m_minWidth.GetLength());
    const CString imageFolder = PublishSubFolder(page.m_publishFolders, u"x.png");
    const CString fontSize = FontSizeToPixels(s.m_fontSize);

    Add(css, u"#$ID$-input\r\n{\r\n");
    // With border-box the 100% width below includes the 20px and 45px side paddings, so the input
    // does not grow wider than its container.
    Add(css, u"   -moz-box-sizing: border-box;\r\n");
    Add(css, u"   box-sizing: border-box;\r\n");
    Add(css, u"   background-image: url(");
    // An empty folder must not leave its slash behind: "/searchicon.png" would be looked up at the
    // root of the site instead of beside the page.
    if (!imageFolder.IsEmpty()) {
        Add(css, imageFolder);
        Add(css, u"/");
    }
    Add(css, u"searchicon.png);\r\n");
    Add(css, u"   background-position: 14px 12px;\r\n");
    Add(css, u"   background-repeat: no-repeat;\r\n");
    Add(css, u"   font-family: ");
    Add(css, s.m_fontName);
    Add(css, u";\r\n");
    Add(css, u"   font-size: ");
    Add(css, fontSize);
    Add(css, u"px;\r\n");
    // The 45px on the left keep typed text clear of the icon, which is drawn 14px from the left
    // edge.
    Add(css, u"   padding: 14px 20px 12px 45px;\r\n");
    Add(css, u"   border: none;\r\n");
    Add(css, u"   width: 100%;\r\n");
    Add(css, u"}\r\n");

    Add(css, u"#$ID$-menu\r\n{\r\n");
    // The panel starts hidden, and no rule of this sheet shows it.
    Add(css, u"   display: none;\r\n");
    Add(css, u"   position: absolute;\r\n");
    Add(css, u"   background: ");
    AppendColorHex(css, s.m_menuBackColor);
    Add(css, u";\r\n");
    Add(css, u"   border: ");
    AppendInt(css, s.m_menuBorderWidth);
    Add(css, u"px solid ");
    AppendColorHex(css, s.m_menuBorderColor);
    Add(css, u";\r\n");
    // An empty minimum width writes no property. A bare number gets its unit here, so "200"
    // becomes "200px" while "50%" stays as stored.
    if (!s.m_minWidth.IsEmpty()) {
        Add(css, u"   min-width: ");
        Add(css, s.m_minWidth);
        if (!HasCssUnit(s.m_minWidth))
            Add(css, u"px");
        Add(css, u";\r\n");
    }
    Add(css, u"   overflow: auto;\r\n");
    if (s.m_dropShadow)
        Add(css, u"   box-shadow: 0px 8px 16px 0px rgba(0,0,0,0.2);\r\n");
    Add(css, u"   z-index: 1;\r\n");
    Add(css, u"   font-family: ");
    Add(css, s.m_fontName);
    Add(css, u";\r\n");
    Add(css, u"   font-size: ");
    Add(css, fontSize);
    Add(css, u"px;\r\n");
    // Style 0 is normal, 1 italic, 2 bold and 3 both. The plain values are written out as well, so
    // the panel does not inherit bold or italic from the page around it.
    if (s.m_fontStyle >= 2)
        Add(css, u"   font-weight: bold;\r\n");
    else
        Add(css, u"   font-weight: normal;\r\n");
    if (s.m_fontStyle == 1 || s.m_fontStyle == 3)
        Add(css, u"   font-style: italic;\r\n");
    else
        Add(css, u"   font-style: normal;\r\n");
    Add(css, u"}\r\n");

    Add(css, u"#$ID$-menu a \r\n{\r\n");
    Add(css, u"   color: ");
    AppendColorHex(css, s.m_textColor);
    Add(css, u";\r\n");
    Add(css, u"   padding: ");
    // CSS reads four padding values as top, right, bottom, left, so the order of these calls
    // matters.
    AppendInt(css, s.m_paddingTop);
    Add(css, u"px ");
    AppendInt(css, s.m_paddingRight);
    Add(css, u"px ");
    AppendInt(css, s.m_paddingBottom);
    Add(css, u"px ");
    AppendInt(css, s.m_paddingLeft);
    Add(css, u"px;\r\n");
    Add(css, u"   text-decoration: none;\r\n");
    Add(css, u"   display: block;\r\n");
    Add(css, u"}\r\n");

    Add(css, u"#$ID$-menu a:hover \r\n{\r\n");
    Add(css, u"   background: ");
    AppendColorHex(css, s.m_backHoverColor);
    Add(css, u";\r\n");
    Add(css, u"   color: ");
    AppendColorHex(css, s.m_textHoverColor);
    Add(css, u";\r\n");
    Add(css, u"}\r\n");

    // Sizes wrap like 32-bit integers for any stored value, without overflow.
    auto wrap = [](long long v) { return static_cast<int>(static_cast<std::uint32_t>(v)); };
    const RECT& rect = page.m_rect;
    // The subtraction is done in 64 bits and then cut to 32: right 2147483647 with left -1 gives
    // 2147483648, which wraps to -2147483648.
    const int width = wrap(static_cast<long long>(rect.right) - rect.left);
    const int height = wrap(static_cast<long long>(rect.bottom) - rect.top);
    // The button is a square on the shorter side: a rectangle of 60 by 40 gives 40 by 40.
    const int side = width < height ? width : height;
    const int border = s.m_buttonBorderWidth;
    const int bar = s.m_iconSize;
    // A bar is a fifth of the icon size thick, in single precision. Size 24 gives the texts "4.8"
    // for the height and the single move, and "9.6" for the double move.
    const float thick = static_cast<float>(bar) * 0.2f;
    const float twice = thick + thick;
    const CString iconColor = ColorToHex(s.m_iconColor);
    const CString thickText = FloatToString(thick, 4);
    const CString moveOne = FloatToString(thick, 2);
    const CString moveTwo = FloatToString(twice, 2);

    Add(css, u"#$ID$-button\r\n{\r\n");
    Add(css, u"   width: ");
    AppendInt(css, side);
    Add(css, u"px;\r\n");
    Add(css, u"   height: ");
    AppendInt(css, side);
    Add(css, u"px;\r\n");
    Add(css, u"   background-color: ");
    AppendColorHex(css, s.m_buttonBackColor);
    Add(css, u";\r\n");
    // The stored radius 500 stands for "50%", which turns the square button into a circle; other
    // values are written as pixels.
    if (s.m_buttonBorderRadius == 500) {
        Add(css, u"   border-radius: 50%;\r\n");
    } else {
        Add(css, u"   border-radius: ");
        AppendInt(css, s.m_buttonBorderRadius);
        Add(css, u"px;\r\n");
    }
    // This makes the button the reference for the absolutely positioned icon inside it. Without
    // it, the icon's left and top would count from some outer element.
    Add(css, u"   position: relative;\r\n");
    Add(css, u"   -moz-box-sizing: border-box;\r\n");
    Add(css, u"   box-sizing: border-box;\r\n");
    Add(css, u"   display: block;\r\n");
    Add(css, u"   border: ");
    AppendInt(css, border);
    Add(css, u"px solid ");
    AppendColorHex(css, s.m_buttonBorderColor);
    Add(css, u";\r\n");
    Add(css, u"   color: ");
    Add(css, iconColor);
    Add(css, u";\r\n");
    Add(css, u"   text-align :center;\r\n");
    Add(css, u"   cursor: pointer;\r\n");
    Add(css, u"}\r\n");

    // The icon and both its pseudo-elements need the transition, because opening changes the
    // background of the first and the transforms of the other two.
    Add(css, u"#$ID$-button .menu-icon, #$ID$-button .menu-icon::before, #$ID$-button "
             u".menu-icon::after\r\n{\r\n");
    Add(css, u"   -webkit-transition: all ");
    AppendInt(css, s.m_duration);
    Add(css, u"ms linear;\r\n");
    Add(css, u"   transition: all ");
    AppendInt(css, s.m_duration);
    Add(css, u"ms linear;\r\n");
    Add(css, u"}\r\n");

    // The room inside the border, from which the icon's position counts: side 40 with border 2
    // leaves 36. This relies on the button's border-box sizing, where the side includes the
    // border.
    const int inner = wrap(static_cast<long long>(side) - 2LL * border);
    Add(css, u"#$ID$-button .menu-icon\r\n{\r\n");
    Add(css, u"   background-color: ");
    Add(css, iconColor);
    Add(css, u";\r\n");
    Add(css, u"   position: absolute;\r\n");
    Add(css, u"   left: 0;\r\n");
    Add(css, u"   top: 0;\r\n");
    Add(css, u"   width: ");
    AppendInt(css, bar);
    Add(css, u"px;\r\n");
    Add(css, u"   height: ");
    Add(css, thickText);
    Add(css, u"px;\r\n");
    Add(css, u"   margin-left: ");
    // Centres the icon across: inner 36 and icon 24 give 6. An icon wider than the room gets a
    // negative margin and sticks out on both sides.
    AppendInt(css, wrap(static_cast<long long>(inner) - bar) / 2);
    Add(css, u"px;\r\n");
    Add(css, u"   margin-top: ");
    // Centres the middle bar's thickness, not the whole icon, since the outer bars are placed
    // relative to it: (36 - 4.8) * 0.5 is 15.6, written as 15.
    AppendInt(css, TruncateToInt((static_cast<float>(inner) - thick) * 0.5));
    Add(css, u"px;\r\n");
    Add(css, u"}\r\n");

    Add(css, u"#$ID$-button .menu-icon::before, #$ID$-button .menu-icon::after \r\n{\r\n");
    Add(css, u"   background-color: ");
    Add(css, iconColor);
    Add(css, u";\r\n");
    // A browser creates ::before and ::after only when they have a content value, even an empty
    // one.
    Add(css, u"   content: \"\";\r\n");
    Add(css, u"   display: block;\r\n");
    Add(css, u"   height: ");
    Add(css, thickText);
    Add(css, u"px;\r\n");
    Add(css, u"   width: ");
    AppendInt(css, bar);
    Add(css, u"px;\r\n");
    Add(css, u"}\r\n");

    // The three prefixed forms of each transform.
    auto transforms = [&css](const CString& before, const char16_t* after) {
        for (const char16_t* prefix :
             {u"   -webkit-transform: ", u"   -ms-transform: ", u"   transform: "}) {
            // The prefix and the ending are plain pointers, whose length is not known at compile
            // time, so the array form of Add cannot take them.
            css += prefix;
            Add(css, before);
            css += after;
        }
    };
    Add(css, u"#$ID$-button .menu-icon::before \r\n{\r\n");
    // As blocks inside the icon, ::before is laid out at offset 0 and ::after one thickness below
    // it. Moving the first up by two thicknesses and the second down by one puts the bars at -9.6,
    // 0 and 9.6 for size 24, evenly spaced.
    transforms(u"translateY(-" + moveTwo, u"px);\r\n");
    Add(css, u"}\r\n");

    Add(css, u"#$ID$-button .menu-icon::after \r\n{\r\n");
    transforms(u"translateY(" + moveOne, u"px);\r\n");
    Add(css, u"}\r\n");

    Add(css, u"#$ID$-button .menu-icon.open \r\n{\r\n");
    // Hides the middle bar alone: the pseudo-elements have a background colour of their own and
    // stay visible.
    Add(css, u"   background: transparent;\r\n");
    Add(css, u"}\r\n");

    Add(css, u"#$ID$-button .menu-icon.open::before \r\n{\r\n");
    // No number comes before the fixed text here, hence the empty first part. At 0px this bar lies
    // where the middle one was.
    transforms(CString(), u"translateY(0px) rotate(-45deg);\r\n");
    Add(css, u"}\r\n");

    Add(css, u"#$ID$-button .menu-icon.open::after \r\n{\r\n");
    // Moving up one thickness cancels the offset of ::after in the layout, so both bars turn about
    // the same centre and form a cross. The additional .open class lets these rules win over the
    // closed state's transforms.
    transforms(u"translateY(-" + moveOne, u"px) translateX(0px) rotate(45deg);\r\n");
    Add(css, u"}\r\n");

    Add(css, u"#$ID$-menu .fa-icon\r\n{\r\n");
    Add(css, u"   margin-right: 10px;\r\n");
    Add(css, u"}\r\n");
    return css;
}

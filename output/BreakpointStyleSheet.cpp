// GetBreakPointCSS: the font size stored for one breakpoint, or the current
// one when that breakpoint has none (or a stored size of 0).
#include "PageOutput.h"
#include "ValueFormat.h"

CString PageOutput::BreakPointCss(const CStyleSettings& style,
                                  const CMapStringToString& breakpointData, int breakpoint) {
    int size = style.m_fontSize;
    CString value;
    if (breakpointData.Lookup(IntToString(breakpoint), value)) {
        int stored = LeadingInt(GetSubString(value, 0, u'|'));
        if (stored != 0)
            size = stored;
    }
    CString css(u"#$ID$-input, #$ID$-menu\r\n{\r\n   font-size: ");
    css += FontSizeToPixels(size);
    css += u"px;\r\n}\r\n";
    return css;
}

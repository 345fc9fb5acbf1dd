// GetDocumentReadyScript: toggle, filter and the optional close handler.
#include "DocumentReadyScript.h"

#include "PageOutput.h"
#include "TextAppend.h"
#include "ValueFormat.h"

// DocumentReadyScript passes style.m_easing in as the index unchanged, so inserting or reordering
// names would change the easing of existing styles.
CString EasingName(int index) {
    // Index 2 is listed as "jswing" on the Style page and means "swing".
    static const char16_t* const kNames[] = {
        u"linear",        u"swing",          u"swing",
        u"easeInQuad",    u"easeOutQuad",    u"easeInOutQuad",
        u"easeInCubic",   u"easeOutCubic",   u"easeInOutCubic",
        u"easeInQuart",   u"easeOutQuart",   u"easeInOutQuart",
        u"easeInQuint",   u"easeOutQuint",   u"easeInOutQuint",
        u"easeInSine",    u"easeOutSine",    u"easeInOutSine",
        u"easeInExpo",    u"easeOutExpo",    u"easeInOutExpo",
        u"easeInCirc",    u"easeOutCirc",    u"easeInOutCirc",
        u"easeInElastic", u"easeOutElastic", u"easeInOutElastic",
        u"easeInBack",    u"easeOutBack",    u"easeInOutBack",
        u"easeInBounce",  u"easeOutBounce",  u"easeInOutBounce"};
    // The bound follows the table: eleven rows of three names make 32 (easeInOutBounce) the last
    // index.
    if (index < 0 || index >= static_cast<int>(sizeof(kNames) / sizeof(kNames[0])))
        return CString();
    return CString(kNames[index]);
}

// The $ID$ marks stay in the returned text. The ids built on them must match those
// PageOutput::Html writes for the button, panel and input.
CString PageOutput::DocumentReadyScript(const CStyleSettings& style) {
    CString js;
    js.Preallocate(1024);
    Add(js, u"   $(\"#$ID$-button\").click(function()\r\n");
    Add(js, u"   {\r\n");
    Add(js, u"      $(\"#$ID$-menu\").toggle(");
    // With duration 400 and easing 3 the call becomes toggle(400, 'easeInQuad'); any other
    // animation value leaves toggle(), which switches the panel at once.
    if (style.m_animation == 1) {
        AppendInt(js, style.m_duration);
        Add(js, u", '");
        Add(js, EasingName(style.m_easing));
        Add(js, u"'");
    }
    Add(js, u");\r\n");
    Add(js, u"      $(this).find('.menu-icon').toggleClass('open');\r\n");
    Add(js, u"   });\r\n");
    Add(js, u"   $(\"#$ID$-input\").keyup(function()\r\n");
    Add(js, u"   {\r\n");
    Add(js, u"      var input, filter, ul, li, a, i;\r\n");
    Add(js, u"      input = document.getElementById('$ID$-input');\r\n");
    Add(js, u"      filter = input.value.toUpperCase();\r\n");
    Add(js, u"      div = document.getElementById('$ID$-menu');\r\n");
    Add(js, u"      a = div.getElementsByTagName('a');\r\n");
    Add(js, u"      for (i = 0; i < a.length; i++) \r\n");
    Add(js, u"      {\r\n");
    // Both sides are upper-cased, so case does not matter. An empty input is found at index 0,
    // which brings every link back.
    Add(js, u"         if (a[i].innerHTML.toUpperCase().indexOf(filter) > -1) \r\n");
    Add(js, u"         {\r\n");
    // An empty display removes the inline value, so the page's style rules apply to the link
    // again.
    Add(js, u"            a[i].style.display = '';\r\n");
    Add(js, u"         }\r\n");
    Add(js, u"         else \r\n");
    Add(js, u"         {\r\n");
    Add(js, u"            a[i].style.display = 'none';\r\n");
    Add(js, u"         }\r\n");
    Add(js, u"      }\r\n");
    Add(js, u"   });\r\n");
    // This handler uses hide and removeClass rather than toggles, so a click on a link leaves the
    // panel closed and the icon reset whatever their state was.
    if (style.m_closeOnClick != 0) {
        Add(js, u"   $(\"#$ID$-menu a\").click(function(event)\r\n");
        Add(js, u"   {\r\n");
        Add(js, u"      $(\"#$ID$-menu\").hide();\r\n");
        Add(js, u"\t\t   $(\"#$ID$-button\").find('.menu-icon').removeClass('open');\r\n");
        Add(js, u"   });\r\n");
    }
    return js;
}

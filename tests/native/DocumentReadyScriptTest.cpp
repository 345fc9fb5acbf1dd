// GetDocumentReadyScript and EasingName, compared character by character.
#include "output/DocumentReadyScript.h"
#include "OutputTestSupport.h"

#include <gtest/gtest.h>

using namespace output_test;

namespace {
// The expected script is cut into pieces around the one line that depends on the animation
// settings. This piece opens the click handler and stops right before the toggle call; kToggleEnd
// closes the same handler, so the two are only valid script when used together. $ID$ stays in the
// text because the comparison is made on the raw return value.
const char* const kToggleStart = "   $(\"#$ID$-button\").click(function()\r\n"
                                 "   {\r\n";
const char* const kToggleEnd = "      $(this).find('.menu-icon').toggleClass('open');\r\n"
                               "   });\r\n";
// The trailing spaces after "i++) ", "> -1) " and "else " belong to the expected text. An editor
// that strips them makes every comparison built on this piece fail.
const char* const kFilter = "   $(\"#$ID$-input\").keyup(function()\r\n"
                            "   {\r\n"
                            "      var input, filter, ul, li, a, i;\r\n"
                            "      input = document.getElementById('$ID$-input');\r\n"
                            "      filter = input.value.toUpperCase();\r\n"
                            "      div = document.getElementById('$ID$-menu');\r\n"
                            "      a = div.getElementsByTagName('a');\r\n"
                            "      for (i = 0; i < a.length; i++) \r\n"
                            "      {\r\n"
                            "         if (a[i].innerHTML.toUpperCase().indexOf(filter) > -1) \r\n"
                            "         {\r\n"
                            "            a[i].style.display = '';\r\n"
                            "         }\r\n"
                            "         else \r\n"
                            "         {\r\n"
                            "            a[i].style.display = 'none';\r\n"
                            "         }\r\n"
                            "      }\r\n"
                            "   });\r\n";
// This piece is present only when close-on-click is set. The line that removes the 'open' class
// starts with two tabs and three spaces, unlike the rest, and must keep them.
const char* const kClose = "   $(\"#$ID$-menu a\").click(function(event)\r\n"
                           "   {\r\n"
                           "      $(\"#$ID$-menu\").hide();\r\n"
                           "\t\t   $(\"#$ID$-button\").find('.menu-icon').removeClass('open');\r\n"
                           "   });\r\n";

// Joins the pieces in page order: toggle handler, filter handler, then the optional close handler.
// The toggle line has to bring its own indentation and CRLF, which ToggleLine supplies.
std::string Script(const std::string& toggleLine, bool close) {
    return kToggleStart + toggleLine + kToggleEnd + kFilter + (close ? kClose : "");
}

// Empty arguments give a plain "toggle();", the form expected when the animation is off.
std::string ToggleLine(const std::string& arguments) {
    return "      $(\"#$ID$-menu\").toggle(" + arguments + ");\r\n";
}
} // namespace

// Checks the default script against one full literal instead of the shared pieces, so a mistake
// made in both the pieces and Script() would still show up here.
TEST(DocumentReadyScript, NewObjectGivesTheDefaultScript) {
    Extension e = NewExtension();
    // Written out whole, as the page receives it.
    EXPECT_EQ(Lines(Utf8(e->GetDocumentReadyScript())),
              Lines("   $(\"#$ID$-button\").click(function()\r\n"
                    "   {\r\n"
                    "      $(\"#$ID$-menu\").toggle(200, 'linear');\r\n"
                    "      $(this).find('.menu-icon').toggleClass('open');\r\n"
                    "   });\r\n"
                    "   $(\"#$ID$-input\").keyup(function()\r\n"
                    "   {\r\n"
                    "      var input, filter, ul, li, a, i;\r\n"
                    "      input = document.getElementById('$ID$-input');\r\n"
                    "      filter = input.value.toUpperCase();\r\n"
                    "      div = document.getElementById('$ID$-menu');\r\n"
                    "      a = div.getElementsByTagName('a');\r\n"
                    "      for (i = 0; i < a.length; i++) \r\n"
                    "      {\r\n"
                    "         if (a[i].innerHTML.toUpperCase().indexOf(filter) > -1) \r\n"
                    "         {\r\n"
                    "            a[i].style.display = '';\r\n"
                    "         }\r\n"
                    "         else \r\n"
                    "         {\r\n"
                    "            a[i].style.display = 'none';\r\n"
                    "         }\r\n"
                    "      }\r\n"
                    "   });\r\n"));
}

// Only animation 1 passes arguments; 0, 2 and -1 all give "toggle();" whatever the duration and
// easing are. The duration goes through unchanged, even 0 and -150. An easing outside 0 to 32
// becomes an empty quoted name, so 33 gives "200, ''".
TEST(DocumentReadyScript, ToggleLineByAnimationDurationAndEasing) {
    const struct {
        int animation, duration, easing;
        const char* arguments;
    } cases[] = {
        {1, 200, -1, "200, ''"},
        {1, 200, 0, "200, 'linear'"},
        {1, 200, 1, "200, 'swing'"},
        {1, 200, 2, "200, 'swing'"},
        {1, 200, 3, "200, 'easeInQuad'"},
        {1, 500, 32, "500, 'easeInOutBounce'"},
        {1, 200, 33, "200, ''"},
        {1, 200, 2147483647, "200, ''"},
        {1, -150, 31, "-150, 'easeOutBounce'"},
        {1, 0, 24, "0, 'easeInElastic'"},
        {0, 500, 32, ""},
        {0, 200, 0, ""},
        {2, 500, 5, ""},
        {-1, 500, 5, ""},
    };
    // Each row gets a new object, so the settings it doesn't name keep their defaults.
    // Close-on-click is then 0, which is why Script is called with false.
    for (const auto& c : cases) {
        Extension e = NewExtension();
        e->m_style.m_animation = c.animation;
        e->m_style.m_duration = c.duration;
        e->m_style.m_easing = c.easing;
        EXPECT_EQ(Utf8(e->GetDocumentReadyScript()), Script(ToggleLine(c.arguments), false))
            << "animation " << c.animation << ", duration " << c.duration << ", easing "
            << c.easing;
    }
}

// The setting counts as on for every nonzero value tried, so -1 and 2 add the handler just as 1
// does. The toggle line keeps the default animation: 200 and easing 0, which is 'linear'.
TEST(DocumentReadyScript, CloseOnClickAppendsTheCloseHandler) {
    const struct {
        int closeOnClick;
        bool close;
    } cases[] = {{0, false}, {1, true}, {-1, true}, {2, true}};
    for (const auto& c : cases) {
        Extension e = NewExtension();
        e->m_style.m_closeOnClick = c.closeOnClick;
        EXPECT_EQ(Utf8(e->GetDocumentReadyScript()), Script(ToggleLine("200, 'linear'"), c.close))
            << c.closeOnClick;
    }
}

TEST(DocumentReadyScript, EasingNames) {
    // The index in this table is the easing number. Both 1 and 2 mean "swing"; from 3 on, each row
    // of three holds the In, Out and InOut form of one curve. Easing 24 is 3 * 8, the first name
    // of the ninth row: easeInElastic.
    const char* const names[33] = {"linear",        "swing",          "swing",
                                   "easeInQuad",    "easeOutQuad",    "easeInOutQuad",
                                   "easeInCubic",   "easeOutCubic",   "easeInOutCubic",
                                   "easeInQuart",   "easeOutQuart",   "easeInOutQuart",
                                   "easeInQuint",   "easeOutQuint",   "easeInOutQuint",
                                   "easeInSine",    "easeOutSine",    "easeInOutSine",
                                   "easeInExpo",    "easeOutExpo",    "easeInOutExpo",
                                   "easeInCirc",    "easeOutCirc",    "easeInOutCirc",
                                   "easeInElastic", "easeOutElastic", "easeInOutElastic",
                                   "easeInBack",    "easeOutBack",    "easeInOutBack",
                                   "easeInBounce",  "easeOutBounce",  "easeInOutBounce"};
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(EasingName(i).ToUtf8(), names[i]) << i;
    // The values just outside 0 to 32 and both ends of the int range must give an empty name. The
    // smallest int is written as a subtraction because 2147483648 doesn't fit an int, and the list
    // needs elements of one type.
    for (int i : {-2147483647 - 1, -1, 33, 34, 2147483647})
        EXPECT_TRUE(EasingName(i).IsEmpty()) << i;
}

// The script is taken before the changes and compared with the same object afterwards. An emptied
// item list, the icon size, placeholder, font and position must leave no trace in it.
TEST(DocumentReadyScript, OtherSettingsPlayNoPart) {
    Extension e = NewExtension();
    const std::string expected = Utf8(e->GetDocumentReadyScript());
    e->m_items.RemoveAll();
    e->m_style.m_iconSize = 5;
    e->m_style.m_placeholder = u"x";
    e->m_style.m_fontName = u"y";
    e->Move(1, 2, 3, 4);
    EXPECT_EQ(Utf8(e->GetDocumentReadyScript()), expected);
}

// GetCSS: the fourteen rules, compared character by character.
#include "OutputTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace output_test;

namespace {
// Written out by hand: a new object at 0,0,40,40 with no publish folders.
const char* const kDefaultRules[14] = {
    // 1: search input
    "#$ID$-input\r\n"
    "{\r\n"
    "   -moz-box-sizing: border-box;\r\n"
    "   box-sizing: border-box;\r\n"
    "   background-image: url(searchicon.png);\r\n"
    "   background-position: 14px 12px;\r\n"
    "   background-repeat: no-repeat;\r\n"
    "   font-family: Arial;\r\n"
    "   font-size: 13px;\r\n"
    "   padding: 14px 20px 12px 45px;\r\n"
    "   border: none;\r\n"
    "   width: 100%;\r\n"
    "}\r\n",
    // 2: panel
    "#$ID$-menu\r\n"
    "{\r\n"
    "   display: none;\r\n"
    "   position: absolute;\r\n"
    "   background: #F6F6F6;\r\n"
    "   border: 0px solid #DDDDDD;\r\n"
    "   min-width: 250px;\r\n"
    "   overflow: auto;\r\n"
    "   box-shadow: 0px 8px 16px 0px rgba(0,0,0,0.2);\r\n"
    "   z-index: 1;\r\n"
    "   font-family: Arial;\r\n"
    "   font-size: 13px;\r\n"
    "   font-weight: normal;\r\n"
    "   font-style: normal;\r\n"
    "}\r\n",
    // 3: links
    "#$ID$-menu a \r\n"
    "{\r\n"
    "   color: #000000;\r\n"
    "   padding: 12px 16px 12px 16px;\r\n"
    "   text-decoration: none;\r\n"
    "   display: block;\r\n"
    "}\r\n",
    // 4: link hover
    "#$ID$-menu a:hover \r\n"
    "{\r\n"
    "   background: #DDDDDD;\r\n"
    "   color: #000000;\r\n"
    "}\r\n",
    // 5: trigger button
    "#$ID$-button\r\n"
    "{\r\n"
    "   width: 40px;\r\n"
    "   height: 40px;\r\n"
    "   background-color: #4CAF50;\r\n"
    "   border-radius: 0px;\r\n"
    "   position: relative;\r\n"
    "   -moz-box-sizing: border-box;\r\n"
    "   box-sizing: border-box;\r\n"
    "   display: block;\r\n"
    "   border: 0px solid #4CAF50;\r\n"
    "   color: #FFFFFF;\r\n"
    "   text-align :center;\r\n"
    "   cursor: pointer;\r\n"
    "}\r\n",
    // 6: animation of the bars
    "#$ID$-button .menu-icon, #$ID$-button .menu-icon::before, #$ID$-button .menu-icon::after\r\n"
    "{\r\n"
    "   -webkit-transition: all 200ms linear;\r\n"
    "   transition: all 200ms linear;\r\n"
    "}\r\n",
    // 7: middle bar
    "#$ID$-button .menu-icon\r\n"
    "{\r\n"
    "   background-color: #FFFFFF;\r\n"
    "   position: absolute;\r\n"
    "   left: 0;\r\n"
    "   top: 0;\r\n"
    "   width: 24px;\r\n"
    "   height: 4.8px;\r\n"
    "   margin-left: 8px;\r\n"
    "   margin-top: 17px;\r\n"
    "}\r\n",
    // 8: outer bars
    "#$ID$-button .menu-icon::before, #$ID$-button .menu-icon::after \r\n"
    "{\r\n"
    "   background-color: #FFFFFF;\r\n"
    "   content: \"\";\r\n"
    "   display: block;\r\n"
    "   height: 4.8px;\r\n"
    "   width: 24px;\r\n"
    "}\r\n",
    // 9: upper bar
    "#$ID$-button .menu-icon::before \r\n"
    "{\r\n"
    "   -webkit-transform: translateY(-9.6px);\r\n"
    "   -ms-transform: translateY(-9.6px);\r\n"
    "   transform: translateY(-9.6px);\r\n"
    "}\r\n",
    // 10: lower bar
    "#$ID$-button .menu-icon::after \r\n"
    "{\r\n"
    "   -webkit-transform: translateY(4.8px);\r\n"
    "   -ms-transform: translateY(4.8px);\r\n"
    "   transform: translateY(4.8px);\r\n"
    "}\r\n",
    // 11: middle bar while open
    "#$ID$-button .menu-icon.open \r\n"
    "{\r\n"
    "   background: transparent;\r\n"
    "}\r\n",
    // 12: upper bar while open
    "#$ID$-button .menu-icon.open::before \r\n"
    "{\r\n"
    "   -webkit-transform: translateY(0px) rotate(-45deg);\r\n"
    "   -ms-transform: translateY(0px) rotate(-45deg);\r\n"
    "   transform: translateY(0px) rotate(-45deg);\r\n"
    "}\r\n",
    // 13: lower bar while open
    "#$ID$-button .menu-icon.open::after \r\n"
    "{\r\n"
    "   -webkit-transform: translateY(-4.8px) translateX(0px) rotate(45deg);\r\n"
    "   -ms-transform: translateY(-4.8px) translateX(0px) rotate(45deg);\r\n"
    "   transform: translateY(-4.8px) translateX(0px) rotate(45deg);\r\n"
    "}\r\n",
    // 14: gap after a link icon
    "#$ID$-menu .fa-icon\r\n"
    "{\r\n"
    "   margin-right: 10px;\r\n"
    "}\r\n",
};

// Joins the expected rules in array order with nothing between them. That works because every rule
// text ends in its own line break, so the result can be compared with a whole sheet.
std::string DefaultSheet() {
    std::string all;
    for (const char* rule : kDefaultRules)
        all += rule;
    return all;
}

// The rules of a sheet, each ending with its "}\r\n".
std::vector<std::string> Rules(const std::string& css) {
    // An empty sheet gives an empty list. Joining the pieces gives the input back unchanged, so
    // comparing two lists is as strict as comparing the two sheets.
    std::vector<std::string> rules;
    size_t start = 0;
    while (start < css.size()) {
        // The search is for the brace together with its line break, so each piece holds a
        // selector, its declarations and the closing line.
        size_t end = css.find("}\r\n", start);
        // Text after the last closing brace becomes a final piece of its own instead of being
        // dropped, so stray output at the end of a sheet still fails a comparison. The 3 is the
        // length of the brace, carriage return and line feed. Either way the end lies past the
        // start, so the loop finishes.
        end = end == std::string::npos ? css.size() : end + 3;
        rules.push_back(css.substr(start, end - start));
        start = end;
    }
    return rules;
}

// A sheet in which the listed rules (numbered from 1) read differently from
// the defaults.
std::string DefaultsWith(std::vector<std::pair<int, std::string>> changed) {
    // An empty list gives the default sheet. The rules keep their order, and a number outside 1 to
    // 14 matches nothing and is passed over without a message.
    std::string all;
    for (int i = 0; i < 14; ++i) {
        std::string rule = kDefaultRules[i];
        // Each entry replaces the whole rule, so when a number is listed twice the later text wins
        // and the earlier change is lost. Two edits to one rule must therefore be made in one
        // text, by nesting calls to Replace.
        for (const auto& c : changed)
            if (c.first == i + 1)
                rule = c.second;
        all += rule;
    }
    return all;
}

// Changes the first occurrence and leaves later ones alone, so the text searched for must be long
// enough to pick out the intended place.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    // A line that is not found is reported as a failure, since otherwise a mistyped expectation
    // would quietly test the unchanged default. It is EXPECT because the ASSERT macros cannot be
    // used in a function that returns a value.
    EXPECT_NE(at, std::string::npos) << from;
    // std::string::replace throws when the position is past the end, so the text is returned
    // unchanged after the failure has been reported.
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Rule N of the defaults with one line replaced (an empty replacement drops it).
std::pair<int, std::string> RuleWith(int n, const std::string& line, const std::string& by) {
    // The number counts from 1 as in the comments of the rule array, hence the minus 1. It is not
    // range-checked and must be 1 to 14.
    return {n, Replace(kDefaultRules[n - 1], line, by)};
}

// One change to a new object and the rules it should alter. Rules not listed must come out exactly
// as in the default sheet, so a case also catches a setting that leaks into another rule. An empty
// list says that the change must have no effect on the sheet.
struct Case {
    const char* what;
    std::function<void(CVelmoraExtension&)> set;
    std::vector<std::pair<int, std::string>> rules;
};

// Runs each case to the end even if an earlier one failed, and names the failing one by its
// description.
void CheckCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // A new object for each case keeps the settings of one from reaching the next, so the
        // cases do not depend on their order.
        Extension e = NewExtension();
        c.set(*e);
        // Comparing lists of rules rather than two long strings lets the failure message point at
        // the first rule that differs.
        EXPECT_EQ(Rules(Utf8(e->GetCSS())), Rules(DefaultsWith(c.rules))) << c.what;
    }
}

// Rules 7 to 10 and 13 for a button side, border, bar length and the texts
// they give.
std::vector<std::pair<int, std::string>>
IconRules(const std::string& width, const std::string& height, const std::string& marginLeft,
          const std::string& marginTop, const std::string& up, const std::string& down) {
    // The order of the result matters to callers that pick single entries: index 0 to 3 are rules
    // 7 to 10 and index 4 is rule 13. Rules 11 and 12 hold no sizes and are left out. Both offsets
    // are passed without a sign, as the minus is written here: up 9.6 gives -9.6px in rule 9, and
    // down 4.8 gives 4.8px in rule 10 but -4.8px in rule 13. A zero offset upwards is thus
    // expected as -0px.
    return {
        {7, "#$ID$-button .menu-icon\r\n{\r\n   background-color: #FFFFFF;\r\n"
            "   position: absolute;\r\n   left: 0;\r\n   top: 0;\r\n   width: " +
                width + "px;\r\n   height: " + height + "px;\r\n   margin-left: " + marginLeft +
                "px;\r\n   margin-top: " + marginTop + "px;\r\n}\r\n"},
        {8, "#$ID$-button .menu-icon::before, #$ID$-button .menu-icon::after \r\n{\r\n"
            "   background-color: #FFFFFF;\r\n   content: \"\";\r\n   display: block;\r\n"
            "   height: " +
                height + "px;\r\n   width: " + width + "px;\r\n}\r\n"},
        {9, "#$ID$-button .menu-icon::before \r\n{\r\n   -webkit-transform: translateY(-" + up +
                "px);\r\n   -ms-transform: translateY(-" + up +
                "px);\r\n   transform: translateY(-" + up + "px);\r\n}\r\n"},
        {10, "#$ID$-button .menu-icon::after \r\n{\r\n   -webkit-transform: translateY(" + down +
                 "px);\r\n   -ms-transform: translateY(" + down +
                 "px);\r\n   transform: translateY(" + down + "px);\r\n}\r\n"},
        {13, "#$ID$-button .menu-icon.open::after \r\n{\r\n   -webkit-transform: translateY(-" +
                 down + "px) translateX(0px) rotate(45deg);\r\n   -ms-transform: translateY(-" +
                 down + "px) translateX(0px) rotate(45deg);\r\n   transform: translateY(-" + down +
                 "px) translateX(0px) rotate(45deg);\r\n}\r\n"},
    };
}
} // namespace

// The base for the other tests: they describe their sheets as differences from these rules, so a
// failure here usually makes them fail too.
TEST(StyleSheet, NewObjectGivesTheDefaultSheet) {
    Extension e = NewExtension();
    std::string css = Utf8(e->GetCSS());
    // Compared line by line here, which narrows a difference down to one declaration.
    EXPECT_EQ(Lines(css), Lines(DefaultSheet()));
    EXPECT_EQ(Rules(css).size(), 14u);
    EXPECT_EQ(e->GetCSS(), e->GetCSS()) << "built anew, no side effects";
}

// The values are not treated as bit flags. Bold is expected for 2, 3 and 4, italic for 1 and 3.
// With a bit test 4 would give neither and -1, which has all bits set, would give both.
TEST(StyleSheet, FontStyles) {
    // Both lines form one search text, so a single replacement in the panel rule covers weight and
    // style together.
    const char* const weight = "   font-weight: normal;\r\n   font-style: normal;\r\n";
    std::vector<Case> cases;
    const struct {
        int style;
        const char* lines;
    } styles[] = {
        {0, "   font-weight: normal;\r\n   font-style: normal;\r\n"},
        {1, "   font-weight: normal;\r\n   font-style: italic;\r\n"},
        {2, "   font-weight: bold;\r\n   font-style: normal;\r\n"},
        {3, "   font-weight: bold;\r\n   font-style: italic;\r\n"},
        {4, "   font-weight: bold;\r\n   font-style: normal;\r\n"},
        {-1, "   font-weight: normal;\r\n   font-style: normal;\r\n"},
    };
    for (const auto& s : styles)
        cases.push_back({"font style",
                         [s](CVelmoraExtension& e) { e.m_style.m_fontStyle = s.style; },
                         {RuleWith(2, weight, s.lines)}});
    CheckCases(cases);
}

// The name is expected exactly as stored, without added quotes, and an empty one still leaves its
// line in place. Sizes in points become pixels at 4/3: 12 gives 16px, and 7 gives 9.33, written as
// 9.3px. That does not hold for every size, as 100 is expected to give 12px and not 133px.
TEST(StyleSheet, FontNameAndSizeInTheInputAndThePanel) {
    // Makes the same replacement in the input rule and the panel rule, so a font setting that
    // reached just one of them would fail. The line to replace must be present in both.
    auto both = [](const std::string& from, const std::string& to) {
        return std::vector<std::pair<int, std::string>>{RuleWith(1, from, to),
                                                        RuleWith(2, from, to)};
    };
    CheckCases({
        {"a name with spaces, no quotes added",
         [](CVelmoraExtension& e) { e.m_style.m_fontName = u"Times New Roman"; },
         both("   font-family: Arial;\r\n", "   font-family: Times New Roman;\r\n")},
        {"a name as stored",
         [](CVelmoraExtension& e) { e.m_style.m_fontName = u"'Open Sans', serif"; },
         both("   font-family: Arial;\r\n", "   font-family: 'Open Sans', serif;\r\n")},
        {"empty name", [](CVelmoraExtension& e) { e.m_style.m_fontName = u""; },
         both("   font-family: Arial;\r\n", "   font-family: ;\r\n")},
        {"12 points", [](CVelmoraExtension& e) { e.m_style.m_fontSize = 12; },
         both("   font-size: 13px;\r\n", "   font-size: 16px;\r\n")},
        {"7 points", [](CVelmoraExtension& e) { e.m_style.m_fontSize = 7; },
         both("   font-size: 13px;\r\n", "   font-size: 9.3px;\r\n")},
        {"100 points", [](CVelmoraExtension& e) { e.m_style.m_fontSize = 100; },
         both("   font-size: 13px;\r\n", "   font-size: 12px;\r\n")},
    });
}

// The minimum width is kept as it stands when it contains %, em, pt or px, and gets px added
// otherwise. The match is a plain, case-sensitive search: 1rem passes because it contains em,
// while 12PX becomes 12PXpx. An empty width removes the line altogether.
TEST(StyleSheet, PanelSettings) {
    const std::string minWidth = "   min-width: 250px;\r\n";
    CheckCases({
        {"empty minimum width drops the line",
         [](CVelmoraExtension& e) { e.m_style.m_minWidth = u""; },
         {RuleWith(2, minWidth, "")}},
        {"50%",
         [](CVelmoraExtension& e) { e.m_style.m_minWidth = u"50%"; },
         {RuleWith(2, minWidth, "   min-width: 50%;\r\n")}},
        {"20em",
         [](CVelmoraExtension& e) { e.m_style.m_minWidth = u"20em"; },
         {RuleWith(2, minWidth, "   min-width: 20em;\r\n")}},
        {"12pt",
         [](CVelmoraExtension& e) { e.m_style.m_minWidth = u"12pt"; },
         {RuleWith(2, minWidth, "   min-width: 12pt;\r\n")}},
        {"300px",
         [](CVelmoraExtension& e) { e.m_style.m_minWidth = u"300px"; },
         {RuleWith(2, minWidth, "   min-width: 300px;\r\n")}},
        {"1rem holds em",
         [](CVelmoraExtension& e) { e.m_style.m_minWidth = u"1rem"; },
         {RuleWith(2, minWidth, "   min-width: 1rem;\r\n")}},
        {"auto gets px",
         [](CVelmoraExtension& e) { e.m_style.m_minWidth = u"auto"; },
         {RuleWith(2, minWidth, "   min-width: autopx;\r\n")}},
        {"12PX gets px",
         [](CVelmoraExtension& e) { e.m_style.m_minWidth = u"12PX"; },
         {RuleWith(2, minWidth, "   min-width: 12PXpx;\r\n")}},
        {"no drop shadow",
         [](CVelmoraExtension& e) { e.m_style.m_dropShadow = 0; },
         {RuleWith(2, "   box-shadow: 0px 8px 16px 0px rgba(0,0,0,0.2);\r\n", "")}},
        {"any other drop shadow value is on",
         [](CVelmoraExtension& e) { e.m_style.m_dropShadow = 7; },
         {}},
        {"panel colours and border",
         [](CVelmoraExtension& e) {
             // All three settings belong to rule 2, so the expected text is built by two nested
             // replacements and listed once.
             e.m_style.m_menuBackColor = RGB(1, 2, 3);
             e.m_style.m_menuBorderWidth = 3;
             // RGB keeps red in the lowest byte, so this value is 0xFFEFCDAB. The sheet must show
             // #ABCDEF: the bytes in red, green, blue order, with the top byte ignored.
             e.m_style.m_menuBorderColor = RGB(0xAB, 0xCD, 0xEF) | 0xFF000000u;
         },
         {{2, Replace(Replace(kDefaultRules[1], "   background: #F6F6F6;\r\n",
                              "   background: #010203;\r\n"),
                      "   border: 0px solid #DDDDDD;\r\n", "   border: 3px solid #ABCDEF;\r\n")}}},
        {"negative border width",
         [](CVelmoraExtension& e) { e.m_style.m_menuBorderWidth = -2; },
         {RuleWith(2, "   border: 0px solid", "   border: -2px solid")}},
    });
}

TEST(StyleSheet, LinkRules) {
    CheckCases({
        {"link colours and padding",
         [](CVelmoraExtension& e) {
             // Each colour and each padding has a value of its own, so two settings swapped in the
             // output would show.
             e.m_style.m_textColor = RGB(0x11, 0x22, 0x33);
             // CSS lists paddings as top, right, bottom, left, which gives 1px 2px 3px -4px here.
             // The negative value is expected unchanged, not raised to zero.
             e.m_style.m_paddingTop = 1;
             e.m_style.m_paddingRight = 2;
             e.m_style.m_paddingBottom = 3;
             e.m_style.m_paddingLeft = -4;
             e.m_style.m_backHoverColor = RGB(0xAA, 0xBB, 0xCC);
             e.m_style.m_textHoverColor = RGB(0xFF, 0, 0);
         },
         {{3, "#$ID$-menu a \r\n{\r\n   color: #112233;\r\n   padding: 1px 2px 3px -4px;\r\n"
              "   text-decoration: none;\r\n   display: block;\r\n}\r\n"},
          {4, "#$ID$-menu a:hover \r\n{\r\n   background: #AABBCC;\r\n   color: #FF0000;\r\n"
              "}\r\n"}}},
    });
}

// An entry joins a file type and a folder with a bar. The folder is put before the image name with
// a slash. When the png entry has no folder or no bar, the bare file name must remain, without a
// leading slash.
TEST(StyleSheet, SearchIconFolder) {
    const std::string image = "   background-image: url(searchicon.png);\r\n";
    CheckCases({
        {"png folder",
         [](CVelmoraExtension& e) { SetPublishFolders(e, {u"png|images"}); },
         {RuleWith(1, image, "   background-image: url(images/searchicon.png);\r\n")}},
        {"folder lower-cased, later entry wins",
         [](CVelmoraExtension& e) {
             // The expected folder is pictures, so the last entry decides and its capital letter
             // is lowered.
             SetPublishFolders(e, {u"PNG|A", u"pdf|files", u"png|Pictures"});
         },
         {RuleWith(1, image, "   background-image: url(pictures/searchicon.png);\r\n")}},
        {"no png entry", [](CVelmoraExtension& e) { SetPublishFolders(e, {u"gif|images"}); }, {}},
        {"png entry with an empty folder",
         [](CVelmoraExtension& e) { SetPublishFolders(e, {u"png|"}); },
         {}},
        {"png entry with no bar", [](CVelmoraExtension& e) { SetPublishFolders(e, {u"png"}); }, {}},
    });
}

// The button is square: its side is the smaller of the object's width and height. Move takes left,
// top, right and bottom, so 10, 20, 70, 60 is 60 by 40 and gives side 40, the same sheet as the
// default. A radius of exactly 500 stands for 50%, while 499 and 501 are plain pixels.
TEST(StyleSheet, ButtonSideBorderAndRadius) {
    // The side is passed as a bare number and used for width and height. Radius and border carry
    // their own unit, because a radius can be either a percentage or pixels.
    auto button = [](const std::string& side, const std::string& radius,
                     const std::string& border) {
        return std::pair<int, std::string>{
            5, "#$ID$-button\r\n{\r\n   width: " + side + "px;\r\n   height: " + side +
                   "px;\r\n   background-color: #4CAF50;\r\n   border-radius: " + radius +
                   ";\r\n   position: relative;\r\n   -moz-box-sizing: border-box;\r\n"
                   "   box-sizing: border-box;\r\n   display: block;\r\n   border: " +
                   border +
                   " solid #4CAF50;\r\n   color: #FFFFFF;\r\n   text-align :center;\r\n"
                   "   cursor: pointer;\r\n}\r\n"};
    };
    // Replaces just the two margins, so it fits cases that keep the default bar length of 24.
    // Other lengths also change rules 8 to 10 and 13 and need IconRules.
    auto middle = [](const std::string& left, const std::string& top) {
        return std::pair<int, std::string>{
            7, Replace(Replace(kDefaultRules[6], "   margin-left: 8px;\r\n",
                               "   margin-left: " + left + "px;\r\n"),
                       "   margin-top: 17px;\r\n", "   margin-top: " + top + "px;\r\n")};
    };
    CheckCases({
        {"radius 500 is round",
         [](CVelmoraExtension& e) { e.m_style.m_buttonBorderRadius = 500; },
         {button("40", "50%", "0px")}},
        {"radius 499",
         [](CVelmoraExtension& e) { e.m_style.m_buttonBorderRadius = 499; },
         {button("40", "499px", "0px")}},
        {"radius 501",
         [](CVelmoraExtension& e) { e.m_style.m_buttonBorderRadius = 501; },
         {button("40", "501px", "0px")}},
        {"radius 0",
         [](CVelmoraExtension& e) { e.m_style.m_buttonBorderRadius = 0; },
         {button("40", "0px", "0px")}},
        {"60 wide, 40 high: the smaller side",
         [](CVelmoraExtension& e) { e.Move(10, 20, 70, 60); },
         {}},
        {"40 wide, 60 high", [](CVelmoraExtension& e) { e.Move(-5, -5, 35, 55); }, {}},
        {"odd side 41",
         [](CVelmoraExtension& e) { e.Move(0, 0, 41, 41); },
         {button("41", "0px", "0px"), middle("8", "18")}},
        {"odd side 33",
         [](CVelmoraExtension& e) { e.Move(100, 100, 133, 145); },
         {button("33", "0px", "0px"), middle("4", "14")}},
        {"side 21, bars 30: truncated toward zero",
         [](CVelmoraExtension& e) {
             // The left margin is (21 - 30) / 2 = -4.5, expected as -4; rounding down would give
             // -5. The bar is 30 / 5 = 6 high, so the top margin is (21 - 6) / 2 = 7.5, cut to 7.
             e.Move(0, 0, 21, 21);
             e.m_style.m_iconSize = 30;
         },
         {button("21", "0px", "0px"), IconRules("30", "6", "-4", "7", "12", "6")[0],
          IconRules("30", "6", "-4", "7", "12", "6")[1],
          IconRules("30", "6", "-4", "7", "12", "6")[2],
          IconRules("30", "6", "-4", "7", "12", "6")[3],
          IconRules("30", "6", "-4", "7", "12", "6")[4]}},
        {"side 40, border 10",
         [](CVelmoraExtension& e) {
             // The border takes its width off both margins: 8 - 10 = -2 on the left, and 17.6 - 10
             // = 7.6, cut to 7, at the top. The button's own width and height stay at 40px.
             e.m_style.m_buttonBorderWidth = 10;
             // The helper writes the same colour for background and border, so the replacement
             // below includes the border width to hit the border line and not the background
             // before it.
             e.m_style.m_buttonBorderColor = RGB(0x12, 0x34, 0x56);
         },
         {{5,
           Replace(button("40", "0px", "10px").second, "10px solid #4CAF50", "10px solid #123456")},
          middle("-2", "7")}},
        {"side 2: a negative margin-top truncates toward zero",
         [](CVelmoraExtension& e) { e.Move(0, 0, 2, 2); },
         {button("2", "0px", "0px"), middle("-11", "-1")}},
        {"unplaced object",
         [](CVelmoraExtension& e) { e.Move(0, 0, 0, 0); },
         {button("0", "0px", "0px"), middle("-12", "-2")}},
    });
}

// With side 40 and no border, the height is a fifth of the length, the upper offset twice the
// height and the lower offset equal to it. Length 26 gives 5.2, 10.4 and 5.2, left (40 - 26) / 2 =
// 7 and top (40 - 5.2) / 2 = 17.4, cut to 17. Heights and offsets keep one decimal, dropped when
// it is zero, as for 25 and 40; margins are whole numbers.
TEST(StyleSheet, IconSizes) {
    struct Size {
        int w;
        std::vector<std::pair<int, std::string>> rules;
    };
    // The entry for 24 is the default length, so it also checks the texts of IconRules against the
    // rules written out by hand.
    const Size sizes[] = {
        {0, IconRules("0", "0", "20", "20", "0", "0")},
        {23, IconRules("23", "4.6", "8", "17", "9.2", "4.6")},
        {24, IconRules("24", "4.8", "8", "17", "9.6", "4.8")},
        {25, IconRules("25", "5", "7", "17", "10", "5")},
        {26, IconRules("26", "5.2", "7", "17", "10.4", "5.2")},
        {1, IconRules("1", "0.2", "19", "19", "0.4", "0.2")},
        {40, IconRules("40", "8", "0", "16", "16", "8")},
    };
    std::vector<Case> cases;
    for (const Size& s : sizes)
        cases.push_back(
            {"icon size", [s](CVelmoraExtension& e) { e.m_style.m_iconSize = s.w; }, s.rules});
    CheckCases(cases);
}

TEST(StyleSheet, ColoursAndDurationOfTheButtonAndBars) {
    CheckCases({
        {"icon colour, button background, duration",
         [](CVelmoraExtension& e) {
             // The icon colour is used in three places: the text colour of the button in rule 5
             // and the bars in rules 7 and 8.
             e.m_style.m_iconColor = RGB(0, 0, 0x80);
             // The border of the button has a colour of its own, so rule 5 must keep #4CAF50 there
             // while its background changes.
             e.m_style.m_buttonBackColor = RGB(0xFE, 0xDC, 0xBA);
             // A negative duration is expected as it is, in both the prefixed and the plain
             // transition line.
             e.m_style.m_duration = -50;
         },
         {{5, Replace(Replace(kDefaultRules[4], "   background-color: #4CAF50;\r\n",
                              "   background-color: #FEDCBA;\r\n"),
                      "   color: #FFFFFF;\r\n", "   color: #000080;\r\n")},
          {6, "#$ID$-button .menu-icon, #$ID$-button .menu-icon::before, #$ID$-button "
              ".menu-icon::after\r\n{\r\n   -webkit-transition: all -50ms linear;\r\n"
              "   transition: all -50ms linear;\r\n}\r\n"},
          RuleWith(7, "#FFFFFF", "#000080"),
          RuleWith(8, "#FFFFFF", "#000080")}},
    });
}

TEST(StyleSheet, ExtremeRectanglesDoNotOverflow) {
    // Widths and heights wrap like 32-bit integers; the sheet is still whole.
    Extension e = NewExtension();
    // The width is 2147483647 - (-2147483648) = 4294967295, which is -1 in 32 bits. The height is
    // the same, so the side is -1.
    e->Move(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    // The largest border and the smallest bar length push the margin arithmetic to its limits as
    // well. The margins themselves are not compared; the test asks for a complete sheet.
    e->m_style.m_buttonBorderWidth = INT32_MAX;
    e->m_style.m_iconSize = INT32_MIN;
    std::vector<std::string> rules = Rules(Utf8(e->GetCSS()));
    // ASSERT stops the test when rules are missing, because the next check reads the fifth entry
    // and would otherwise run past the end of a shorter list.
    ASSERT_EQ(rules.size(), 14u);
    // Index 4 is rule 5, the button, whose width line shows the wrapped side.
    EXPECT_NE(rules[4].find("   width: -1px;\r\n"), std::string::npos) << rules[4];
}

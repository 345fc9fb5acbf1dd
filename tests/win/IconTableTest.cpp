// The icon table against the icon font's own mapping of names to code
// points, read from the installed npm package (font-awesome 4.7.0).
#include "controls/IconTable.h"
#include "controls/CIconCombo.h"
#include "tests/common/RepositoryPath.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {
// name -> code point of every "@fa-var-NAME: "\fXXX";" line.
std::map<std::string, std::uint32_t> PackageCodePoints() {
    // A file that cannot be opened raises no error here: no text is read, the map comes back
    // empty, and the caller's size check fails.
    std::ifstream file(RepositoryPath("node_modules/font-awesome/less/variables.less"));
    std::stringstream text;
    text << file.rdbuf();
    std::map<std::string, std::uint32_t> points;
    // After C++ escaping, the pattern wants a literal backslash and exactly four lower-case
    // hexadecimal digits between quotes. A definition written in another form is skipped without
    // notice.
    const std::regex line("@fa-var-([a-z0-9-]+):\\s*\"\\\\([0-9a-f]{4})\";");
    // The iterators point into this string and into the regex, so both must be named objects that
    // outlive the loop.
    std::string all = text.str();
    for (std::sregex_iterator it(all.begin(), all.end(), line), end; it != end; ++it)
        points[(*it)[1]] = static_cast<std::uint32_t>(std::stoul((*it)[2], nullptr, 16));
    return points;
}

std::string Name(int index) {
    return CString(IconTable::kRows[index].name).ToUtf8();
}
} // namespace

TEST(IconTable, EveryRowHasThePackagesCodePointForItsName) {
    const std::map<std::string, std::uint32_t> package = PackageCodePoints();
    // Stops here when the package is absent, so that the cause is reported once and not as an
    // unknown name in the first row.
    ASSERT_GT(package.size(), 700u) << "npm ci has not installed font-awesome";
    std::set<std::string> names;
    for (int i = 0; i < IconTable::kCount; ++i) {
        const std::string name = Name(i);
        SCOPED_TRACE(std::to_string(i) + " " + name);
        EXPECT_TRUE(std::regex_match(name, std::regex("[a-z0-9-]+")));
        // insert() gives false in its second member when an earlier row already had the name.
        EXPECT_TRUE(names.insert(name).second) << "listed twice";
        // The assertion after this must end the test, not just record a failure, because
        // it->second is read next and end() has no element.
        auto it = package.find(name);
        ASSERT_NE(it, package.end()) << "not a name of the icon font";
        EXPECT_EQ(IconTable::kRows[i].codePoint, it->second);
        EXPECT_GE(IconTable::kRows[i].codePoint, 0xF000u);
        EXPECT_LE(IconTable::kRows[i].codePoint, 0xF2B4u);
    }
}

TEST(IconTable, TellingRows) {
    struct Row {
        int index;
        const char* name;
        std::uint32_t codePoint;
    };
    // Fixed indexes catch rows that were moved: the comparison by name above would still pass if
    // two whole rows changed places.
    const Row rows[] = {
        {0, "500px", 0xF26E},          {1, "adjust", 0xF042},
        {49, "bars", 0xF0C9},          {136, "circle-thin", 0xF1DB},
        {207, "facebook", 0xF09A},     {208, "facebook-f", 0xF09A},
        {247, "font-awesome", 0xF2B4}, {258, "genderless", 0xF22D},
        {269, "glass", 0xF000},        {301, "home", 0xF015},
        {316, "inr", 0xF156},          {459, "rupee", 0xF156},
        {463, "search", 0xF002},       {635, "youtube-square", 0xF166},
    };
    // Checked first because the rows below index the array directly, up to 635, the last element.
    ASSERT_EQ(IconTable::kCount, 636);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Name(r.index), r.name);
        EXPECT_EQ(IconTable::kRows[r.index].codePoint, r.codePoint);
    }
}

TEST(IconTable, OnlyTwoCodePointsServeTwoNames) {
    // Font Awesome 4.7.0 gives genderless a glyph of its own (U+F22D); it
    // shared circle-thin's U+F1DB only in older releases.
    std::map<std::uint32_t, std::set<std::string>> byPoint;
    // Turns the table round, from code point to the names that use it. Sets make the comparison
    // below independent of row order.
    for (int i = 0; i < IconTable::kCount; ++i)
        byPoint[IconTable::kRows[i].codePoint].insert(Name(i));
    std::map<std::uint32_t, std::set<std::string>> shared;
    for (const auto& entry : byPoint)
        if (entry.second.size() > 1)
            shared.insert(entry);
    const std::map<std::uint32_t, std::set<std::string>> expected = {
        {0xF09A, {"facebook", "facebook-f"}}, {0xF156, {"inr", "rupee"}}};
    EXPECT_EQ(shared, expected);
    // 636 rows less one for each of the two shared code points leaves 634. The map is sorted by
    // code point, so its first and last keys are the lowest and highest in the table.
    EXPECT_EQ(byPoint.size(), 634u);
    EXPECT_EQ(byPoint.begin()->first, 0xF000u);
    EXPECT_EQ(byPoint.rbegin()->first, 0xF2B4u);
}

TEST(IconTable, RowsOutsideTheTableAreNotFound) {
    // Addresses are compared, so Find must return the row inside the table and not a copy of it.
    EXPECT_EQ(IconTable::Find(0), &IconTable::kRows[0]);
    EXPECT_EQ(IconTable::Find(635), &IconTable::kRows[635]);
    // 636 is the first index past the end; the extremes would show a bounds check that overflows
    // or tests only one side.
    for (int index : {-1, 636, 637, INT_MIN, INT_MAX})
        EXPECT_EQ(IconTable::Find(index), nullptr) << index;
}

TEST(IconTable, GlyphsAreOneCharacterOfTheRowsCodePoint) {
    struct Case {
        int index;
        const char16_t* glyph;
    };
    // Each expected glyph is one UTF-16 unit, as the code points lie below 0x10000. An index
    // outside the table gives an empty string.
    const Case cases[] = {{0, u"\uF26E"}, {1, u"\uF042"}, {269, u"\uF000"}, {635, u"\uF166"},
                          {-1, u""},      {636, u""},     {INT_MIN, u""},   {INT_MAX, u""}};
    for (const Case& c : cases)
        EXPECT_EQ(CIconCombo::GetIconGlyph(c.index), CString(c.glyph)) << c.index;
}

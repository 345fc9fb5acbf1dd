// The icons the user can put before a menu link: the style-class names of the
// icon font ("fa fa-" followed by the name on the page) in the order the icon
// list shows them, each with the code point that draws it in the font whose
// face name is "FontAwesome" (4.7.0, the one the published page carries).
//
// IconTable.cpp is written by tools/make_icon_table.py from the pinned npm
// package; the code points are never typed by hand.
#pragma once

#include <cstdint>

struct IconTableRow {
    const char16_t* name;    // lower-case letters, digits and hyphens
    std::uint32_t codePoint; // U+F000 to U+F2B4, private use area
};

class IconTable {
public:
    static constexpr int kCount = 636;
    static const IconTableRow kRows[kCount];

    // The row at index, or null when index is outside 0 to kCount - 1.
    static const IconTableRow* Find(int index) {
        return index >= 0 && index < kCount ? &kRows[index] : nullptr;
    }
};

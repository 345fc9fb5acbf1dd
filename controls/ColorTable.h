// The 140 named colours of the palette pop-up, in the order of its cells
// (index = 14 x row + column): the CSS named colours, except that
// "Fuchsia" is #FE00FE and "Aqua" #00FEFE so that "Magenta" (#FF00FF) and
// "Cyan" (#00FFFF) keep their own places: every value occurs once, and a
// colour finds exactly one cell.
#pragma once

#include "../framework/Platform.h"

namespace ColorTable {
constexpr int kCount = 140;

struct Entry {
    COLORREF color; // red in the low byte
    const char16_t* name;
};

// index in 0 .. kCount - 1
const Entry& At(int index);
// The index of the entry with this colour; -1 when none has it.
int Find(COLORREF color);
// A name for a person: the entry's name when one has the colour, else the
// name of its hue ("Red", "Orange", "Brown", "Yellow", "Green", "Cyan",
// "Blue", "Purple", "Pink") or, for a colour with hardly any hue, "Black",
// "Gray" or "White".
const char16_t* NameOf(COLORREF color);
} // namespace ColorTable

// Generated text is written into one buffer: fixed fragments are appended
// with their length known at compile time, stored texts as they are, and
// numbers and colours formatted in place, so that no fragment becomes a
// temporary string. Add(text, u"   width: ", Number{side}, u"px;\r\n") writes
// one line from its parts.
#pragma once

#include "../framework/CString.h"
#include "ValueFormat.h"

#include <cstddef>

// A number or a colour as a part of a line.
struct Number {
    int value;
};
struct Color {
    COLORREF value;
};

template <size_t N> void AddPart(CString& text, const char16_t (&fragment)[N]) {
    text.Append(fragment, static_cast<int>(N - 1));
}
inline void AddPart(CString& text, const CString& stored) {
    text += stored;
}
inline void AddPart(CString& text, Number number) {
    AppendInt(text, number.value);
}
inline void AddPart(CString& text, Color color) {
    AppendColorHex(text, color.value);
}

template <class... Parts> void Add(CString& text, const Parts&... parts) {
    (AddPart(text, parts), ...);
}

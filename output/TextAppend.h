// Generated text is written into one buffer: fixed fragments are appended
// with their length known at compile time, stored texts as they are, and
// numbers and colours formatted in place (ValueFormat's Append functions),
// so that no fragment becomes a temporary string.
#pragma once

#include "../framework/CString.h"

#include <cstddef>

template <size_t N> void Add(CString& text, const char16_t (&fragment)[N]) {
    text.Append(fragment, static_cast<int>(N - 1));
}

inline void Add(CString& text, const CString& stored) {
    text += stored;
}

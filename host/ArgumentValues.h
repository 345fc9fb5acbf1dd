// The typed values of the driver's command line, read from their text. The
// command table checks values with these before a command runs, and the
// command reads them again with the same function.
#pragma once

#include "../framework/CString.h"

#include <vector>
#include <windows.h>

namespace ArgumentValues {
// "L,T,R,B": four integers; right not left of left, bottom not above top.
bool ParseRect(const CString& text, RECT& rect);
// "#RRGGBB", six hexadecimal digits.
bool ParseColor(const CString& text, COLORREF& color);
// Breakpoint numbers separated by ";" or ",", at least one.
bool ParseBreakpoints(const CString& text, std::vector<int>& numbers);
// An element identifier the page can carry: not empty, no white space,
// quotes or markup characters.
bool IsElementId(const CString& text);
} // namespace ArgumentValues

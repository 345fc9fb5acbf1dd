// The site structure of a typical small site, as the dialog tests and the
// manual's pictures show it: Home (with a bookmark), About us, a folder of
// three products, a Blog folder and Contact.
#pragma once

#include "framework/CString.h"

namespace gui {
// The typical site, whose Blog folder holds "Spring news" and then the
// elements of blogEnd, which each test chooses.
CString TypicalSite(const char16_t* blogEnd);
} // namespace gui

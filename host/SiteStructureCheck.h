// Whether a site structure text is one the library reads as written: one top
// element ("site") holding nested elements whose attributes are name="value"
// pairs, every element closed by its own name. The library's parser takes any
// text without a word; the driver checks the file first, so that a person
// learns that it held no site structure, and where reading stopped.
#pragma once

#include "../framework/CString.h"

namespace SiteStructureCheck {
// Empty when the text is a site structure; else "reading stopped at line L,
// column C: REASON".
CString Problem(const CString& text);
// Says on standard error, naming the file, when its text holds no site
// structure; the command goes on with it as the library reads it.
void Warn(const CString& path, const CString& text);
} // namespace SiteStructureCheck

// Ordered list of texts.
#pragma once

#include "CArray.h"
#include "CString.h"

// Takes plain UTF-16 text too, turning it into a CString first.
class CStringArray : public CArray<CString, const CString&> {
public:
    using CArray::Add;
    int Add(const char16_t* text) { return CArray::Add(CString(text)); }
};

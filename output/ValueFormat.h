// Formatters through which every number and colour reaches generated text.
#pragma once

#include "../framework/CString.h"

CString IntToString(int value);
// Point size to the CSS pixel text of the Style page's size list (no "px").
CString FontSizeToPixels(int points);
CString ColorToHex(COLORREF color);
CString GetSubString(const CString& text, int index, char16_t separator);
CString FloatToString(float value, int decimals);
bool HasCssUnit(const CString& text);

// The same texts appended to a text in place, for generators that write
// into one buffer.
void AppendInt(CString& text, int value);
void AppendColorHex(CString& text, COLORREF color);
void AppendFloat(CString& text, float value, int decimals);
// Leading decimal integer of a text: leading white space and one sign are
// accepted, reading stops at the first other character; no digits give 0.
int LeadingInt(const CString& text);

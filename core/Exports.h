// The five functions the host finds by name in the library.
#pragma once

#include "CVelmoraExtension.h"

extern "C" {
CORVALE_API HBITMAP GetToolbarBitmap();
CORVALE_API int GetToolbarText(wchar_t* buffer, int maxLength);
CORVALE_API int GetDescription(wchar_t* buffer, int maxLength);
CORVALE_API CVelmoraExtension* CreateExtensionObject();
CORVALE_API void DeleteExtensionObject(CVelmoraExtension* object);
}

// Copies text into a caller's buffer by the lstrcpyn rule; returns the
// text's length when it fitted and maxLength when it was cut.
int CopyTextToBuffer(const wchar_t* text, wchar_t* buffer, int maxLength);

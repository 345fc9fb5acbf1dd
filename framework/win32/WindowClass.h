// Window classes for the library's own windows (pop-ups, test windows):
// registered once per set of styles in the module that holds this code,
// with the system's default procedure; CWnd::CreateEx binds the window to
// its object from the first message, so the class needs no procedure of
// its own.
#pragma once

#include "../Platform.h"

// The class name for these styles, valid for the life of the process; null
// when the class cannot be registered.
LPCWSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                            HICON icon = nullptr);
// The module that holds the library's code (the library, or the program
// that links it in).
HINSTANCE AfxGetCodeModule();

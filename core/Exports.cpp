/*
 * Gives the host its way into the library: a toolbar picture, two texts, and the creation and
 * deletion of the page object. DllMain prepares g_module when the library loads, before an export
 * can be called. An object made by CreateExtensionObject goes back through DeleteExtensionObject,
 * so that this module also frees it.
 */
#include "Exports.h"

#include "../framework/win32/ExtensionModule.h"
#include "../resources/resource.h"

#include <new>

namespace {
AFX_EXTENSION_MODULE g_module;
} // namespace

int CopyTextToBuffer(const wchar_t* text, wchar_t* buffer, int maxLength) {
    const int length = ::lstrlenW(text);
    if (buffer && maxLength > 0)
        ::lstrcpynW(buffer, text, maxLength);
    // "Corvale" has 7 characters. A maxLength of 8 returns 7 with the text whole; 7 also returns 7
    // but copies only 6 and the terminator, so a result equal to maxLength means a cut.
    return static_cast<unsigned>(length) <= static_cast<unsigned>(maxLength) ? length : maxLength;
}

extern "C" {
HBITMAP GetToolbarBitmap() {
    // A DIB section keeps the bitmap's own 24 bits per pixel whatever the display.
    LPCWSTR name = MAKEINTRESOURCEW(IDB_TOOLBAR);
    HINSTANCE module = AfxFindResourceHandle(name, MAKEINTRESOURCEW(2) /* RT_BITMAP */);
    if (!module)
        return nullptr;
    return static_cast<HBITMAP>(
        ::LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

int GetToolbarText(wchar_t* buffer, int maxLength) {
    return CopyTextToBuffer(L"Corvale", buffer, maxLength);
}

int GetDescription(wchar_t* buffer, int maxLength) {
    return CopyTextToBuffer(L"Drop-down menu with built-in filter.", buffer, maxLength);
}

CVelmoraExtension* CreateExtensionObject() {
    try {
        return new CVelmoraExtension;
    } catch (const std::bad_alloc&) {
        return nullptr; // nothing may unwind into the host
    }
}

void DeleteExtensionObject(CVelmoraExtension* object) {
    if (object)
        object->DestroyObject(1);
}
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        if (!AfxInitExtensionModule(g_module, instance))
            return FALSE;
        new CDynLinkLibrary(g_module);
    } else if (reason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(g_module);
    }
    return TRUE;
}

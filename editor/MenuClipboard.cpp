#include "MenuClipboard.h"

#include "../framework/win32/CClipboard.h"
#include "../framework/win32/CSharedFile.h"

#include <new>

// Registered by the library's static initialisation, once per load; the
// system keeps the name for the session.
const UINT g_cfMenuData = ::RegisterClipboardFormatW(L"VLM_MENU_DATA");

namespace {
MenuPayloadResult ClipboardFailure() {
    MenuPayloadResult result;
    result.m_status = CArchiveException::genericException;
    return result;
}
} // namespace

bool IsMenuOnClipboard() {
    return CClipboard::IsFormatAvailable(g_cfMenuData);
}

MenuPayloadResult WriteMenuToClipboard(HWND owner, const CMenuBarItemArray& items) {
    // The block is complete before the clipboard is opened, so that a
    // failure leaves the clipboard alone and the clipboard is held briefly.
    HGLOBAL block = nullptr;
    try {
        CSharedFile file;
        MenuPayloadResult written = WriteMenuPayload(file, items);
        if (!written.Succeeded())
            return written;
        block = file.Detach();
    } catch (const std::bad_alloc&) {
        return ClipboardFailure();
    }
    if (!block)
        return ClipboardFailure();
    CClipboard clipboard(owner);
    if (!clipboard.Replace(g_cfMenuData, block)) {
        ::GlobalFree(block); // still ours
        return ClipboardFailure();
    }
    return MenuPayloadResult();
}

MenuPayloadResult ReadMenuFromClipboard(HWND owner, CMenuBarItemArray& items) {
    if (!IsMenuOnClipboard())
        return MenuPayloadResult();
    CClipboard clipboard(owner);
    CSharedFile file(clipboard.GetData(g_cfMenuData));
    if (!file.IsOpen())
        return ClipboardFailure();
    try {
        return ReadMenuPayload(file, items);
    } catch (const std::bad_alloc&) {
        return ClipboardFailure();
    }
}

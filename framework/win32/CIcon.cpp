/*
 * Loads an icon at a requested size and owns its handle; Load releases the previous icon first, so
 * a failed load leaves null.
 */
#include "CIcon.h"

#include "ExtensionModule.h"

BOOL CIcon::Load(UINT id, int cx, int cy) {
    Destroy();
    LPCWSTR name = MAKEINTRESOURCEW(id);
    HINSTANCE module = AfxFindResourceHandle(name, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */);
    if (module)
        m_hIcon = static_cast<HICON>(::LoadImageW(module, name, IMAGE_ICON, cx, cy, 0));
    return m_hIcon != nullptr;
}

void CIcon::Destroy() {
    // Clearing the handle makes a second call harmless.
    if (m_hIcon) {
        ::DestroyIcon(m_hIcon);
        m_hIcon = nullptr;
    }
}

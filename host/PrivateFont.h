// A font file registered for this process only (FR_PRIVATE) while the object
// lives: the driver's icon lists draw their glyphs with the icon font of the
// npm package this way. The library installs no font.
#pragma once

#include "../framework/CString.h"

#include <windows.h>

class PrivateFont {
public:
    explicit PrivateFont(const CString& path) : m_path(path) {
        m_added =
            !m_path.IsEmpty() && ::AddFontResourceExW(m_path.GetWide(), FR_PRIVATE, nullptr) > 0;
    }
    PrivateFont(const PrivateFont&) = delete;
    PrivateFont& operator=(const PrivateFont&) = delete;
    ~PrivateFont() {
        if (m_added)
            ::RemoveFontResourceExW(m_path.GetWide(), FR_PRIVATE, nullptr);
    }
    bool Added() const { return m_added; }

private:
    CString m_path;
    bool m_added = false;
};

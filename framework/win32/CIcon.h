// An icon loaded from the library's resources, destroyed with its owner.
#pragma once

#include "../Platform.h"

class CIcon {
public:
    CIcon() = default;
    // Loads at once; the handle is null when the resource is missing.
    explicit CIcon(UINT id, int cx = 0, int cy = 0) { Load(id, cx, cy); }
    CIcon(const CIcon&) = delete;
    CIcon& operator=(const CIcon&) = delete;
    ~CIcon() { Destroy(); }

    // The icon resource from the first module that has it (registered
    // extension modules, then the executable), at cx by cy pixels (0: the
    // resource's own size).
    BOOL Load(UINT id, int cx = 0, int cy = 0);
    void Destroy();
    HICON GetSafeHandle() const { return m_hIcon; }
    operator HICON() const { return m_hIcon; }

private:
    HICON m_hIcon = nullptr;
};

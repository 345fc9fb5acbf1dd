#include "FileVersion.h"

#include <vector>

CString FileVersionOf(HMODULE module) {
    wchar_t path[MAX_PATH];
    DWORD length = ::GetModuleFileNameW(module, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH)
        return CString();
    DWORD size = ::GetFileVersionInfoSizeW(path, nullptr);
    if (size == 0)
        return CString();
    std::vector<BYTE> block(size);
    if (!::GetFileVersionInfoW(path, 0, size, block.data()))
        return CString();
    void* value = nullptr;
    UINT chars = 0;
    if (!::VerQueryValueW(block.data(), L"\\StringFileInfo\\040904B0\\FileVersion", &value,
                          &chars) ||
        chars == 0)
        return CString();
    return CString::FromWide(static_cast<const wchar_t*>(value));
}

/*
 * Reads one text out of a module's version resource, going from module to file path to resource
 * block; a failure at any step gives an empty string.
 */
#include "FileVersion.h"

#include "../framework/win32/PathForms.h"

#include <vector>

CString FileVersionOf(HMODULE module) {
    const CString file = PathForms::ModuleFile(module);
    if (file.IsEmpty())
        return CString();
    const wchar_t* path = file.GetWide();
    DWORD size = ::GetFileVersionInfoSizeW(path, nullptr);
    if (size == 0)
        return CString();
    std::vector<BYTE> block(size);
    if (!::GetFileVersionInfoW(path, 0, size, block.data()))
        return CString();
    void* value = nullptr;
    UINT chars = 0;
    // value points into block, so the text must be read before block goes.
    if (!::VerQueryValueW(block.data(), L"\\StringFileInfo\\040904B0\\FileVersion", &value,
                          &chars) ||
        chars == 0)
        return CString();
    return CString::FromWide(static_cast<const wchar_t*>(value));
}

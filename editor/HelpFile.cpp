#include "HelpFile.h"

#include "../framework/win32/WindowClass.h"

#include <shellapi.h>

#include <algorithm>
#include <vector>

CString HelpFilePath(const CString& libraryPath) {
    const int name = std::max(libraryPath.ReverseFind(u'\\'), libraryPath.ReverseFind(u'/')) + 1;
    const int dot = libraryPath.ReverseFind(u'.');
    const CString stem = dot >= name ? libraryPath.Left(dot) : libraryPath;
    return stem + u".pdf";
}

CString LibraryPath() {
    HMODULE module = AfxGetCodeModule();
    if (!module)
        return CString();
    // The call truncates silently to the buffer; grow until the path fits.
    for (DWORD size = 260; size <= 65536; size *= 2) {
        std::vector<wchar_t> buffer(size, L'\0');
        const DWORD length = ::GetModuleFileNameW(module, buffer.data(), size);
        if (length == 0)
            return CString();
        if (length < size)
            return CString(reinterpret_cast<const char16_t*>(buffer.data()),
                           static_cast<int>(length));
    }
    return CString();
}

void OpenHelpFile() {
    const CString library = LibraryPath();
    if (library.IsEmpty())
        return;
    // The result is not examined: without a manual or a viewer nothing happens.
    ::ShellExecuteW(nullptr, L"open", HelpFilePath(library).GetWide(), nullptr, nullptr,
                    SW_SHOWNORMAL);
}

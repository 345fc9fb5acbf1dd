#include "CWinApp.h"

#include "CRegKey.h"

#include <vector>

namespace {
using NameFn = int (*)(wchar_t*, int);

// The name as the executable's export copies it: at most size characters
// with the terminator, the length as the result, or size when it was cut.
// The buffer grows until the whole name fits, up to the longest registry
// path; a name longer than that could name no key, so the fixed name stands.
CString ReadName(HMODULE executable, const char* function, const char16_t* fallback) {
    auto fn = executable ? reinterpret_cast<NameFn>(
                               reinterpret_cast<void*>(::GetProcAddress(executable, function)))
                         : nullptr;
    constexpr int kLongest = 32767;
    for (int size = 256; fn && size <= kLongest + 1; size *= 2) {
        std::vector<wchar_t> buffer(static_cast<size_t>(size), L'\0');
        const int length = fn(buffer.data(), size);
        if (length <= 0)
            break;
        if (length < size) {
            buffer[static_cast<size_t>(length)] = L'\0';
            return CString::FromWide(buffer.data());
        }
    }
    return CString(fallback);
}
} // namespace

CWinApp CWinApp::FromModule(HMODULE executable) {
    CWinApp app;
    app.m_registryKey = ReadName(executable, "GetAppRegistryKey", kFallbackRegistryKey);
    app.m_profileName = ReadName(executable, "GetAppProfileName", kFallbackProfileName);
    return app;
}

CString CWinApp::GetSectionKeyPath(const CString& section) const {
    return u"Software\\" + m_registryKey + u"\\" + m_profileName + u"\\" + section;
}

CString CWinApp::GetProfileString(const CString& section, const CString& entry,
                                  const CString& defaultValue) const {
    CRegKey key;
    if (key.Open(HKEY_CURRENT_USER, GetSectionKeyPath(section)) != ERROR_SUCCESS)
        return defaultValue;
    CString value;
    if (key.QueryStringValue(entry, value) != ERROR_SUCCESS)
        return defaultValue;
    return value;
}

BOOL CWinApp::WriteProfileString(const CString& section, const CString& entry,
                                 const CString& value) const {
    CRegKey key;
    if (key.Create(HKEY_CURRENT_USER, GetSectionKeyPath(section), KEY_WRITE) != ERROR_SUCCESS)
        return FALSE;
    return key.SetStringValue(entry, value) == ERROR_SUCCESS;
}

CWinApp* AfxGetApp() {
    static CWinApp app = CWinApp::FromModule(::GetModuleHandleW(nullptr));
    return &app;
}

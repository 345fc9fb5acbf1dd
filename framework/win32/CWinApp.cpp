#include "CWinApp.h"

#include "CRegKey.h"

namespace {
using NameFn = int (*)(wchar_t*, int);

CString ReadName(HMODULE executable, const char* function, const char16_t* fallback) {
    auto fn = executable ? reinterpret_cast<NameFn>(
                               reinterpret_cast<void*>(::GetProcAddress(executable, function)))
                         : nullptr;
    if (fn) {
        wchar_t buffer[MAX_PATH] = {};
        int length = fn(buffer, MAX_PATH);
        if (length > 0) {
            buffer[MAX_PATH - 1] = L'\0';
            return CString::FromWide(buffer);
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

/*
 * Keeps one registry key handle and moves string values through it as wide text. Create or Open
 * fills the handle that the value calls then use, and results come back as Win32 error codes, not
 * exceptions.
 */
#include "CRegKey.h"

#include <vector>

LONG CRegKey::Create(HKEY parent, const CString& path, REGSAM access) {
    // The old handle goes first, so parent must not be this object's own key.
    Close();
    return ::RegCreateKeyExW(parent, path.GetWide(), 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                             nullptr, &m_hKey, nullptr);
}

LONG CRegKey::Open(HKEY parent, const CString& path, REGSAM access) {
    Close();
    return ::RegOpenKeyExW(parent, path.GetWide(), 0, access, &m_hKey);
}

void CRegKey::Close() {
    if (m_hKey) {
        ::RegCloseKey(m_hKey);
        m_hKey = nullptr;
    }
}

LONG CRegKey::QueryStringValue(const CString& name, CString& value, DWORD maxChars) const {
    value.Empty();
    DWORD type = 0;
    DWORD bytes = 0;
    LONG rc = ::RegQueryValueExW(m_hKey, name.GetWide(), nullptr, &type, nullptr, &bytes);
    if (rc != ERROR_SUCCESS)
        return rc;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return ERROR_INVALID_DATA;
    // Room for the data and a terminator the writer may have left out.
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    // bytes still holds the size from the first query; a value that grew in between fails here.
    rc = ::RegQueryValueExW(m_hKey, name.GetWide(), nullptr, &type,
                            reinterpret_cast<BYTE*>(buffer.data()), &bytes);
    if (rc != ERROR_SUCCESS)
        return rc;
    const DWORD stored = bytes / sizeof(wchar_t);
    // An odd byte count is cut to whole characters: 7 bytes give stored 3, and the half character
    // at index 3 is overwritten.
    buffer[stored] = L'\0';
    // What a buffer of maxChars must hold: the stored characters, and a
    // terminator when the writer left it out.
    const DWORD needed = stored + ((stored == 0 || buffer[stored - 1] != L'\0') ? 1 : 0);
    // Three characters stored without a terminator need 4; stored with one, they also need 4.
    if (maxChars && needed > maxChars)
        return ERROR_MORE_DATA;
    value = CString::FromWide(buffer.data());
    return ERROR_SUCCESS;
}

LONG CRegKey::SetStringValue(const CString& name, const CString& value) {
    const DWORD bytes = static_cast<DWORD>((value.GetLength() + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(m_hKey, name.GetWide(), 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(value.GetWide()), bytes);
}

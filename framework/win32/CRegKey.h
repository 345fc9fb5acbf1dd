// An open registry key, closed with its owner.
#pragma once

#include "../CString.h"

class CRegKey {
public:
    CRegKey() = default;
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;
    ~CRegKey() { Close(); }

    // Opens the key, creating it (non-volatile) when missing.
    LONG Create(HKEY parent, const CString& path, REGSAM access = KEY_ALL_ACCESS);
    LONG Open(HKEY parent, const CString& path, REGSAM access = KEY_READ);
    void Close();
    bool IsOpen() const { return m_hKey != nullptr; }
    operator HKEY() const { return m_hKey; }

    // Reads a string value (REG_SZ or REG_EXPAND_SZ, not expanded) up to its
    // first null. With maxChars, a value whose stored characters, with a
    // terminator, do not fit a buffer of maxChars gives ERROR_MORE_DATA.
    LONG QueryStringValue(const CString& name, CString& value, DWORD maxChars = 0) const;
    // Writes a REG_SZ value with its terminating null.
    LONG SetStringValue(const CString& name, const CString& value);

private:
    HKEY m_hKey = nullptr;
};

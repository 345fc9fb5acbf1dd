// The application the library runs in, as far as the library needs it: its
// registry key name and profile name, and its profile strings.
//
// The host executable tells its identity through two functions it exports
// by name, with the text-copy rule of the library's own text exports
// (copy at most maxLength characters with the terminator, return the
// length, or maxLength when the text was cut):
//
//     extern "C" int GetAppRegistryKey(wchar_t* buffer, int maxLength);
//     extern "C" int GetAppProfileName(wchar_t* buffer, int maxLength);
//
// A process that exports neither, or gives an empty name, gets the fixed
// names kFallbackRegistryKey and kFallbackProfileName.
//
// Profile strings live under HKEY_CURRENT_USER\Software\<registry key
// name>\<profile name>\<section>, one string value per entry.
#pragma once

#include "../CString.h"

class CWinApp {
public:
    static constexpr const char16_t* kFallbackRegistryKey = u"Corvale";
    static constexpr const char16_t* kFallbackProfileName = u"Corvale";

    // The identity the executable of this module handle exports.
    static CWinApp FromModule(HMODULE executable);

    // "Software\<registry key name>\<profile name>\<section>".
    CString GetSectionKeyPath(const CString& section) const;
    // The entry's text, or the default when the section or entry is missing.
    CString GetProfileString(const CString& section, const CString& entry,
                             const CString& defaultValue = CString()) const;
    // Creates the section when missing; FALSE when the write failed.
    BOOL WriteProfileString(const CString& section, const CString& entry,
                            const CString& value) const;

    CString m_registryKey;
    CString m_profileName;
};

// The application of this process, read from the executable on first use.
CWinApp* AfxGetApp();

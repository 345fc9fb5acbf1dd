// The system's file-open (or save) dialog. The filter is written as pairs of
// description and pattern, each ended by "|", the whole ended by one more
// "|" ("All Files (*.*)|*.*||").
#pragma once

#include "CWnd.h"

#include <commdlg.h>

#include <vector>

class CFileDialog {
public:
    CFileDialog(BOOL openFileDialog, const CString& defaultExtension = CString(),
                const CString& fileName = CString(), DWORD flags = OFN_HIDEREADONLY,
                const CString& filter = CString(), CWnd* parent = nullptr);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // IDOK or IDCANCEL (also when the dialog fails).
    INT_PTR DoModal();
    // The full path chosen.
    CString GetPathName() const { return CString::FromWide(m_fileBuffer.data()); }

private:
    BOOL m_openFileDialog;
    CWnd* m_pParentWnd;
    CString m_defaultExtension;
    std::vector<wchar_t> m_filter;     // "|" turned into nulls
    std::vector<wchar_t> m_fileBuffer; // room for long paths
    DWORD m_flags;
};

/*
 * Wraps the system's open and save dialogs: the constructor turns its strings into the buffers the
 * system expects, and DoModal lends them to the call, which writes the chosen path into
 * m_fileBuffer.
 */
#include "CFileDialog.h"

#include <commdlg.h>

namespace {
// Room for the longest path the system takes.
constexpr size_t kPathChars = 32768;
} // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, const CString& defaultExtension,
                         const CString& fileName, DWORD flags, const CString& filter, CWnd* parent)
    : m_openFileDialog(openFileDialog), m_pParentWnd(parent), m_defaultExtension(defaultExtension),
      m_fileBuffer(kPathChars, L'\0'), m_flags(flags) {
    // At most 32767 characters go into the 32768, so the last element stays the terminating null.
    const int copied = fileName.GetLength() < static_cast<int>(kPathChars) - 1
                           ? fileName.GetLength()
                           : static_cast<int>(kPathChars) - 1;
    for (int i = 0; i < copied; ++i)
        m_fileBuffer[static_cast<size_t>(i)] = static_cast<wchar_t>(fileName[i]);
    // "All|*.*||" becomes All, null, *.*, null, null; the two nulls added below end the list even
    // when the closing bars are left out.
    for (int i = 0; i < filter.GetLength(); ++i)
        m_filter.push_back(filter[i] == u'|' ? L'\0' : static_cast<wchar_t>(filter[i]));
    m_filter.push_back(L'\0');
    m_filter.push_back(L'\0');
}

INT_PTR CFileDialog::DoModal() {
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = CWnd::GetSafeOwner(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr);
    // An empty filter leaves just the two closing nulls, size 2, and is passed as none.
    ofn.lpstrFilter = m_filter.size() > 2 ? m_filter.data() : nullptr;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = m_fileBuffer.data();
    ofn.nMaxFile = static_cast<DWORD>(m_fileBuffer.size());
    ofn.lpstrDefExt = m_defaultExtension.IsEmpty() ? nullptr : m_defaultExtension.GetWide();
    ofn.Flags = m_flags | OFN_EXPLORER;
    BOOL chosen = m_openFileDialog ? ::GetOpenFileNameW(&ofn) : ::GetSaveFileNameW(&ofn);
    return chosen ? IDOK : IDCANCEL;
}

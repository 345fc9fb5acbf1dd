// A modal property sheet of CPropertyPage pages (the system's sheet with
// its tab control and buttons OK, Cancel, Apply and Help as its header
// flags ask).
//
// DoModal returns IDOK when the sheet closed through OK after every page
// accepted it, IDCANCEL when it closed otherwise, -1 when it could not be
// shown. While it runs, a thread hook binds each page's window to its
// object from the window's first message on, and a second one switches
// pages on Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Page Down and Ctrl+Page Up, which
// not every system's modal sheet does itself (its message loop hands each
// message to the dialog manager, which asks the hook first); the hook also
// lets Alt+F4 close the sheet from any control (CloseKey.h).
#pragma once

#include "CPropertyPage.h"

#include <vector>

class CPropertySheet {
public:
    explicit CPropertySheet(const CString& caption, CWnd* parent = nullptr, UINT selectPage = 0);
    CPropertySheet(const CPropertySheet&) = delete;
    CPropertySheet& operator=(const CPropertySheet&) = delete;
    virtual ~CPropertySheet() = default;

    // In the order of the tabs; the pages must outlive DoModal.
    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const { return m_pages[static_cast<size_t>(index)]; }

    virtual INT_PTR DoModal();

    // The header; a caller may add flags (PSH_HASHELP, PSH_NOAPPLYNOW)
    // before DoModal.
    PROPSHEETHEADERW m_psh;

private:
    friend class CPropertyPage;
    static LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK DialogMessageHook(int code, WPARAM wParam, LPARAM lParam);
    // Whether msg is a page-switching key for the sheet, which it then
    // switched.
    bool SwitchPageByKey(const MSG& msg) const;

    CString m_caption;
    CWnd* m_pParentWnd;
    std::vector<CPropertyPage*> m_pages;
    INT_PTR m_nModalResult = IDCANCEL;
    // The page whose window the system is about to create.
    CPropertyPage* m_pCreatingPage = nullptr;
    HWND m_hSheetWnd = nullptr; // while it runs
};

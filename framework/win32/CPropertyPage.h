// One page of a property sheet, on a dialog template of the library's
// resources.
//
// The page is bound to its dialog window from the window's first message
// on (the sheet announces the page's creation; a thread hook of the sheet
// binds the window it creates), so WM_SETFONT and the owner-draw requests
// of template controls reach the page's object too. The sheet's
// notifications arrive as virtual calls:
//  - PSN_SETACTIVE: OnSetActive (from the second activation on, the
//    fields are shown again: UpdateData(FALSE));
//  - PSN_KILLACTIVE: OnKillActive (base: UpdateData(TRUE)); FALSE keeps
//    this page current, and the sheet neither changes page nor closes;
//  - PSN_APPLY (OK): OnApply (base: OnOK, TRUE);
//  - PSN_RESET (Cancel, Escape, the close box): OnReset (base: OnCancel);
//  - PSN_HELP (the Help button): not handled here; a page that offers help
//    handles it in its OnNotify.
#pragma once

#include "CDialog.h"

#include <commctrl.h>

class CPropertySheet;

class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(UINT templateId);

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    // Base: nothing (a page does not end the sheet; OK reaches it through
    // OnApply, Cancel through OnReset).
    void OnOK() override;
    void OnCancel() override;

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // The page's entry for the sheet; a caller may add flags (PSP_HASHELP)
    // before the sheet runs.
    PROPSHEETPAGEW m_psp;

private:
    friend class CPropertySheet;
    static INT_PTR CALLBACK PageDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    static UINT CALLBACK PageCallback(HWND, UINT message, PROPSHEETPAGEW* page);
    INT_PTR InitPage(HWND dialog);
    void WakeSheet() const;

    CPropertySheet* m_pSheet = nullptr;
    bool m_bFirstSetActive = true;
};

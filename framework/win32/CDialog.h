// A modal dialog on a dialog template of the library's resources (found
// through the registered extension modules, then the executable) or on a
// template in memory.
//
// DoModal creates the dialog inside the library's activation context, with
// the object bound to the dialog window from its first message on (it sees
// WM_SETFONT, the WM_MEASUREITEM of owner-drawn controls and every later
// message in WindowProc, in front of the system's dialog procedure); on
// WM_INITDIALOG OnInitDialog runs. OK and Cancel (buttons,
// Enter, Escape, the close box) arrive as OnOK and OnCancel.
#pragma once

#include "CWnd.h"

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    // A template in memory; it must outlive DoModal.
    explicit CDialog(const DLGTEMPLATE* dialogTemplate, CWnd* parent = nullptr);

    // IDOK, IDCANCEL or what EndDialog was given; -1 when the template is
    // missing or the dialog could not be created.
    virtual INT_PTR DoModal();
    void EndDialog(INT_PTR result);

    // Base: fields into controls (UpdateData(FALSE)); TRUE to let the system
    // set the focus.
    virtual BOOL OnInitDialog();
    // Base: controls into fields, then EndDialog(IDOK); stays open when a
    // field could not be read.
    virtual void OnOK();
    virtual void OnCancel();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Makes sure the common controls a template may name are registered.
    static void InitCommonControls();

protected:
    // Binds the object to the dialog window unless it is bound already and
    // runs OnInitDialog; for dialog procedures that find the object
    // elsewhere (property pages).
    INT_PTR HandleInitDialog(HWND dialog);
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    UINT m_nIDTemplate;
    const DLGTEMPLATE* m_lpDialogTemplate;
    CWnd* m_pParentWnd;
};

// Data exchange: binds a field of a dialog object to a control by its id,
// and moves the value one way (fields into controls) or the other (controls
// into fields, with validation). DoDataExchange lists the bindings; a value
// that cannot be read stops the exchange: the user is told in the standard
// message, the focus goes back to the control and UpdateData returns FALSE.
#pragma once

#include "CWnd.h"

class CDataExchange {
public:
    // Thrown by Fail and caught by CWnd::UpdateData.
    struct Failure {};

    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    // The control with this id, remembered as the one Fail returns to. Null
    // when the dialog has no such control.
    HWND PrepareCtrl(int id);
    // The same for an edit control, whose text Fail also selects.
    HWND PrepareEditCtrl(int id);
    // Puts the focus back on the last prepared control and ends the exchange.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate; // TRUE: controls into fields
    CWnd* m_pDlgWnd;

private:
    HWND m_hWndLastControl = nullptr;
    bool m_bEditLastControl = false;
};

// The framework's standard message box for a value it cannot read: the
// text, the application's profile name as the caption, an exclamation icon;
// owned by the top-level window of the owner given, else by the active one.
int AfxMessageBox(const CString& text, UINT type = MB_OK | MB_ICONEXCLAMATION,
                  HWND owner = nullptr);

// Text of any control (edit, static, the edit field of a combo box).
void DDX_Text(CDataExchange* pDX, int id, CString& value);
// Decimal integer text. Reading accepts blanks (spaces and tabs) around an
// optional sign and digits that fit 32 bits; anything else shows "Please
// enter an integer." and fails.
void DDX_Text(CDataExchange* pDX, int id, int& value);
// Check box state: 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* pDX, int id, int& value);
// Selected index of a combo box; -1 for no selection (written: also any index
// past the entries).
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);
// Binds the control object to the control (once; later exchanges keep it).
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);

// The rule DDX_Text uses to read an integer; false when the text is none.
bool ParseDialogInteger(const CString& text, int& value);

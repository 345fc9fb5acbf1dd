// The menu item dialog: one item's text, icon, link and target window.
//
// The caller sets m_text, m_link, m_target and m_icon, the site structure
// (lent, not owned; may be null) and, for Edit, clears m_bAddMode; runs
// DoModal; and after IDOK reads the four strings back. The link's kinds
// and their rules are CLinkForm's; this class binds them to the controls.
#pragma once

#include "../controls/CIconCombo.h"
#include "../model/CLinkForm.h"
#include "../framework/win32/CDialog.h"
#include "CHistoryCombo.h"

class CMenuItemDialog : public CDialog {
public:
    explicit CMenuItemDialog(CWnd* parent = nullptr);

    CString m_text;
    CString m_link;
    CString m_target;
    CString m_icon;
    BOOL m_bAddMode = TRUE;
    CXmlDocument* m_pSiteStructure = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnTextChanged();
    void OnLinkKindChanged();
    void OnTargetChanged();
    void OnBookmarkChanged();
    void OnIconChanged();
    void OnSelectPage();
    void OnBrowse();
    void FillIconList();

    CLinkForm m_form; // the link, target and the fields of their controls
    CHistoryCombo m_urlBox;
    CIconCombo m_iconList;
};

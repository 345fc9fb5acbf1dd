#include "CMenuItemDialog.h"

#include "../framework/win32/CDataExchange.h"
#include "../framework/win32/CFileDialog.h"
#include "../resources/resource.h"
#include "CSelectPageDialog.h"

#include <utility>

namespace {
// The lists' entries, in the order of their indices.
const char16_t* const kLinkToEntries[] = {u"External web address", u"Page in this project",
                                          u"Email address", u"File"};
const char16_t* const kTargetEntries[] = {u"Open in the same browser window",
                                          u"Open in a new browser window",
                                          u"Open in another window or frame"};
const char16_t* const kValueEntries[] = {u"_blank", u"_self", u"_parent", u"_top"};
const char16_t* const kTypeEntries[] = {u"Parent Page",
                                        u"Child Page",
                                        u"Next Page",
                                        u"Previous Page ",
                                        u"Back",
                                        u"Close the current browser window",
                                        u"Print the current page",
                                        u"Reload Page"};

template <size_t N> void AddEntries(CWnd& dialog, int id, const char16_t* const (&entries)[N]) {
    CComboBox list(dialog.GetDlgItem(id));
    for (const char16_t* entry : entries)
        list.AddString(entry);
}

const std::pair<LinkControl, int> kControlIds[] = {
    {LinkControl::urlBox, IDC_ITEM_URL},
    {LinkControl::pageBox, IDC_ITEM_PAGE},
    {LinkControl::selectButton, IDC_ITEM_SELECT},
    {LinkControl::browseButton, IDC_ITEM_BROWSE},
    {LinkControl::fileBox, IDC_ITEM_FILE},
    {LinkControl::typeList, IDC_ITEM_TYPE},
    {LinkControl::targetList, IDC_ITEM_TARGET},
    {LinkControl::valueBox, IDC_ITEM_VALUE},
    {LinkControl::bookmarkList, IDC_ITEM_BOOKMARK},
};

// The link rules' controls on the dialog's real ones.
class DialogLinkView : public CLinkView {
public:
    explicit DialogLinkView(CWnd& dialog) : m_dialog(dialog) {}

    void Show(LinkControl control, bool show) override {
        CWnd window = Control(control);
        window.ShowWindow(show ? SW_SHOW : SW_HIDE);
        if (show && NamedByLinkLabel(control))
            PutLinkLabelBefore(window);
    }
    void Enable(LinkControl control, bool enable) override {
        Control(control).EnableWindow(enable);
    }
    void Focus(LinkControl control) override {
        // As the dialog manager moves it, so the default button follows.
        m_dialog.SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Control(control).m_hWnd),
                             TRUE);
    }
    void SetLinkLabel(const CString& text) override {
        m_dialog.GetDlgItem(IDC_ITEM_LINK_LABEL).SetWindowText(text);
    }
    void FillBookmarks(const std::vector<CString>& entries) override {
        CComboBox list(m_dialog.GetDlgItem(IDC_ITEM_BOOKMARK));
        list.SetRedraw(FALSE);
        list.ResetContent();
        for (const CString& entry : entries)
            list.AddString(entry);
        list.SetRedraw(TRUE);
        list.Invalidate();
    }
    void SelectBookmark(const CString& name) override {
        CComboBox list(m_dialog.GetDlgItem(IDC_ITEM_BOOKMARK));
        list.SetCurSel(name.IsEmpty() ? 0 : list.FindStringExact(-1, name));
    }

private:
    // The boxes that share one place under the link label.
    static bool NamedByLinkLabel(LinkControl control) {
        return control == LinkControl::urlBox || control == LinkControl::pageBox ||
               control == LinkControl::fileBox || control == LinkControl::typeList;
    }
    // A label's access key goes to the first control after it in the
    // dialog's order, and the boxes sharing its place stand apart in the
    // template: the label moves to stand just before the box shown. A label
    // is no tab stop, so the Tab order stays as the template has it.
    void PutLinkLabelBefore(const CWnd& box) {
        HWND label = m_dialog.GetDlgItem(IDC_ITEM_LINK_LABEL).m_hWnd;
        HWND before = ::GetWindow(box.m_hWnd, GW_HWNDPREV);
        if (!label || before == label)
            return;
        ::SetWindowPos(label, before ? before : HWND_TOP, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }

    CWnd Control(LinkControl control) const {
        for (const auto& [which, id] : kControlIds)
            if (which == control)
                return m_dialog.GetDlgItem(id);
        return CWnd();
    }

    CWnd& m_dialog;
};
} // namespace

CMenuItemDialog::CMenuItemDialog(CWnd* parent) : CDialog(IDD_MENU_ITEM, parent) {}

void CMenuItemDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ITEM_URL, m_urlBox);
    DDX_Control(pDX, IDC_ITEM_ICON, m_iconList);
    DDX_Text(pDX, IDC_ITEM_TEXT, m_text);
    DDX_Text(pDX, IDC_ITEM_PAGE, m_form.m_pageName);
    DDX_Text(pDX, IDC_ITEM_VALUE, m_form.m_target);
    DDX_Text(pDX, IDC_ITEM_URL, m_form.m_link);
    DDX_CBIndex(pDX, IDC_ITEM_LINK_TO, m_form.m_linkKind);
    DDX_CBIndex(pDX, IDC_ITEM_TARGET, m_form.m_targetKind);
    DDX_Text(pDX, IDC_ITEM_FILE, m_form.m_fileName);
    DDX_CBIndex(pDX, IDC_ITEM_TYPE, m_form.m_smartLinkType);
}

BOOL CMenuItemDialog::OnInitDialog() {
    AddEntries(*this, IDC_ITEM_LINK_TO, kLinkToEntries);
    AddEntries(*this, IDC_ITEM_TARGET, kTargetEntries);
    AddEntries(*this, IDC_ITEM_VALUE, kValueEntries);
    AddEntries(*this, IDC_ITEM_TYPE, kTypeEntries);
    // Stored links and targets of any length are kept whole.
    ::SendMessageW(GetDlgItem(IDC_ITEM_URL), CB_LIMITTEXT, 0, 0);
    ::SendMessageW(GetDlgItem(IDC_ITEM_VALUE), CB_LIMITTEXT, 0, 0);
    ::SendMessageW(GetDlgItem(IDC_ITEM_TEXT), EM_LIMITTEXT, 0, 0);
    ::SendMessageW(GetDlgItem(IDC_ITEM_FILE), EM_LIMITTEXT, 0, 0);

    m_form.m_link = m_link;
    m_form.m_target = m_target;
    CDialog::OnInitDialog();
    m_urlBox.Load(u"URL_History");
    DialogLinkView view(*this);
    m_form.Open(m_pSiteStructure, view);
    UpdateData(FALSE);
    if (!m_bAddMode)
        SetWindowText(u"Edit Menu Item");
    FillIconList();
    GetDlgItem(IDOK).EnableWindow(!m_text.IsEmpty());
    return TRUE;
}

void CMenuItemDialog::FillIconList() {
    CComboBox linkTo(GetDlgItem(IDC_ITEM_LINK_TO));
    const int height = linkTo.GetItemHeight(-1);
    m_iconList.SetItemHeight(-1, height);
    // Wine's owner-drawn box reads back its padding on top of what it was
    // given: take it off, so that both boxes stand as high.
    if (const int extra = m_iconList.GetItemHeight(-1) - height)
        m_iconList.SetItemHeight(-1, height - extra);
    m_iconList.Fill();
    // The first name after "(None)" that begins with the stored one.
    int entry = m_icon.IsEmpty() ? 0 : m_iconList.FindString(0, m_icon);
    m_iconList.SetCurSel(entry > 0 ? entry : 0);
}

BOOL CMenuItemDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    using Handler = void (CMenuItemDialog::*)();
    struct Route {
        int id;
        int code;
        Handler handler;
    };
    static const Route routes[] = {
        {IDC_ITEM_TEXT, EN_CHANGE, &CMenuItemDialog::OnTextChanged},
        {IDC_ITEM_LINK_TO, CBN_SELCHANGE, &CMenuItemDialog::OnLinkKindChanged},
        {IDC_ITEM_SELECT, BN_CLICKED, &CMenuItemDialog::OnSelectPage},
        {IDC_ITEM_TARGET, CBN_SELCHANGE, &CMenuItemDialog::OnTargetChanged},
        {IDC_ITEM_BOOKMARK, CBN_SELCHANGE, &CMenuItemDialog::OnBookmarkChanged},
        {IDC_ITEM_ICON, CBN_SELCHANGE, &CMenuItemDialog::OnIconChanged},
        {IDC_ITEM_BROWSE, BN_CLICKED, &CMenuItemDialog::OnBrowse},
    };
    for (const Route& route : routes)
        if (route.id == id && route.code == code) {
            (this->*route.handler)();
            return TRUE;
        }
    return CDialog::OnCommand(wParam, lParam);
}

void CMenuItemDialog::OnTextChanged() {
    // Only the text: writing the fields into the controls changes it too,
    // and a full read then would take the other controls' old values.
    m_text = GetDlgItem(IDC_ITEM_TEXT).GetWindowText();
    GetDlgItem(IDOK).EnableWindow(!m_text.IsEmpty());
}

void CMenuItemDialog::OnLinkKindChanged() {
    UpdateData(TRUE);
    DialogLinkView view(*this);
    m_form.ChangeKind(view);
    UpdateData(FALSE);
}

void CMenuItemDialog::OnTargetChanged() {
    UpdateData(TRUE);
    DialogLinkView view(*this);
    m_form.ChangeTarget(view);
    UpdateData(FALSE);
}

void CMenuItemDialog::OnBookmarkChanged() {
    CComboBox list(GetDlgItem(IDC_ITEM_BOOKMARK));
    const int selected = list.GetCurSel();
    if (selected < 0)
        return;
    UpdateData(TRUE);
    m_form.ChangeBookmark(list.GetLBText(selected));
    UpdateData(FALSE);
}

void CMenuItemDialog::OnIconChanged() {
    const int selected = m_iconList.GetCurSel();
    m_icon = selected > 0 ? m_iconList.GetLBText(selected) : CString();
}

void CMenuItemDialog::OnSelectPage() {
    UpdateData(TRUE);
    CSelectPageDialog select(this);
    select.m_document = m_pSiteStructure; // none: an empty tree
    select.m_pageName = m_form.m_pageName;
    if (select.DoModal() == IDOK) {
        DialogLinkView view(*this);
        m_form.ChoosePage(select.m_selected, view);
    }
    UpdateData(FALSE);
}

void CMenuItemDialog::OnBrowse() {
    CFileDialog files(TRUE, CString(), CString(), OFN_HIDEREADONLY, u"All Files (*.*)|*.*||", this);
    if (files.DoModal() != IDOK)
        return;
    UpdateData(TRUE);
    m_form.ChooseFile(files.GetPathName());
    UpdateData(FALSE);
}

void CMenuItemDialog::OnOK() {
    // Enter reaches here even while OK is disabled for an empty text.
    if (!GetDlgItem(IDOK).IsWindowEnabled())
        return;
    UpdateData(TRUE);
    m_urlBox.Add();
    m_form.Finish();
    UpdateData(FALSE);
    CDialog::OnOK();
    m_link = m_form.m_link;
    m_target = m_form.m_target;
}

// Combo box control calls. Holds only the window handle.
//
// When bound, an owner-drawn combo box gets its own drawing requests back
// from the parent: DrawItem, MeasureItem, CompareItem and DeleteItem.
#pragma once

#include "CWnd.h"

class CComboBox : public CWnd {
public:
    CComboBox() = default;
    explicit CComboBox(HWND hwnd) : CWnd(hwnd) {}

    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, Index(index))); }
    // Adds in sorted place when the control sorts, else at the end.
    int AddString(const CString& text) {
        return static_cast<int>(SendMessage(CB_ADDSTRING, 0, Text(text)));
    }
    // At the index; -1 appends, whatever the sort style.
    int InsertString(int index, const CString& text) {
        return static_cast<int>(SendMessage(CB_INSERTSTRING, Index(index), Text(text)));
    }
    int DeleteString(int index) {
        return static_cast<int>(SendMessage(CB_DELETESTRING, Index(index)));
    }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    CString GetLBText(int index) const;
    void GetLBText(int index, CString& text) const { text = GetLBText(index); }
    int GetLBTextLen(int index) const {
        return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, Index(index)));
    }
    // Searches from after start (-1: the whole list), without regard to case.
    int FindString(int start, const CString& prefix) const {
        return static_cast<int>(SendMessage(CB_FINDSTRING, Index(start), Text(prefix)));
    }
    int FindStringExact(int start, const CString& text) const {
        return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, Index(start), Text(text)));
    }
    int SelectString(int start, const CString& prefix) {
        return static_cast<int>(SendMessage(CB_SELECTSTRING, Index(start), Text(prefix)));
    }
    DWORD_PTR GetItemData(int index) const {
        return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, Index(index)));
    }
    int SetItemData(int index, DWORD_PTR data) {
        return static_cast<int>(
            SendMessage(CB_SETITEMDATA, Index(index), static_cast<LPARAM>(data)));
    }
    void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
    int SetItemDataPtr(int index, void* data) {
        return SetItemData(index, reinterpret_cast<DWORD_PTR>(data));
    }
    // index -1 is the selection field.
    int GetItemHeight(int index) const {
        return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, Index(index)));
    }
    int SetItemHeight(int index, int height) {
        return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, Index(index), height));
    }
    BOOL GetDroppedState() const { return SendMessage(CB_GETDROPPEDSTATE) != 0; }
    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, show); }

    // Owner drawing; the base draws nothing and measures nothing.
    virtual void DrawItem(DRAWITEMSTRUCT*) {}
    virtual void MeasureItem(MEASUREITEMSTRUCT*) {}
    virtual int CompareItem(COMPAREITEMSTRUCT*) { return 0; }
    virtual void DeleteItem(DELETEITEMSTRUCT*) {}

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    static WPARAM Index(int index) { return static_cast<WPARAM>(index); }
    static LPARAM Text(const CString& text) { return reinterpret_cast<LPARAM>(text.GetWide()); }
};

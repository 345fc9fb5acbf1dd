/*
 * Reads list entries as strings and passes owner-drawing messages handed back by the parent to the
 * virtual methods.
 */
#include "CComboBox.h"

#include <vector>

CString CComboBox::GetLBText(int index) const {
    int length = GetLBTextLen(index);
    // An invalid index gives CB_ERR, which is -1, so it ends as an empty string just like an empty
    // entry.
    if (length <= 0)
        return CString();
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
    if (SendMessage(CB_GETLBTEXT, Index(index), reinterpret_cast<LPARAM>(buffer.data())) < 0)
        return CString();
    return CString::FromWide(buffer.data());
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        break;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        break;
    // Returns at once, because the TRUE stored below would overwrite the comparison's order.
    case WM_COMPAREITEM:
        *result = CompareItem(reinterpret_cast<COMPAREITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_DELETEITEM:
        DeleteItem(reinterpret_cast<DELETEITEMSTRUCT*>(lParam));
        break;
    default:
        return FALSE;
    }
    *result = TRUE;
    return TRUE;
}

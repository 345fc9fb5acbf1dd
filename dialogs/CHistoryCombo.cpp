/*
 * Keeps a drop-down list and its registry values in step: an entry's index in the list is also the
 * number in its value's name. Load fills the list, and Add looks for the text, appends it if new
 * and writes the list back. With data parts on, each entry owns a heap string through its item
 * data, which must be freed before the entry or the window goes. SetDataParts must therefore be
 * settled before Load.
 */
#include "CHistoryCombo.h"

#include "../framework/win32/CWinApp.h"

namespace {
// "text|data|..." -> "text"; the whole value when it has no "|".
CString TextPart(const CString& value) {
    int bar = value.Find(u'|');
    return bar < 0 ? value : value.Left(bar);
}

// "text|data|..." -> "data"; empty when the value has no "|".
CString DataPart(const CString& value) {
    int bar = value.Find(u'|');
    if (bar < 0)
        return CString();
    int end = value.Find(u'|', bar + 1);
    // "a|b|c" has bar 1 and end 3, which gives "b"; anything after the second bar is ignored.
    return end < 0 ? value.Mid(bar + 1) : value.Mid(bar + 1, end - bar - 1);
}
} // namespace

CHistoryCombo::~CHistoryCombo() {
    // Unbound from a window that lives on: its entries' data would be lost.
    if (m_hWnd)
        FreeDataParts();
}

CString CHistoryCombo::ValueName(int position) const {
    CString number;
    number.Format(u"%d", position);
    return m_section + number;
}

void CHistoryCombo::Load(const CString& section) {
    if (m_key.Create(HKEY_CURRENT_USER, AfxGetApp()->GetSectionKeyPath(section)) != ERROR_SUCCESS)
        return;
    m_section = section;
    for (int position = 0;; ++position) {
        CString value = ReadValue(position);
        if (value.IsEmpty())
            break;
        // Index -1 appends without sorting, so the list keeps the order of the stored numbers.
        int index = InsertString(-1, m_dataParts ? TextPart(value) : value);
        if (m_dataParts && index >= 0)
            SetItemDataPtr(index, new CString(DataPart(value)));
    }
}

int CHistoryCombo::Add() {
    return AddCandidate(GetWindowText(), nullptr);
}

int CHistoryCombo::Add(const CString& entry) {
    return AddCandidate(TextPart(entry), &entry);
}

int CHistoryCombo::AddCandidate(const CString& text, const CString* entry) {
    CString candidate = text;
    candidate.Trim();
    if (candidate.IsEmpty() || candidate.Find(u"./") >= 0 || candidate == u"http://")
        return -1;

    int position = -1;
    // The loop ends at the first match, because position is then no longer negative.
    for (int i = 0, count = GetCount(); i < count && position < 0; ++i)
        if (GetLBText(i).CompareNoCase(candidate) == 0)
            position = i;

    if (position < 0) {
        if (GetCount() >= m_maxEntries) {
            // Deleting the list entry would lose the only pointer to its data part. With data
            // parts off the pointer is null and the delete does nothing.
            delete static_cast<CString*>(GetItemDataPtr(0));
            DeleteString(0);
        }
        position = InsertString(-1, entry ? text : candidate);
        if (position < 0)
            return -1;
        if (m_dataParts)
            SetItemDataPtr(position, new CString(entry ? DataPart(*entry) : CString()));
    } else {
        // The history keeps the order of first use: a known entry stays put.
        if (!m_dataParts)
            return position;
        // Text typed into the box brings no data part, so a known entry keeps the one it has.
        if (entry) {
            auto* data = static_cast<CString*>(GetItemDataPtr(position));
            if (data)
                *data = DataPart(*entry);
            else
                SetItemDataPtr(position, new CString(DataPart(*entry)));
        }
    }
    // Dropping the oldest entry moves all the others down by one: in a full list of 16, old entry
    // 1 becomes 0 and the new one gets 15. So every value is written again.
    SaveAll();
    return position;
}

void CHistoryCombo::SaveAll() {
    for (int i = 0, count = GetCount(); i < count; ++i) {
        CString value = GetLBText(i);
        if (m_dataParts)
            value += u"|" + GetDataPart(i);
        WriteValue(i, value);
    }
}

CString CHistoryCombo::ReadValue(int position) const {
    CString value;
    if (!m_key.IsOpen() ||
        m_key.QueryStringValue(ValueName(position), value, kValueBufferChars) != ERROR_SUCCESS)
        return CString();
    return value;
}

void CHistoryCombo::WriteValue(int position, const CString& text) {
    if (m_key.IsOpen())
        m_key.SetStringValue(ValueName(position), text);
}

CString CHistoryCombo::GetDataPart(int index) const {
    if (!m_dataParts)
        return CString();
    auto* data = static_cast<CString*>(GetItemDataPtr(index));
    // For a bad index the box answers CB_ERR, which arrives here as a pointer that must not be
    // followed.
    return data && data != reinterpret_cast<CString*>(CB_ERR) ? *data : CString();
}

void CHistoryCombo::FreeDataParts() {
    for (int i = 0, count = GetCount(); i < count; ++i) {
        auto* data = static_cast<CString*>(GetItemDataPtr(i));
        if (data && data != reinterpret_cast<CString*>(CB_ERR))
            delete data;
        // With the pointer cleared, a second call from the destructor after WM_DESTROY finds
        // nothing left to free.
        SetItemDataPtr(i, nullptr);
    }
}

LRESULT CHistoryCombo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // This runs before the base class handles the message, while the entries can still be read.
    if (message == WM_DESTROY)
        FreeDataParts();
    return CComboBox::WindowProc(message, wParam, lParam);
}

// An editable drop-down box whose list remembers what the user entered, in
// the current user's registry under the host application's own key:
// HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section>, one
// REG_SZ value per entry named <section><position>, the oldest at 0.
//
// With data parts on, each entry carries a second text besides its own,
// stored as "text|data" and attached to the list entry as its item data.
#pragma once

#include "../framework/win32/CComboBox.h"
#include "../framework/win32/CRegKey.h"

class CHistoryCombo : public CComboBox {
public:
    static constexpr int kMaxEntries = 16;
    // Characters a value may take, its terminator included.
    static constexpr DWORD kValueBufferChars = 260;

    CHistoryCombo() = default;
    ~CHistoryCombo() override;

    // Opens (or creates) the section's key and fills the list from its
    // values up to the first missing, empty or too long one. When the key
    // cannot be opened the list stays empty and nothing is ever saved.
    void Load(const CString& section);
    // Adds the edit text (no entry) or the entry's text ("text|data") to the
    // history unless it is empty, holds "./" or is exactly "http://"; an
    // entry equal without regard to case is reused in its place. Returns the
    // entry's position, or -1 when nothing was added.
    int Add();
    int Add(const CString& entry);
    // Writes every entry; failures are ignored.
    void SaveAll();
    CString ReadValue(int position) const;
    void WriteValue(int position, const CString& text);

    void SetDataParts(bool on) { m_dataParts = on; }
    // The data part of an entry (empty with data parts off).
    CString GetDataPart(int index) const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int AddCandidate(const CString& candidate, const CString* entry);
    CString ValueName(int position) const;
    void FreeDataParts();

    CString m_section;
    CRegKey m_key;
    int m_maxEntries = kMaxEntries;
    bool m_dataParts = true;
};

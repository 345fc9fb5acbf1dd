// Dialog templates built in memory for the test dialogs.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class DialogTemplate {
public:
    // A dialog in dialog units with the font "MS Shell Dlg" 8.
    DialogTemplate(const wchar_t* caption, DWORD style, short x, short y, short cx, short cy);
    // A control of a window class given by name ("BUTTON", "EDIT",
    // "COMBOBOX", "SysTreeView32", ...); WS_CHILD and WS_VISIBLE are added.
    DialogTemplate& Add(const wchar_t* className, const wchar_t* text, WORD id, DWORD style,
                        short x, short y, short cx, short cy);
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    void Word(WORD w) { m_words.push_back(w); }
    void DWord(DWORD d);
    void Text(const wchar_t* text);
    void AlignDWord();

    std::vector<WORD> m_words;
    size_t m_countIndex;
};

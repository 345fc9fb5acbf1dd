/*
 * Builds a DLGTEMPLATE as a run of 16-bit words: the constructor writes the header and the font,
 * then each Add appends one control and raises the count kept in the header. Get points into the
 * vector itself, so a later Add may move the words and leave that pointer dangling.
 */
#include "DialogTemplate.h"

DialogTemplate::DialogTemplate(const wchar_t* caption, DWORD style, short x, short y, short cx,
                               short cy) {
    DWord(style | DS_SETFONT);
    DWord(0); // extended style
    m_countIndex = m_words.size();
    Word(0); // control count
    for (short v : {x, y, cx, cy})
        Word(static_cast<WORD>(v));
    Word(0); // no menu
    Word(0); // the dialog class
    Text(caption);
    Word(8);
    Text(L"MS Shell Dlg");
}

DialogTemplate& DialogTemplate::Add(const wchar_t* className, const wchar_t* text, WORD id,
                                    DWORD style, short x, short y, short cx, short cy) {
    AlignDWord();
    DWord(style | WS_CHILD | WS_VISIBLE);
    DWord(0);
    for (short v : {x, y, cx, cy})
        Word(static_cast<WORD>(v));
    Word(id);
    Text(className);
    Text(text);
    Word(0); // no creation data
    ++m_words[m_countIndex];
    return *this;
}

void DialogTemplate::DWord(DWORD d) {
    Word(LOWORD(d));
    Word(HIWORD(d));
}

void DialogTemplate::Text(const wchar_t* text) {
    for (; *text; ++text)
        Word(static_cast<WORD>(*text));
    Word(0);
}

void DialogTemplate::AlignDWord() {
    // Each control must start on a DWORD boundary: after 27 words one zero word is added, after 28
    // none.
    if (m_words.size() % 2)
        Word(0);
}

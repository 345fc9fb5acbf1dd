// The font list of the Style page: a sorted drop-down list
// (CBS_DROPDOWNLIST | CBS_SORT in the page's template) that fills itself,
// when it is attached to its control, with the face names of the installed
// fonts that suit a web page's text: TrueType fonts only, no symbol (picture)
// fonts and no vertical-writing variants of East Asian fonts.
#pragma once

#include "../framework/win32/CComboBox.h"

class CFontCombo : public CComboBox {
public:
    CFontCombo() = default;
    ~CFontCombo() override;

    // Fills the list from the fonts of the control's own device context.
    void PreSubclassWindow() override;

    // Replaces the entries with the face names of the listed fonts that
    // EnumFontsW reports for the device context, each name once (a face can
    // be reported once per character set). Without a device context, or
    // when nothing is reported, the list stays empty.
    void Fill(HDC dc);

    // Whether a font that EnumFontsW reported belongs in the list: its type
    // is exactly TRUETYPE_FONTTYPE (not combined with another type bit), its
    // character set is not SYMBOL_CHARSET and its face name does not begin
    // with "@".
    static bool IsListed(const LOGFONTW& font, DWORD fontType);

private:
    static int CALLBACK AddFont(const LOGFONTW* font, const TEXTMETRICW*, DWORD fontType,
                                LPARAM combo);
};

#include "CFontCombo.h"

#include "../framework/win32/CClientDC.h"

#include <cwchar>

CFontCombo::~CFontCombo() = default;

void CFontCombo::PreSubclassWindow() {
    CClientDC dc(m_hWnd);
    Fill(dc);
    CComboBox::PreSubclassWindow();
}

void CFontCombo::Fill(HDC dc) {
    // A second attachment to the control must not list every font twice.
    ResetContent();
    if (dc)
        ::EnumFontsW(dc, nullptr, &CFontCombo::AddFont, reinterpret_cast<LPARAM>(this));
}

bool CFontCombo::IsListed(const LOGFONTW& font, DWORD fontType) {
    return fontType == TRUETYPE_FONTTYPE && font.lfCharSet != SYMBOL_CHARSET &&
           font.lfFaceName[0] != L'@';
}

int CALLBACK CFontCombo::AddFont(const LOGFONTW* font, const TEXTMETRICW*, DWORD fontType,
                                 LPARAM combo) {
    if (!font || !IsListed(*font, fontType))
        return 1; // every font is looked at
    CFontCombo* list = reinterpret_cast<CFontCombo*>(combo);
    const CString face(reinterpret_cast<const char16_t*>(font->lfFaceName),
                       static_cast<int>(::wcsnlen(font->lfFaceName, LF_FACESIZE)));
    // A face can be reported once per character set; list it once.
    if (list->FindStringExact(-1, face) == CB_ERR)
        list->AddString(face);
    return 1;
}

// The window of corvale-host controls: a colour picker, the font list and
// the icon list of the library, for a person to try them. When it closes it
// keeps the choices for the command to print.
#pragma once

#include "../controls/CColorPicker.h"
#include "../controls/CFontCombo.h"
#include "../controls/CIconCombo.h"
#include "../framework/win32/CGdiObject.h"

class ControlsWindow : public CWnd {
public:
    enum { kColor = 100, kFonts = 101, kIcons = 102 };
    static const wchar_t* const kTitle;

    ControlsWindow() = default;
    ~ControlsWindow() override;

    // The visible window with its controls: the picker on the colour, the
    // font list on fontName (else its first entry), the icon list on
    // "(None)".
    bool Create(COLORREF color, const CString& fontName);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The choices as the window closed.
    COLORREF m_color = 0;
    CString m_fontName;
    CString m_iconName;

private:
    void AddLabel(const wchar_t* text, int top);
    void KeepChoices();

    CGdiObject<HFONT> m_messageFont;
    CColorPicker m_picker;
    CFontCombo m_fonts;
    CIconCombo m_icons;
};

// The Style page of the properties sheet: a form over the style settings.
//
// Properties puts the settings into m_style before the sheet runs and takes
// them back after OK; every control is bound to one field (the table in
// CStylePage.cpp). Values typed reach m_style when the user leaves the page
// or presses OK on it; a number that cannot be read keeps the page current.
// The font and the size follow their lists' selection changes only, so a
// stored font that is not installed or a size that is not listed stays as
// it was unless the user picks another.
#pragma once

#include "../controls/CColorPicker.h"
#include "../controls/CFontCombo.h"
#include "../model/CStyleSettings.h"
#include "../framework/win32/CComboBox.h"
#include "../framework/win32/CPropertyPage.h"
#include "../framework/win32/CSpinButtonCtrl.h"

class CStylePage : public CPropertyPage {
public:
    CStylePage();

    CStyleSettings m_style;

    // The eight colour buttons, in the order of the colour rows.
    CColorPicker m_colorPickers[8];
    CFontCombo m_fontCombo;
    CComboBox m_sizeCombo;
    // The spins with a range: four paddings, the trigger's border width and
    // radius, the menu's border width, the duration.
    CSpinButtonCtrl m_spins[8];

    // The font sizes offered, in points.
    static constexpr int kFontSizes[] = {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 20,
                                         22, 24, 26, 28, 32, 36, 40, 48, 56, 64, 72, 80, 96};

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void SelectFont();
    void SelectSize();
    void OnFontChange();
    void OnSizeChange();
};

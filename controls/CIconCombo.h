// The icon list of the menu item dialog: an owner-drawn drop-down list of
// fixed item height that keeps its texts, unsorted (CBS_DROPDOWNLIST,
// CBS_OWNERDRAWFIXED, CBS_HASSTRINGS). Entry 0 is "(None)", entries 1 to 636
// the names of IconTable's rows in table order; each row is drawn as the
// icon's glyph in the "FontAwesome" font followed by its name.
//
// The glyphs need that font on the machine; the library does not install
// it, and without it the system's font mapping decides what shows.
//
// In a dialog template the combo is created, and sends its WM_MEASUREITEM,
// before the object is bound (DDX_Control): binding to an existing control
// therefore sets the rows' height itself. A dialog that also wants the
// selection field measured answers WM_MEASUREITEM by calling MeasureItem.
#pragma once

#include "../framework/win32/CComboBox.h"

class CIconCombo : public CComboBox {
public:
    static constexpr int kItemHeight = 18;

    CIconCombo() = default;
    ~CIconCombo() override;

    // Replaces the entries with "(None)" and the names of IconTable's rows in
    // table order, with redraw suspended; the list shows the change after.
    // The open list is then as wide as its longest entry needs (within the
    // screen), in the control's font of that moment.
    void Fill();
    void FitListWidth();

    // Rows of kItemHeight pixels for a control that exists already.
    void PreSubclassWindow() override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;
    // Tells assistive technology its label as its name and the selected
    // icon's name as its value.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawItem(DRAWITEMSTRUCT* item) override;

    // The one character that draws IconTable row index in the icon font;
    // empty when index is outside 0 to IconTable::kCount - 1.
    static CString GetIconGlyph(int index);
};

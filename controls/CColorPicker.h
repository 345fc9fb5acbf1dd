// The colour button of the Style page: a small drop-down box showing a
// swatch of its colour and a drop-down arrow (in the visual style of a
// combo box's button when the application is themed). A click opens the
// palette pop-up (CColorPopup) below it; the colour chosen there becomes its
// colour. It tells its parent, the colour in wParam and its control id in
// lParam: CPM_OPENED, then CPM_HOVERCOLOR for each move in the palette,
// then CPM_CLOSED followed by CPM_ACCEPTED or CPM_CANCELLED.
//
// Colours are 24-bit values, red in the low byte; 0xFF000000 means "no
// colour" and shows the button face. Of any other value with a top byte the
// swatch shows the low 24 bits.
#pragma once

#include "../framework/win32/CButton.h"
#include "CColorPopup.h"
#include "CThemeHelper.h"

class CDataExchange;
struct AccessibleQuery;

class CColorPicker : public CButton {
public:
    CColorPicker();
    ~CColorPicker() override;

    // A new picker window (a child of parent); sized after creation.
    BOOL Create(const RECT& rect, HWND parent, UINT id);

    COLORREF GetColor() const { return m_color; }
    // Stores the colour, and redraws at once when the window exists.
    void SetColor(COLORREF color);

    bool IsPopupActive() const { return m_popupActive; }
    // The open palette's window, or null.
    HWND GetPopupWindow() const { return m_hPopup; }
    // Client coordinates.
    const RECT& GetArrowRect() const { return m_arrowRect; }
    // The square arrow's side from the system metrics.
    static int ArrowSize();

    // "#RRGGBB, Name" (ColorTable::NameOf), or "no colour"; what the
    // picker tells assistive technology, after its label.
    static CString DescribeColor(COLORREF color);

    // The caption of the palette's button.
    static constexpr const char16_t* kCustomColorCaption = u"More Colors...";

protected:
    // Attached to a dialog's push button: makes it owner-drawn and sizes it.
    void PreSubclassWindow() override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Size();
    void DrawItem(const DRAWITEMSTRUCT& item);
    void DrawArrow(HDC dc, bool pressed, bool disabled);
    void OnClicked();
    void OnPopupEnded(UINT message, COLORREF color);
    void Tell(UINT message, COLORREF color) const;
    BOOL Describe(AccessibleQuery& query) const;

    CThemeHelper m_theme;
    bool m_popupActive = false;
    COLORREF m_color;
    RECT m_arrowRect{};
    HWND m_hPopup = nullptr;
    bool m_creating = false; // Create sizes after the window is complete
    bool m_created = false;  // made by Create: destroyed with the object
};

// The colour field moves to the picker bound to the control id (loading) or
// from it (saving); without a picker on that control nothing moves.
void DDX_ColorPicker(CDataExchange* pDX, int id, COLORREF& value);

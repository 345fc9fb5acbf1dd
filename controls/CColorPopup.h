// The palette that a colour picker opens below itself: the 140 named colours
// (ColorTable) as 14 columns by 10 rows, each with its name as tooltip, and
// under them a wide button (caption given by the picker, "More Colors...")
// that opens the system's colour dialog. Mouse and keyboard move the hot
// place; each move is reported to the picker, then the ending (accepted or
// cancelled), after which the pop-up destroys its window and deletes itself.
//
// Places: 0 .. 139 the cells, kButton the button, kNone none.
#pragma once

#include "../framework/win32/CGdiObject.h"
#include "../framework/win32/CPopupWnd.h"
#include "../framework/win32/CToolTipCtrl.h"

// Reports to the picker's parent (and, from the pop-up, to the picker): the
// colour in wParam; from the picker its control id in lParam, from the
// pop-up 0.
struct AccessibleQuery;

const UINT CPM_HOVERCOLOR = WM_USER + 1001;
const UINT CPM_OPENED = WM_USER + 1002;
const UINT CPM_CLOSED = WM_USER + 1003;
const UINT CPM_ACCEPTED = WM_USER + 1004;
const UINT CPM_CANCELLED = WM_USER + 1005;

class CColorPopup : public CPopupWnd {
public:
    static constexpr int kColumns = 14;
    static constexpr int kRows = 10;
    static constexpr int kButton = -2;
    static constexpr int kNone = -1;
    static constexpr COLORREF kHighlightFill = 0xC2F1FC;  // #FCF1C2
    static constexpr COLORREF kHighlightFrame = 0x3695F2; // #F29536

    // Opens the palette with its top-left corner at the point (screen
    // coordinates; the picker's bottom-left corner), holding the mouse
    // capture; it reports to parent. The pop-up owns itself. Null when its
    // window cannot be created: then nothing shows and nothing is reported.
    static CColorPopup* Open(POINT at, COLORREF color, HWND parent, const CString& caption);

    int GetHotIndex() const { return m_hot; }
    int GetChosenIndex() const { return m_chosen; }
    COLORREF GetInitialColor() const { return m_initial; }
    COLORREF GetResultColor() const { return m_result; }
    bool IsColorDialogOpen() const { return m_dialogOpen; }
    int GetCellSize() const { return m_cellSize; }
    int GetMargin() const { return m_margin; }
    const RECT& GetButtonRect() const { return m_buttonRect; }
    // Client coordinates; empty for kNone.
    RECT GetPlaceRect(int index) const;
    const CToolTipCtrl& GetToolTips() const { return m_tips; }
    // Places drawn since the window was made (a cell or the button each).
    int GetPlacesDrawn() const { return m_placesDrawn; }
    // The place of a colour: its cell, or the button when no cell has it.
    static int ChosenIndexOf(COLORREF color);

protected:
    LRESULT PopupWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreDispatch(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnAppDeactivated() override;
    void PostNcDestroy() override;

private:
    CColorPopup(COLORREF color, HWND parent, const CString& caption);
    ~CColorPopup() override = default;

    void Size(POINT at);
    void CreateToolTips();
    void Paint();
    void DrawPlace(HDC dc, int index);
    void DrawCell(HDC dc, int index, bool highlighted);
    void DrawButton(HDC dc, bool highlighted);
    void RedrawPlace(int index);
    void ChangeHot(int index);
    int PlaceAt(POINT client) const;
    int PlaceAfterKey(UINT key) const;
    void OnLButtonUp();
    void OnKeyDown(UINT key);
    void End(bool accept);
    void Report(UINT message, COLORREF color) const;
    // Names for assistive technology: each cell its colour's name, the
    // button its caption (CAccessibleProxy).
    BOOL Describe(AccessibleQuery& query) const;

    int m_margin;
    int m_cellSize;
    int m_hot = kNone;
    int m_chosen = kNone;
    CString m_caption;
    RECT m_buttonRect{};
    RECT m_windowRect{};
    CGdiObject<HFONT> m_font;
    CGdiObject<HPALETTE> m_palette;
    COLORREF m_initial;
    COLORREF m_result;
    CToolTipCtrl m_tips;
    HWND m_hParent;
    bool m_dialogOpen = false;
    bool m_deleteAfterDialog = false; // the window went while the dialog was open
    int m_placesDrawn = 0;
};

// The colour palette pop-up on real windows: its table, sizing and
// placement, tooltips, hot and chosen places, mouse and keys, the endings
// and their reports, the system colour dialog closed with OK and Cancel,
// redrawing only the places that change, and its handles.
#include "DialogDriver.h"
#include "GuiObjectCount.h"
#include "InputDriver.h"
#include "WindowCapture.h"
#include "controls/CColorPopup.h"
#include "controls/ColorTable.h"
#include "framework/win32/WindowClass.h"

#include <gtest/gtest.h>

#include <colordlg.h>

#include <set>
#include <thread>
#include <vector>

using namespace gui;

namespace {
const CString kCaption = u"More Colors...";

// One report from the pop-up to its owner. There is no id here, unlike in the picker's messages to
// its parent; Receiver checks that lParam is 0 instead of storing it.
struct Report {
    UINT message;
    COLORREF color;
    bool operator==(const Report& o) const { return message == o.message && color == o.color; }
};

std::ostream& operator<<(std::ostream& out, const Report& r) {
    // The order must follow the message numbers from CPM_HOVERCOLOR on, because the difference is
    // the index.
    static const char* const names[] = {"HOVER", "OPENED", "CLOSED", "ACCEPTED", "CANCELLED"};
    out << (r.message >= CPM_HOVERCOLOR && r.message <= CPM_CANCELLED
                ? names[r.message - CPM_HOVERCOLOR]
                : "?");
    char hex[16];
    // Red is the lowest byte of a COLORREF, so Midnight Blue, RGB(0x19, 0x19, 0x70), prints as
    // 701919.
    std::snprintf(hex, sizeof hex, " %06lX", static_cast<unsigned long>(r.color));
    return out << hex;
}

// Stands in for the picker: a small window that records the reports.
class Receiver : public CWnd {
public:
    // The default frame is 120 by 22 with its bottom left corner at (100, 122), the point at which
    // the sizing test expects the pop-up.
    explicit Receiver(RECT frame = RECT{100, 100, 220, 122}) {
        CreateEx(WS_EX_TOOLWINDOW,
                 AfxRegisterWndClass(0, nullptr, ::GetSysColorBrush(COLOR_BTNFACE)), L"picker",
                 WS_POPUP | WS_VISIBLE, frame, nullptr, 0);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message >= CPM_HOVERCOLOR && message <= CPM_CANCELLED) {
            reports.push_back({message, static_cast<COLORREF>(wParam)});
            // The pop-up knows nothing of control ids; the picker puts its own id in when it tells
            // its parent.
            EXPECT_EQ(lParam, 0);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // In screen coordinates, as CColorPopup::Open takes its position.
    POINT BottomLeft() const {
        RECT r{};
        ::GetWindowRect(m_hWnd, &r);
        return POINT{r.left, r.bottom};
    }
    std::vector<Report> reports;
};

// For the cell {20, 20, 38, 38} this gives (29, 29).
POINT Centre(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Packs client coordinates the way mouse messages carry them, 16 bits each with x in the low word.
LPARAM Coordinates(POINT p) {
    return MAKELPARAM(p.x, p.y);
}

// Moves the hot place onto the index by a mouse move message.
// The real pointer goes there too, so that real input sent afterwards (which
// makes the system report the pointer's place) finds the same place hot.
void HoverOver(CColorPopup* popup, int index) {
    // The message needs client coordinates and SetCursorPos needs screen ones, so the point is
    // kept in both forms.
    POINT at = Centre(popup->GetPlaceRect(index));
    POINT screen = at;
    ::ClientToScreen(*popup, &screen);
    ::SetCursorPos(screen.x, screen.y);
    // Handles the move caused by the real pointer first. If that already made the place hot, the
    // message sent below changes nothing and adds no second report.
    PumpMessages(5, 2);
    ::SendMessageW(*popup, WM_MOUSEMOVE, 0, Coordinates(at));
}

// Sent straight to the window procedure, so focus plays no part and the effect is complete on
// return. TypeKey is the variant that goes through the real keyboard.
void Key(HWND window, UINT key) {
    ::SendMessageW(window, WM_KEYDOWN, key, 0);
}

// Real mouse input: the pointer to a screen point, then the left button up.
void ReleaseAt(POINT screen) {
    ::SetCursorPos(screen.x, screen.y);
    // Only the button's release is sent. The pop-up holds the mouse capture, so it gets the
    // release even when the point lies outside its window.
    ReleaseLeftButton();
    PumpMessages(20, 5);
}

// Real keyboard input: the key pressed and released, then handled.
void TypeKey(WORD key) {
    // The key goes to whichever window has the focus, so a test using it also proves that the
    // pop-up can be reached by the keyboard.
    TapKey(key);
    PumpMessages(10, 5);
}

COLORREF Color(int index) {
    return ColorTable::At(index).color;
}

// The caption's size in the message font, as a person's system shows it.
SIZE CaptionSize(const CString& caption) {
    NONCLIENTMETRICSW metrics{};
    // The size without the last member, which Windows versions before Vista do not know; they
    // reject the call when the size includes it.
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    HFONT font = ::CreateFontIndirectW(&metrics.lfMessageFont);
    HDC dc = ::GetDC(nullptr);
    // The previous font is kept and put back, because a font must not be deleted while a DC still
    // has it selected.
    HGDIOBJ old = ::SelectObject(dc, font);
    SIZE size{};
    ::GetTextExtentPoint32W(dc, caption.GetWide(), caption.GetLength(), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    ::DeleteObject(font);
    return size;
}

RECT WindowRectOf(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return r;
}
} // namespace

TEST(ColorPopup, TheTableHoldsTheNamedColoursInCellOrderEachOnce) {
    static const char16_t* const kFirstOfRow[] = {
        u"Black",  u"Dark Slate Gray", u"Dim Gray",  u"Gray",        u"Dark Gray",
        u"Silver", u"Light Gray",      u"Gainsboro", u"White Smoke", u"White"};
    // Ten rows of 14 cells, so row * 14 is each row's first index: 0, 14, 28 and so on up to 126.
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(CString(ColorTable::At(row * 14).name), kFirstOfRow[row]) << row;
    struct Case {
        int index;
        const char16_t* name;
        COLORREF color;
    };
    // Fuchsia and Magenta, like Aqua and Cyan, are names for the same colour elsewhere. Here one
    // of each pair is a step off, 0xFE for 0xFF, so that each value belongs to a single cell.
    const Case cases[] = {
        {1, u"Midnight Blue", RGB(0x19, 0x19, 0x70)},
        {13, u"Medium Violet Red", RGB(0xC7, 0x15, 0x85)},
        {40, u"Fuchsia", RGB(0xFE, 0x00, 0xFE)},
        {54, u"Magenta", RGB(0xFF, 0x00, 0xFF)},
        {123, u"Aqua", RGB(0x00, 0xFE, 0xFE)},
        {137, u"Cyan", RGB(0x00, 0xFF, 0xFF)},
        {139, u"Sea Shell", RGB(0xFF, 0xF5, 0xEE)},
        {63, u"Light Goldenrod Yellow", RGB(0xFA, 0xFA, 0xD2)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CString(ColorTable::At(c.index).name), c.name) << c.index;
        EXPECT_EQ(ColorTable::At(c.index).color, c.color) << c.index;
    }
    // A set drops duplicates, so 140 entries at the end prove that a colour leads back to exactly
    // one cell, which the choice of the marked place depends on.
    std::set<COLORREF> values;
    for (int i = 0; i < ColorTable::kCount; ++i) {
        // With the top byte zero, no cell can be mistaken for the "no colour" value 0xFF000000.
        EXPECT_EQ(ColorTable::At(i).color >> 24, 0u) << i;
        values.insert(ColorTable::At(i).color);
    }
    EXPECT_EQ(values.size(), 140u);
}

TEST(ColorPopup, TheChosenPlaceHoldsThePickersColour) {
    struct Case {
        COLORREF color;
        int chosen;
    };
    // A colour in the table marks its cell, 54 being 3 * 14 + 12. One that is not there, including
    // "no colour", marks the button.
    const Case cases[] = {
        {RGB(0xFF, 0x00, 0xFF), 54},                   // Magenta, row 3 column 12, not Fuchsia
        {RGB(0xFE, 0x00, 0xFE), 40},                   // Fuchsia
        {RGB(0, 0, 0), 0},                             // Black
        {RGB(0xFF, 0xF5, 0xEE), 139},                  // Sea Shell
        {RGB(0x12, 0x34, 0x56), CColorPopup::kButton}, // from the colour dialog
        {0xFF000000, CColorPopup::kButton},
    };
    Receiver picker;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        CColorPopup* popup = CColorPopup::Open(picker.BottomLeft(), c.color, picker, kCaption);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetChosenIndex(), c.chosen);
        EXPECT_EQ(popup->GetHotIndex(), CColorPopup::kNone);
        // Until a cell becomes hot, the result is the colour passed in, even when that is
        // 0xFF000000.
        EXPECT_EQ(popup->GetResultColor(), c.color);
        // Ends the pop-up, whose window goes with it. The test does not delete the object, and the
        // pointer must not be used after this.
        Key(*popup, VK_ESCAPE);
    }
}

TEST(ColorPopup, ItIsSizedFromTheSystemMetricsAndTheCaption) {
    Receiver picker;
    const int margin = ::GetSystemMetrics(SM_CXEDGE);
    const SIZE text = CaptionSize(kCaption);
    // With text 15 high and a margin of 2 this is 15 + 8 + 2 = 25.
    const int buttonHeight = text.cy + 4 * margin + 2;
    CColorPopup* popup = CColorPopup::Open(picker.BottomLeft(), RGB(1, 2, 3), picker, kCaption);
    ASSERT_NE(popup, nullptr);
    HWND hwnd = *popup;
    EXPECT_EQ(popup->GetMargin(), margin);
    EXPECT_EQ(popup->GetCellSize(), 18);
    // With a margin of 2 the window is 14 * 18 + 4 = 256 wide, and the grid with its margins is 10
    // * 18 + 4 = 184 high.
    const int width = 14 * 18 + 2 * margin;
    const int gridHeight = 10 * 18 + 2 * margin;
    RECT r = WindowRectOf(hwnd);
    // Continuing the example, the height is 184 + 6 + 25 = 215, so the window is {100, 122, 356,
    // 337}.
    EXPECT_EQ(Describe(r),
              Describe(RECT{100, 122, 100 + width, 122 + gridHeight + 3 * margin + buttonHeight}));
    // The button's place starts where the grid's part ends and takes in one margin besides the
    // button's height: {2, 184, 254, 211} in the example, which leaves two margins below it.
    EXPECT_EQ(Describe(popup->GetButtonRect()), Describe(RECT{margin, gridHeight, width - margin,
                                                              gridHeight + margin + buttonHeight}));
    // Index 15 is row 1, column 1, so it lies one cell plus the margin from both sides.
    EXPECT_EQ(Describe(popup->GetPlaceRect(15)),
              Describe(RECT{18 + margin, 18 + margin, 36 + margin, 36 + margin}));
    // No place has an empty rectangle, so asking for it is harmless but gives nothing to point at.
    EXPECT_EQ(Describe(popup->GetPlaceRect(CColorPopup::kNone)), Describe(RECT{}));
    EXPECT_EQ(::GetWindow(hwnd, GW_OWNER), picker.m_hWnd);
    // Holding the capture is how the pop-up learns of a button release outside its own window.
    EXPECT_EQ(::GetCapture(), hwnd);
    // WS_CAPTION is in the mask to show that it is absent: a visible pop-up without a title bar.
    EXPECT_EQ(::GetWindowLongW(hwnd, GWL_STYLE) & (WS_POPUP | WS_VISIBLE | WS_CAPTION),
              LONG(WS_POPUP | WS_VISIBLE));
    WNDCLASSW info{};
    wchar_t cls[128];
    ::GetClassNameW(hwnd, cls, 128);
    // The class is looked up under the module that registered it, because window classes are kept
    // per module.
    ASSERT_TRUE(::GetClassInfoW(AfxGetCodeModule(), cls, &info));
    EXPECT_EQ(info.style, UINT(CS_SAVEBITS | CS_CLASSDC | CS_HREDRAW | CS_VREDRAW));
    Key(hwnd, VK_ESCAPE);

    // A caption wider than the grid widens the window.
    const CString wide = u"A much longer caption for the custom colour button than the grid";
    const int wideWidth = CaptionSize(wide).cx + 2 * margin;
    // Makes sure the caption really is wider than the grid in this system's font; otherwise the
    // checks below would not exercise the widening.
    ASSERT_GT(wideWidth, width);
    popup = CColorPopup::Open(picker.BottomLeft(), RGB(1, 2, 3), picker, wide);
    ASSERT_NE(popup, nullptr);
    r = WindowRectOf(*popup);
    EXPECT_EQ(r.right - r.left, wideWidth);
    // The button grows with the window and still ends one margin short of its right side.
    EXPECT_EQ(popup->GetButtonRect().right, wideWidth - margin);
    Key(*popup, VK_ESCAPE);
}

TEST(ColorPopup, ItStaysOnThePrimaryScreen) {
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        const char* where;
        POINT at;
        bool movedLeft; // right edge on the screen's
        bool atLeft;    // left edge 0
        bool above;     // opens above the picker
    };
    // Distances are taken from the actual screen size. The 100, 50, 30 and 10 pixels left at an
    // edge are less than the pop-up needs, so it has to move left, open above, or both.
    const Case cases[] = {
        {"room everywhere", {300, 300}, false, false, false},
        {"right edge", {screenWidth - 100, 300}, true, false, false},
        {"left of the screen", {-60, 300}, false, true, false},
        {"bottom edge", {300, screenHeight - 50}, false, false, true},
        {"bottom right corner", {screenWidth - 30, screenHeight - 10}, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const int pickerHeight = 22;
        // Puts the owner's bottom left corner exactly at the requested point, as when a real
        // picker opens the pop-up.
        Receiver picker(RECT{c.at.x, c.at.y - pickerHeight, c.at.x + 120, c.at.y});
        CColorPopup* popup = CColorPopup::Open(c.at, RGB(1, 2, 3), picker, kCaption);
        ASSERT_NE(popup, nullptr);
        RECT r = WindowRectOf(*popup);
        // Measured instead of calculated, so this test depends only on the placement and not on
        // the caption's font.
        const int width = r.right - r.left;
        const int height = r.bottom - r.top;
        EXPECT_EQ(r.left, c.movedLeft ? screenWidth - width : c.atLeft ? 0 : c.at.x);
        // Above means that its bottom edge touches the picker's top. On a screen 1080 high, a
        // request at 1030 for a pop-up 215 high gives 1030 - 215 - 22 = 793, and 793 + 215 = 1008
        // is where the picker begins.
        EXPECT_EQ(r.top, c.above ? c.at.y - height - pickerHeight : c.at.y);
        Key(*popup, VK_ESCAPE);
    }
}

TEST(ColorPopup, EachCellHasItsNameAsTooltip) {
    Receiver picker;
    CColorPopup* popup = CColorPopup::Open(picker.BottomLeft(), RGB(1, 2, 3), picker, kCaption);
    ASSERT_NE(popup, nullptr);
    const CToolTipCtrl& tips = popup->GetToolTips();
    // One tool for each cell; the button has none.
    EXPECT_EQ(tips.GetToolCount(), 140);
    for (int index : {0, 40, 54, 123, 139}) {
        SCOPED_TRACE(index);
        // Tool ids are the cell index plus 1, so cell 0 has id 1.
        EXPECT_EQ(tips.GetToolText(*popup, index + 1), CString(ColorTable::At(index).name));
        TOOLINFOW info{};
        // The structure's size without its last member, which the tooltip control of common
        // controls version 5 also accepts.
        info.cbSize = TTTOOLINFOW_V2_SIZE;
        info.hwnd = *popup;
        info.uId = index + 1;
        ASSERT_TRUE(::SendMessageW(tips, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)));
        // The tool's area must be the cell's own rectangle, or a name would show over its
        // neighbour.
        EXPECT_EQ(Describe(info.rect), Describe(popup->GetPlaceRect(index)));
    }
    // The handle is copied while the pop-up is alive, because the object cannot be asked after
    // Escape.
    HWND tipWindow = tips;
    Key(*popup, VK_ESCAPE);
    EXPECT_FALSE(::IsWindow(tipWindow)) << "the tooltips go with the pop-up";
}

TEST(ColorPopup, TheMouseMovesTheHotPlaceAndReportsEachMove) {
    Receiver picker;
    const COLORREF initial = RGB(0x12, 0x34, 0x56);
    CColorPopup* popup = CColorPopup::Open(picker.BottomLeft(), initial, picker, kCaption);
    ASSERT_NE(popup, nullptr);
    HoverOver(popup, 17);
    EXPECT_EQ(popup->GetHotIndex(), 17);
    HoverOver(popup, 17); // the same place: no report
    HoverOver(popup, 139);
    EXPECT_EQ(popup->GetResultColor(), Color(139));
    HoverOver(popup, CColorPopup::kButton);
    EXPECT_EQ(popup->GetHotIndex(), CColorPopup::kButton);
    EXPECT_EQ(popup->GetResultColor(), Color(139)) << "the button leaves the last cell's colour";
    // Outside the grid and the button nothing changes.
    ::SendMessageW(*popup, WM_MOUSEMOVE, 0, MAKELPARAM(400, 50));
    ::SendMessageW(*popup, WM_MOUSEMOVE, 0, MAKELPARAM(50, static_cast<WORD>(-300)));
    // Just above or left of the grid (over the picker): not row or column 0.
    const int margin = popup->GetMargin();
    ::SendMessageW(*popup, WM_MOUSEMOVE, 0, MAKELPARAM(30, static_cast<WORD>(margin - 10)));
    ::SendMessageW(*popup, WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(margin - 5), 40));
    ::SendMessageW(*popup, WM_MOUSEMOVE, 0, MAKELPARAM(30, static_cast<WORD>(margin - 1)));
    EXPECT_EQ(popup->GetHotIndex(), CColorPopup::kButton);
    // Five hovers and several stray moves leave three reports. The move onto the button reports
    // the initial colour, although GetResultColor still gives cell 139's.
    const std::vector<Report> expected{
        {CPM_HOVERCOLOR, Color(17)}, {CPM_HOVERCOLOR, Color(139)}, {CPM_HOVERCOLOR, initial}};
    EXPECT_EQ(picker.reports, expected);
    Key(*popup, VK_ESCAPE);
}

TEST(ColorPopup, TheKeysMoveTheHotPlaceAsTheTableSays) {
    const int button = CColorPopup::kButton;
    const int none = CColorPopup::kNone;
    struct Case {
        int start;
        UINT key;
        int reached;
    };
    // Up and Down move by 14, Left and Right by 1, running on from one row to the next (13 to 14).
    // A step off the table lands on the button: 130 + 14 = 144 is past 139. From the button, Down
    // and Right enter at cell 0, Up and Left at 139. With nothing hot, each arrow goes to the
    // button.
    const Case cases[] = {
        {130, VK_DOWN, button},  {5, VK_DOWN, 19},        {button, VK_DOWN, 0},
        {none, VK_DOWN, button}, {button, VK_UP, 139},    {20, VK_UP, 6},
        {5, VK_UP, button},      {none, VK_UP, button},   {139, VK_RIGHT, button},
        {13, VK_RIGHT, 14},      {button, VK_RIGHT, 0},   {none, VK_RIGHT, button},
        {14, VK_LEFT, 13},       {7, VK_LEFT, 6},         {0, VK_LEFT, button},
        {button, VK_LEFT, 139},  {none, VK_LEFT, button},
    };
    Receiver picker;
    const COLORREF initial = RGB(0x12, 0x34, 0x56);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.start << " key " << c.key);
        CColorPopup* popup = CColorPopup::Open(picker.BottomLeft(), initial, picker, kCaption);
        ASSERT_NE(popup, nullptr);
        // A start of none keeps the state just after opening; there is no place to point at.
        if (c.start != none)
            HoverOver(popup, c.start);
        // Drops the report caused by moving to the start, so only the key's own remains.
        picker.reports.clear();
        Key(*popup, c.key);
        EXPECT_EQ(popup->GetHotIndex(), c.reached);
        // The button is tested first because it has no entry in the colour table.
        const COLORREF reported = c.reached == button ? initial : Color(c.reached);
        EXPECT_EQ(picker.reports, (std::vector<Report>{{CPM_HOVERCOLOR, reported}}));
        // Other keys do nothing.
        Key(*popup, VK_HOME);
        Key(*popup, 'A');
        EXPECT_EQ(popup->GetHotIndex(), c.reached);
        // Still one report, so the two unhandled keys neither moved the hot place nor repeated the
        // last message.
        EXPECT_EQ(picker.reports.size(), 1u);
        Key(*popup, VK_ESCAPE);
    }
}

TEST(ColorPopup, EachEndingReportsAndTheWindowGoes) {
    const COLORREF initial = RGB(0x12, 0x34, 0x56);
    struct Case {
        const char* how;
        int hot;
        std::function<void(CColorPopup*)> end;
        Report report;
    };
    // Each ending that uses a hot cell has a different one, so a report left over from another
    // case cannot match. A cancelled ending must give back the initial colour although a cell is
    // hot.
    const Case cases[] = {
        {"Return", 30, [](CColorPopup* p) { Key(*p, VK_RETURN); }, {CPM_ACCEPTED, Color(30)}},
        {"Space", 31, [](CColorPopup* p) { Key(*p, VK_SPACE); }, {CPM_ACCEPTED, Color(31)}},
        {"Escape", 32, [](CColorPopup* p) { Key(*p, VK_ESCAPE); }, {CPM_CANCELLED, initial}},
        {"Return typed on the keyboard",
         36,
         [](CColorPopup*) { TypeKey(VK_RETURN); },
         {CPM_ACCEPTED, Color(36)}},
        {"another application",
         33,
         [](CColorPopup* p) { ::SendMessageW(*p, WM_ACTIVATEAPP, FALSE, 0); },
         {CPM_CANCELLED, initial}},
        {"release on a cell",
         34,
         [](CColorPopup* p) {
             // Taken from the cell's centre in client coordinates, then converted, since real
             // input works in screen coordinates.
             POINT at = Centre(p->GetPlaceRect(34));
             ::ClientToScreen(*p, &at);
             ReleaseAt(at);
         },
         {CPM_ACCEPTED, Color(34)}},
        {"release on the frame, nothing hot",
         CColorPopup::kNone,
         [](CColorPopup* p) {
             // The right frame column: past the grid's last column.
             RECT r = WindowRectOf(*p);
             // One pixel inside the right edge, because a window rectangle's right side is
             // exclusive. The point is in the window but on no place, so the release accepts the
             // colour as it stands.
             ReleaseAt(POINT{r.right - 1, r.top + 50});
         },
         {CPM_ACCEPTED, initial}},
        {"release outside",
         35,
         [](CColorPopup* p) {
             // Twenty pixels past the right side. Cell 35 is hot at this moment, yet a release out
             // here cancels.
             RECT r = WindowRectOf(*p);
             ReleaseAt(POINT{r.right + 20, r.top + 10});
         },
         {CPM_CANCELLED, initial}},
    };
    Receiver picker;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        CColorPopup* popup = CColorPopup::Open(picker.BottomLeft(), initial, picker, kCaption);
        ASSERT_NE(popup, nullptr);
        // Kept for the checks after the ending, when the object may no longer be asked for its
        // window.
        HWND hwnd = *popup;
        if (c.hot != CColorPopup::kNone)
            HoverOver(popup, c.hot);
        picker.reports.clear();
        c.end(popup);
        // The whole list is compared, so an ending that reports twice fails as well.
        EXPECT_EQ(picker.reports, std::vector<Report>{c.report});
        EXPECT_FALSE(::IsWindow(hwnd));
        // The mouse must be free again, or later clicks would still go to a window that is gone.
        EXPECT_NE(::GetCapture(), hwnd);
    }
}

namespace {
// Runs end() (which opens the colour dialog) on this thread while script()
// drives the dialog from another once it shows.
void WithColorDialog(CColorPopup* popup, const std::function<void()>& end,
                     const std::function<void(HWND dialog)>& script) {
    // Read here because the driver runs on another thread and has to look for windows of this one.
    const DWORD uiThread = ::GetCurrentThreadId();
    HWND owner = *popup;
    // The driver has to start before end(), which does not return while the modal dialog is up.
    std::thread driver([&] {
        // #32770 is the system's window class for dialogs; the owner tells this one from others on
        // the thread.
        HWND dialog = WaitForWindow(uiThread, L"#32770", owner);
        if (!dialog) {
            ADD_FAILURE() << "the colour dialog did not show";
            return;
        }
        script(dialog);
    });
    // Comes back only after the dialog has closed and the pop-up has dealt with its result.
    end();
    // The driver uses this function's arguments and the caller's locals by reference, so it must
    // finish before they go. Joining also makes what the script wrote visible to the caller's
    // checks.
    driver.join();
}
} // namespace

namespace {
// Types the colour into the dialog's red, green and blue fields.
void TypeColor(HWND dialog, COLORREF color) {
    const std::pair<int, int> fields[] = {{COLOR_RED, GetRValue(color)},
                                          {COLOR_GREEN, GetGValue(color)},
                                          {COLOR_BLUE, GetBValue(color)}};
    for (auto [id, value] : fields) {
        // Room enough, since a colour part has at most three digits.
        wchar_t text[8];
        std::swprintf(text, 8, L"%d", value);
        ::SendMessageW(::GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }
}
} // namespace

TEST(ColorPopup, MoreColorsOpensTheColourDialogWhoseOkAndCancelEndThePopup) {
    const COLORREF initial = RGB(0x12, 0x34, 0x56);
    const COLORREF typed = RGB(0x9A, 0xBC, 0xDE);
    struct Case {
        const char* how;
        int button;
        Report report;
    };
    const Case cases[] = {
        {"OK", IDOK, {CPM_ACCEPTED, typed}},
        {"Cancel", IDCANCEL, {CPM_CANCELLED, initial}},
    };
    Receiver picker;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        CColorPopup* popup = CColorPopup::Open(picker.BottomLeft(), initial, picker, kCaption);
        ASSERT_NE(popup, nullptr);
        HWND hwnd = *popup;
        // Makes the button hot, so that Return opens the colour dialog and does not accept a cell.
        HoverOver(popup, CColorPopup::kButton);
        picker.reports.clear();
        // Written by the script on the driver's thread and read only after WithColorDialog has
        // joined it.
        bool openDuringDialog = false;
        bool version6 = false;
        COLORREF shownColor = 0;
        WithColorDialog(
            popup, [&] { Key(hwnd, VK_RETURN); },
            [&](HWND dialog) {
                openDuringDialog = popup->IsColorDialogOpen();
                SIZE ideal{};
                // Only the buttons of common controls version 6 answer BCM_GETIDEALSIZE; older
                // ones return 0. That tells which version the dialog was created with.
                version6 = ::SendMessageW(::GetDlgItem(dialog, IDOK), BCM_GETIDEALSIZE, 0,
                                          reinterpret_cast<LPARAM>(&ideal)) != 0;
                wchar_t red[8] = L"";
                ::GetDlgItemTextW(dialog, COLOR_RED, red, 8);
                // The field holds decimal text, so the initial red of 0x12 is read as 18.
                shownColor = static_cast<COLORREF>(_wtoi(red));
                TypeColor(dialog, typed);
                ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED),
                               reinterpret_cast<LPARAM>(::GetDlgItem(dialog, c.button)));
            });
        EXPECT_TRUE(openDuringDialog);
        EXPECT_TRUE(version6) << "the colour dialog in the library's activation context";
        EXPECT_EQ(shownColor, COLORREF(GetRValue(initial))) << "opened on the initial colour";
        // Either button gives one report: OK the colour typed into the dialog, Cancel the one the
        // pop-up was opened with.
        EXPECT_EQ(picker.reports, std::vector<Report>{c.report});
        EXPECT_FALSE(::IsWindow(hwnd));
    }
}

TEST(ColorPopup, SwitchingToAnotherApplicationWhileTheColourDialogIsOpenCancelsFirst) {
    const COLORREF initial = RGB(0x12, 0x34, 0x56);
    const COLORREF typed = RGB(0x9A, 0xBC, 0xDE);
    Receiver picker;
    CColorPopup* popup = CColorPopup::Open(picker.BottomLeft(), initial, picker, kCaption);
    ASSERT_NE(popup, nullptr);
    HWND hwnd = *popup;
    HoverOver(popup, CColorPopup::kButton);
    picker.reports.clear();
    // A copy of the reports taken in mid-dialog, to tell what was sent then from what came after
    // it closed.
    std::vector<Report> whileOpen;
    bool aliveAfterCancel = false;
    WithColorDialog(
        popup, [&] { Key(hwnd, VK_SPACE); },
        [&](HWND dialog) {
            ::SendMessageW(hwnd, WM_ACTIVATEAPP, FALSE, 0);
            // The message was sent across threads and so has been handled completely by now, which
            // is why the list can be read here while the other thread is back in the dialog's
            // loop.
            whileOpen = picker.reports;
            // Both windows must still exist: destroying the pop-up now would take its owned dialog
            // down too.
            aliveAfterCancel = ::IsWindow(hwnd) && ::IsWindow(dialog);
            TypeColor(dialog, typed);
            ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
        });
    EXPECT_EQ(whileOpen, (std::vector<Report>{{CPM_CANCELLED, initial}}));
    EXPECT_TRUE(aliveAfterCancel) << "the window waits for the dialog's own ending";
    // A later OK still counts. The owner therefore has to cope with an ACCEPTED that follows a
    // CANCELLED from the same pop-up.
    EXPECT_EQ(picker.reports,
              (std::vector<Report>{{CPM_CANCELLED, initial}, {CPM_ACCEPTED, typed}}));
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST(ColorPopup, APopupWhoseOwnerGoesWhileTheColourDialogIsOpenEndsSafely) {
    // The object outlives its window: closing destroys the window while the colour dialog is
    // running, and the object is deleted only after the checks.
    auto* picker = new Receiver;
    CColorPopup* popup = CColorPopup::Open(picker->BottomLeft(), RGB(1, 2, 3), *picker, kCaption);
    ASSERT_NE(popup, nullptr);
    HWND hwnd = *popup;
    HoverOver(popup, CColorPopup::kButton);
    // Nobody presses a button in the dialog here. Closing the picker's window destroys the windows
    // it owns as well, first the pop-up and through it the dialog, and that is what lets Key
    // return.
    HWND pickerWindow = *picker;
    WithColorDialog(
        popup, [&] { Key(hwnd, VK_RETURN); },
        [&](HWND) { ::PostMessageW(pickerWindow, WM_CLOSE, 0, 0); });
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_FALSE(::IsWindow(pickerWindow));
    delete picker;
}

TEST(ColorPopup, AHotPlaceChangeRedrawsOnlyTheTwoPlaces) {
    Receiver picker;
    CColorPopup* popup = CColorPopup::Open(picker.BottomLeft(), RGB(1, 2, 3), picker, kCaption);
    ASSERT_NE(popup, nullptr);
    ::UpdateWindow(*popup);
    // The first painting is forced before counting, so the later differences come from the hot
    // place alone.
    const int painted = popup->GetPlacesDrawn();
    EXPECT_EQ(painted, 141) << "a painting draws every cell and the button";
    HoverOver(popup, 20);
    EXPECT_EQ(popup->GetPlacesDrawn(), painted + 1) << "no place was hot before";
    HoverOver(popup, 21);
    // Two more for this move: cell 20 loses its highlight and cell 21 gains it.
    EXPECT_EQ(popup->GetPlacesDrawn(), painted + 3);
    Key(*popup, VK_DOWN);
    // The keyboard follows the same rule, with Down going from cell 21 to cell 35.
    EXPECT_EQ(popup->GetPlacesDrawn(), painted + 5);
    RECT update{};
    // The changes were drawn directly, so no part of the window is left waiting for a WM_PAINT.
    EXPECT_FALSE(::GetUpdateRect(*popup, &update, FALSE)) << "nothing left to paint";
    Key(*popup, VK_ESCAPE);
}

TEST(ColorPopup, ThePaletteShowsItsHotAndChosenPlaces) {
    Receiver picker;
    // Magenta chosen, Royal Blue hot.
    CColorPopup* popup =
        CColorPopup::Open(picker.BottomLeft(), RGB(0xFF, 0x00, 0xFF), picker, kCaption);
    ASSERT_NE(popup, nullptr);
    ::UpdateWindow(*popup);
    // Index 71 is row 5, column 1.
    HoverOver(popup, 71);
    Picture picture = CaptureWindow(*popup);
    ASSERT_GT(picture.width, 0);
    // The picture is one run of rows, so a point is found at y * width + x.
    auto pixel = [&](POINT p) { return picture.pixels[p.y * picture.width + p.x]; };
    const RECT hot = popup->GetPlaceRect(71);
    const RECT chosen = popup->GetPlaceRect(54);
    // The hot cell's left neighbour, neither hot nor chosen, shows what a cell looks like without
    // a highlight.
    const RECT plain = popup->GetPlaceRect(70);
    const std::uint32_t fill = 0xFCF1C2, frame = 0xF29536, window = 0;
    (void)window;
    // From the outside in, a highlighted cell has the frame colour on its border, then the fill,
    // then its swatch in the middle.
    EXPECT_EQ(pixel({hot.left, hot.top}), frame);
    EXPECT_EQ(pixel({hot.left + 1, hot.top + 1}), fill);
    EXPECT_EQ(pixel({chosen.left, chosen.top}), frame);
    EXPECT_EQ(pixel(Centre(hot)), 0x4169E1u) << "Royal Blue's swatch";
    EXPECT_EQ(pixel(Centre(chosen)), 0xFF00FFu);
    const COLORREF windowColor = ::GetSysColor(COLOR_WINDOW);
    // The system colour has red in its low byte and the picture's pixels have it in the high one,
    // so the parts are swapped before comparing.
    const std::uint32_t windowRgb =
        (GetRValue(windowColor) << 16) | (GetGValue(windowColor) << 8) | GetBValue(windowColor);
    EXPECT_EQ(pixel({plain.left, plain.top}), windowRgb);
    EXPECT_FALSE(SaveWindowPng(*popup, "color-popup-hot-cell").empty());
    Key(*popup, VK_ESCAPE);
}

namespace {
// Refuses the creation of every window of this thread while it lives.
class CreationRefused {
public:
    // The hook is bound to the current thread, so other programs and other threads can still
    // create windows.
    CreationRefused()
        : m_hook(::SetWindowsHookExW(WH_CBT, &Refuse, nullptr, ::GetCurrentThreadId())) {}
    ~CreationRefused() { ::UnhookWindowsHookEx(m_hook); }

private:
    // Static, because a hook procedure is called without an object. A nonzero result refuses the
    // window, and other codes are passed down the chain.
    static LRESULT CALLBACK Refuse(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND)
            return 1;
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK m_hook;
};
} // namespace

TEST(ColorPopup, APopupThatCannotBeCreatedShowsAndReportsNothing) {
    Receiver picker;
    // Counted with the receiver already there, so only what the failed Open leaves behind could
    // change the result.
    GuiObjectCount before = CountGuiObjects();
    {
        // In a block of its own, so the hook is removed before anything is counted or checked.
        CreationRefused refused;
        EXPECT_EQ(CColorPopup::Open(picker.BottomLeft(), RGB(1, 2, 3), picker, kCaption), nullptr);
    }
    EXPECT_TRUE(picker.reports.empty());
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(CountGuiObjects().ToString(), before.ToString()) << "its font and palette freed";
}

TEST(ColorPopup, HandlesStayFlatOver200OpenAndCloseCycles) {
    Receiver picker;
    // The chosen cell moves on by one each round and the hot one by seven, and the ending
    // alternates, so the cycles do not all take the same drawing path.
    auto cycle = [&](int i) {
        CColorPopup* popup =
            CColorPopup::Open(picker.BottomLeft(), Color(i % 140), picker, kCaption);
        ASSERT_NE(popup, nullptr);
        ::UpdateWindow(*popup);
        HoverOver(popup, (i * 7) % 140);
        Key(*popup, i % 2 ? VK_ESCAPE : VK_RETURN);
    };
    for (int i = 0; i < 3; ++i) // the system's first-use caches
        cycle(i);
    // Lets messages still queued from the last cycle run, so that both counts are taken in a
    // settled state.
    PumpMessages();
    GuiObjectCount before = CountGuiObjects();
    // Starts at 1, which makes 100 rounds ending with Escape and 100 with Return.
    for (int i = 1; i <= 200; ++i)
        cycle(i);
    PumpMessages();
    EXPECT_EQ(CountGuiObjects().ToString(), before.ToString());
}

TEST(ColorPopup, RestingThePointerOnACellShowsItsNameInATooltip) {
    Receiver picker;
    CColorPopup* popup = CColorPopup::Open(picker.BottomLeft(), RGB(1, 2, 3), picker, kCaption);
    ASSERT_NE(popup, nullptr);
    ::UpdateWindow(*popup);
    HWND tips = popup->GetToolTips();
    POINT at = Centre(popup->GetPlaceRect(54));
    ::ClientToScreen(*popup, &at);
    ::SetCursorPos(at.x - 3, at.y);
    // The pointer is first placed three pixels to the left and then moved by real input, so that a
    // genuine mouse move reaches the pop-up inside the cell.
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = 3;
    move.mi.dwFlags = MOUSEEVENTF_MOVE;
    ::SendInput(1, &move, sizeof move);
    // The tooltip waits on a timer that runs through this thread's messages, so the loop has to
    // pump and not merely sleep. It gives up after 300 rounds.
    for (int i = 0; i < 300 && !::IsWindowVisible(tips); ++i)
        PumpMessages(1, 10);
    ASSERT_TRUE(::IsWindowVisible(tips)) << "the relayed moves show the tooltip";
    EXPECT_EQ(popup->GetHotIndex(), 54);
    TOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    // Asks the control which tool it is showing, which proves more than that some tooltip is
    // visible.
    ASSERT_TRUE(::SendMessageW(tips, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(info.uId, 55u) << "the tool of cell 54, Magenta";
    EXPECT_EQ(popup->GetToolTips().GetToolText(*popup, info.uId), u"Magenta");
    Key(*popup, VK_ESCAPE);
    EXPECT_FALSE(::IsWindow(tips));
}

namespace {
// The pixels of a rectangle of the window as it stands, read from its own
// device context without asking it to paint; 0x00RRGGBB, top row first.
std::vector<std::uint32_t> ShownPixels(HWND window, const RECT& r) {
    std::vector<std::uint32_t> pixels;
    HDC dc = ::GetDC(window);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            // Converted to the same channel order as the expected colours. The result runs row by
            // row, so pixel (x, y) of the rectangle is at y * width + x.
            const COLORREF c = ::GetPixel(dc, x, y);
            pixels.push_back((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
        }
    ::ReleaseDC(window, dc);
    return pixels;
}
} // namespace

TEST(ColorPopup, TheButtonsPlaceLooksTheSameWhenTheHighlightMovesOntoAndOffIt) {
    Receiver picker;
    // A colour no cell has: the button is the chosen place.
    CColorPopup* popup =
        CColorPopup::Open(picker.BottomLeft(), RGB(0x4C, 0xAF, 0x50), picker, kCaption);
    ASSERT_NE(popup, nullptr);
    ::UpdateWindow(*popup);
    const RECT button = popup->GetButtonRect();
    // Converted once here, as ShownPixels gives red in the high byte.
    const COLORREF windowColor = ::GetSysColor(COLOR_WINDOW);
    const std::uint32_t windowRgb =
        (GetRValue(windowColor) << 16) | (GetGValue(windowColor) << 8) | GetBValue(windowColor);
    const int width = button.right - button.left;
    // Each key redraws the button alone: onto it (Down from no hot place),
    // then off it (Down again, to the first cell).
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step == 0 ? "onto the button" : "off the button");
        Key(*popup, VK_DOWN);
        // With nothing hot the first Down goes to the button; the second leaves it for cell 0.
        EXPECT_EQ(popup->GetHotIndex(), step == 0 ? CColorPopup::kButton : 0);
        // Read before anything else is painted, so it shows exactly what the partial redraw left.
        // Index 2 * width + x below is the third row of this copy.
        const std::vector<std::uint32_t> redrawn = ShownPixels(*popup, button);
        // Its third row, between the two lines and the frame, is the
        // window's colour from edge to edge.
        for (int x = 0; x < width; ++x)
            EXPECT_EQ(redrawn[static_cast<size_t>(2 * width + x)], windowRgb) << "x " << x;
        // A painting of the whole window shows the same place.
        ::RedrawWindow(*popup, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        // The partial redraw and the full painting must agree pixel for pixel; otherwise traces of
        // the highlight would stay until the next full painting.
        EXPECT_EQ(ShownPixels(*popup, button), redrawn);
        if (step == 1) {
            EXPECT_FALSE(SaveWindowPng(*popup, "color-popup-off-the-button").empty());
        }
    }
    Key(*popup, VK_ESCAPE);
}

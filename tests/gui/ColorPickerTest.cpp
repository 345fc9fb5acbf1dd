// The colour picker on real windows: sizing from the system metrics, the
// owner-drawn swatch, frame, focus and arrow (themed in the main prefix,
// classic in the classic one: suites ClassicColorPicker*), the click that
// opens the palette, the five messages to the parent in order, SetColor
// before and after the window exists, and DDX_ColorPicker in a dialog.
#include "DialogDriver.h"
#include "DialogTemplate.h"
#include "GuiObjectCount.h"
#include "InputDriver.h"
#include "WindowCapture.h"
#include "controls/CColorPicker.h"
#include "controls/ColorTable.h"
#include "framework/win32/CDataExchange.h"
#include "framework/win32/CDialog.h"
#include "framework/win32/CDibSection.h"
#include "framework/win32/CMemoryDC.h"
#include "framework/win32/CSelectGuard.h"
#include "framework/win32/WindowClass.h"

#include <gtest/gtest.h>

#include <vector>

using namespace gui;

namespace {
// One CPM message as Parent received it. The colour comes from wParam and the id from lParam, and
// tests compare a whole vector of these, so a missing, extra or swapped message fails along with a
// wrong value.
struct Told {
    UINT message;
    COLORREF color;
    LPARAM id;
    bool operator==(const Told& o) const {
        return message == o.message && color == o.color && id == o.id;
    }
};

// Lets a failed vector comparison print readable entries.
std::ostream& operator<<(std::ostream& out, const Told& t) {
    // Indexed by the message's distance from CPM_HOVERCOLOR, so the five messages must stay
    // consecutive and in this order. A value outside the range prints as "?".
    static const char* const names[] = {"HOVER", "OPENED", "CLOSED", "ACCEPTED", "CANCELLED"};
    char text[64];
    // The colour prints as the raw COLORREF, which keeps red in the lowest byte: RGB(0x12, 0x34,
    // 0x56) appears as 563412.
    std::snprintf(text, sizeof text, "%s %06lX id %ld",
                  t.message >= CPM_HOVERCOLOR && t.message <= CPM_CANCELLED
                      ? names[t.message - CPM_HOVERCOLOR]
                      : "?",
                  static_cast<unsigned long>(t.color), static_cast<long>(t.id));
    return out << text;
}

// The picker's parent: records what the picker tells it and every command.
class Parent : public CWnd {
public:
    // The window is shown at once, because tests send real mouse clicks to the picker placed in
    // it.
    Parent() {
        CreateEx(0, AfxRegisterWndClass(0, nullptr, ::GetSysColorBrush(COLOR_BTNFACE)), L"parent",
                 WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 200}, nullptr, 0);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Messages in the range are recorded and end here; everything else goes on to CWnd, which
        // the WM_DRAWITEM requests from Drawing rely on.
        if (message >= CPM_HOVERCOLOR && message <= CPM_CANCELLED) {
            told.push_back({message, static_cast<COLORREF>(wParam), lParam});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Returning TRUE marks the command as handled. Tests expect the list to stay empty, since a
    // click on the picker should not reach the parent as a command.
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(wParam);
        return TRUE;
    }
    std::vector<Told> told;
    std::vector<WPARAM> commands;
};

const UINT kId = 150;

void Key(HWND window, UINT key) {
    ::SendMessageW(window, WM_KEYDOWN, key, 0);
}

// Turns a COLORREF, 0x00BBGGRR, into the 0x00RRGGBB order of the bitmap's pixels. RGB(0x20, 0x40,
// 0x60) is 0x604020 as a COLORREF and comes out as 0x204060.
std::uint32_t Rgb(COLORREF c) {
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// The picker drawn by its owner-draw request into a bitmap of its size.
class Drawing {
public:
    // Sends the parent the WM_DRAWITEM that a button's parent gets, but with a memory DC, so the
    // pixels can be read without depending on what is on the screen.
    Drawing(HWND parent, HWND picker, UINT state) : m_bits(Width(picker), Height(picker)) {
        // ClassicArrow starts from the same fill, so pixels that neither drawing touches count as
        // equal in Differences.
        m_bits.Fill(0x00123456);
        // The guard lives only in the constructor, so the bitmap is out of the DC again before
        // either member is destroyed.
        CSelectGuard select(m_dc, m_bits.Get());
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.CtlID = static_cast<UINT>(::GetDlgCtrlID(picker));
        item.itemAction = ODA_DRAWENTIRE;
        // The state is whatever the caller asks for; the picker itself need not be disabled,
        // focused or pressed.
        item.itemState = state;
        item.hwndItem = picker;
        item.hDC = m_dc;
        ::GetClientRect(picker, &item.rcItem);
        ::SendMessageW(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
        ::GdiFlush();
    }
    std::uint32_t At(int x, int y) const { return m_bits.Pixel(x, y); }
    // Pixels of the rectangle that differ from the other drawing's.
    int Differences(const CDibSection& other, const RECT& r) const {
        // Each comparison adds 1 or 0. The rectangle's right and bottom edges are exclusive, and
        // both bitmaps must cover it, so callers make the other one the size of the picker's
        // client area.
        int count = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                count += m_bits.Pixel(x, y) != other.Pixel(x, y);
        return count;
    }

private:
    // Static because the constructor calls it while the members are still being initialised. A
    // client rectangle starts at 0, 0, so its right edge is the width.
    static int Width(HWND w) {
        RECT r{};
        ::GetClientRect(w, &r);
        return r.right;
    }
    static int Height(HWND w) {
        RECT r{};
        ::GetClientRect(w, &r);
        return r.bottom;
    }
    CMemoryDC m_dc;
    CDibSection m_bits;
};

// The classic scroll-bar down arrow as the system draws it, for comparison.
CDibSection ClassicArrow(int width, int height, const RECT& arrow, UINT flags) {
    // The bitmap has the size of the whole client area, not just the arrow's, so the same arrow
    // rectangle addresses the same pixels here and in Drawing.
    CDibSection bits(width, height);
    bits.Fill(0x00123456);
    CMemoryDC dc;
    CSelectGuard select(dc, bits.Get());
    // DrawFrameControl takes a pointer to a modifiable RECT, hence the copy.
    RECT r = arrow;
    ::DrawFrameControl(dc, &r, DFC_SCROLL, DFCS_SCROLLDOWN | flags);
    ::GdiFlush();
    return bits;
}

RECT Client(HWND w) {
    RECT r{};
    ::GetClientRect(w, &r);
    return r;
}

// The swatch's rectangle for the picker's client rectangle.
RECT Swatch(const CColorPicker& picker) {
    // For a 90 by 21 client area and an arrow 17 wide, the inset gives {3, 3, 87, 18}, the arrow
    // takes the right edge to 70 and the last step takes the bottom to 19. The picker must have
    // its window by then.
    RECT r = Client(picker);
    ::InflateRect(&r, -3, -3);
    r.right -= picker.GetArrowRect().right - picker.GetArrowRect().left;
    r.bottom += 1;
    return r;
}
} // namespace

TEST(ColorPicker, SetColorBeforeAndAfterTheWindowExists) {
    CColorPicker picker;
    EXPECT_EQ(picker.GetColor(), ::GetSysColor(COLOR_BTNFACE)) << "a fresh picker";
    picker.SetColor(RGB(0x12, 0x34, 0x56)); // no window yet: stored only
    EXPECT_EQ(picker.GetColor(), RGB(0x12, 0x34, 0x56));
    Parent parent;
    ASSERT_TRUE(picker.Create(RECT{10, 10, 90, 30}, parent, kId));
    // Worked out only after Create, because both the client area and the arrow's place come from
    // the window.
    RECT swatch = Swatch(picker);
    EXPECT_EQ(Drawing(parent, picker, 0).At(swatch.left + 2, swatch.top + 2), 0x123456u)
        << "the first painting shows it";
    picker.SetColor(RGB(0xAB, 0xCD, 0xEF));
    EXPECT_EQ(picker.GetColor(), RGB(0xAB, 0xCD, 0xEF));
    RECT update{};
    // No messages are pumped after SetColor, so an empty update region means the repaint happened
    // inside the call instead of waiting for a later WM_PAINT.
    EXPECT_FALSE(::GetUpdateRect(picker, &update, FALSE)) << "redrawn at once";
    EXPECT_EQ(Drawing(parent, picker, 0).At(swatch.left + 2, swatch.top + 2), 0xABCDEFu);
}

TEST(ColorPicker, ItIsSizedFromTheSystemMetrics) {
    const int arrow = CColorPicker::ArrowSize();
    const int cxEdge = ::GetSystemMetrics(SM_CXEDGE);
    const int cyEdge = ::GetSystemMetrics(SM_CYEDGE);
    // The arrow is square, so one size has to satisfy both directions. With thumbs of 17 and edges
    // of 2 it is max(17, 10, 17, 10) = 17.
    EXPECT_EQ(arrow,
              std::max({::GetSystemMetrics(SM_CXHTHUMB), 5 * cxEdge,
                        ::GetSystemMetrics(SM_CYVTHUMB), 5 * ::GetSystemMetrics(SM_CYEDGE)}));
    // Twice the arrow and one edge: 2 * (17 + 2) = 38 with the metrics above.
    const int least = 2 * (arrow + cxEdge);
    struct Case {
        int width;
        int height;
        int expectedWidth;
    };
    // Widths far below, just below, at and above the least one. The heights differ too, yet none
    // of them appears in the expected result: the picker sets its own height.
    const Case cases[] = {
        {10, 5, least}, {least - 1, 40, least}, {least, 12, least}, {120, 30, 120}};
    Parent parent;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CColorPicker picker;
        ASSERT_TRUE(picker.Create(RECT{20, 15, 20 + c.width, 15 + c.height}, parent, kId));
        // RECT has no operator==, so both sides go through Describe. The top left corner stays
        // where Create was told; only the size is adjusted, to a height of 17 + 2 * 2 = 21 in the
        // example.
        EXPECT_EQ(Describe(RectInParent(picker)),
                  Describe(RECT{20, 15, 20 + c.expectedWidth, 15 + arrow + 2 * cyEdge}));
        // The arrow lies against the right side, one edge in from the border. For the width of 120
        // it is {101, 2, 118, 19} with a 17-pixel arrow and 2-pixel edges.
        EXPECT_EQ(Describe(picker.GetArrowRect()),
                  Describe(RECT{c.expectedWidth - arrow - cxEdge, cyEdge, c.expectedWidth - cxEdge,
                                arrow + cyEdge}));
        EXPECT_TRUE(picker.GetStyle() & BS_OWNERDRAW);
    }
}

TEST(ColorPicker, TheSwatchFrameAndFocusAreDrawnAsTheStateSays) {
    Parent parent;
    CColorPicker picker;
    ASSERT_TRUE(picker.Create(RECT{10, 10, 100, 30}, parent, kId));
    const RECT swatch = Swatch(picker);
    const RECT client = Client(picker);
    const std::uint32_t face = Rgb(::GetSysColor(COLOR_BTNFACE));
    struct Case {
        const char* what;
        COLORREF color;
        UINT state;
        std::uint32_t swatchShows;
    };
    // The button face replaces the colour when the picker is disabled or holds 0xFF000000. Another
    // top byte is ignored: 0x01604020 has red 0x20, green 0x40 and blue 0x60, so 0x204060 is
    // drawn.
    const Case cases[] = {
        {"a colour", RGB(0x20, 0x40, 0x60), 0, 0x204060},
        {"disabled", RGB(0x20, 0x40, 0x60), ODS_DISABLED, face},
        {"no colour", 0xFF000000, 0, face},
        {"a top byte other than no colour", 0x01604020, 0, 0x204060},
        {"pressed", RGB(0x20, 0x40, 0x60), ODS_SELECTED, 0x204060},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        picker.SetColor(c.color);
        Drawing d(parent, picker, c.state);
        // Opposite corners of the swatch are read, the second one pixel in from the exclusive
        // edges, so a fill that is short on any side shows up.
        EXPECT_EQ(d.At(swatch.left, swatch.top), c.swatchShows);
        EXPECT_EQ(d.At(swatch.right - 1, swatch.bottom - 1), c.swatchShows);
        EXPECT_EQ(d.At(0, 0), Rgb(::GetSysColor(COLOR_BTNSHADOW))) << "the frame";
        EXPECT_EQ(d.At(client.right - 1, client.bottom - 1), Rgb(::GetSysColor(COLOR_BTNSHADOW)));
        // One pixel inside the corner is where the focus rectangle would begin, as the focused
        // drawing below shows.
        EXPECT_EQ(d.At(swatch.left + 1, swatch.top + 1), c.swatchShows) << "no focus rectangle";
    }
    picker.SetColor(RGB(0x20, 0x40, 0x60));
    Drawing focused(parent, picker, ODS_FOCUS);
    // A dotted line changes roughly every other pixel of its row, so more than a third is asked
    // for and not an exact count. For a swatch 67 wide, 65 pixels are looked at and at least 23
    // must differ.
    int dotted = 0;
    for (int x = swatch.left + 1; x < swatch.right - 1; ++x)
        dotted += focused.At(x, swatch.top + 1) != 0x204060u;
    EXPECT_GT(dotted, (swatch.right - swatch.left) / 3) << "the focus rectangle 1 pixel inside";
}

namespace {
// Opens the palette by a real click on the picker.
void ClickWithTheMouse(HWND picker) {
    // The click travels through the input queue like a user's, so messages are pumped afterwards
    // to let the picker handle it before the caller checks anything.
    LeftClickOn(picker);
    PumpMessages(20, 5);
}
} // namespace

TEST(ColorPicker, AClickOpensThePaletteAndThePickerTellsItsParentInOrder) {
    Parent parent;
    CColorPicker picker;
    ASSERT_TRUE(picker.Create(RECT{10, 10, 100, 30}, parent, kId));
    const COLORREF start = RGB(0x12, 0x34, 0x56);
    picker.SetColor(start);

    ClickWithTheMouse(picker);
    ASSERT_TRUE(picker.IsPopupActive());
    HWND popupWindow = picker.GetPopupWindow();
    ASSERT_TRUE(::IsWindow(popupWindow));
    // The permanent handle map leads from the window back to its C++ object; the cast then proves
    // that it really is a CColorPopup.
    auto* popup = dynamic_cast<CColorPopup*>(CWnd::FromHandlePermanent(popupWindow));
    ASSERT_NE(popup, nullptr);
    RECT pickerRect{}, popupRect{};
    ::GetWindowRect(picker, &pickerRect);
    ::GetWindowRect(popupWindow, &popupRect);
    EXPECT_EQ(popupRect.left, pickerRect.left) << "below the picker";
    EXPECT_EQ(popupRect.top, pickerRect.bottom);
    EXPECT_EQ(popup->GetInitialColor(), start);
    EXPECT_TRUE(parent.commands.empty()) << "the click is the picker's own";

    // Index 16 is row 1, column 2 of the 14-column table.
    const COLORREF hovered = ColorTable::At(16).color;
    // Place rectangles are in the pop-up's client coordinates, as WM_MOUSEMOVE wants them, and 5
    // pixels in is well inside an 18-pixel cell.
    RECT cell = popup->GetPlaceRect(16);
    ::SendMessageW(popupWindow, WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 5, cell.top + 5));
    EXPECT_EQ(picker.GetColor(), start) << "hovering changes nothing yet";
    // The key is sent, not posted, so the palette has already closed when Key returns and the
    // results can be checked directly.
    Key(popupWindow, VK_RETURN);
    EXPECT_FALSE(::IsWindow(popupWindow));
    EXPECT_FALSE(picker.IsPopupActive());
    EXPECT_EQ(picker.GetColor(), hovered);
    // CLOSED already carries the accepted colour, so a parent can take the result from it and use
    // the last message only to learn how the palette ended.
    const std::vector<Told> expected{{CPM_OPENED, start, kId},
                                     {CPM_HOVERCOLOR, hovered, kId},
                                     {CPM_CLOSED, hovered, kId},
                                     {CPM_ACCEPTED, hovered, kId}};
    EXPECT_EQ(parent.told, expected);

    // Cancelled: the colour it had, then CLOSED and CANCELLED.
    parent.told.clear();
    ::SendMessageW(picker, BM_CLICK, 0, 0);
    popupWindow = picker.GetPopupWindow();
    ASSERT_TRUE(::IsWindow(popupWindow));
    cell = popup->GetPlaceRect(3);
    popup = dynamic_cast<CColorPopup*>(CWnd::FromHandlePermanent(popupWindow));
    ASSERT_NE(popup, nullptr);
    cell = popup->GetPlaceRect(3);
    ::SendMessageW(popupWindow, WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 5, cell.top + 5));
    Key(popupWindow, VK_ESCAPE);
    EXPECT_EQ(picker.GetColor(), hovered);
    // Here hovered is still cell 16's colour, accepted in the first round. Cell 3's colour turns
    // up only in the HOVER message, and the two endings report the colour the picker kept.
    const std::vector<Told> cancelled{{CPM_OPENED, hovered, kId},
                                      {CPM_HOVERCOLOR, ColorTable::At(3).color, kId},
                                      {CPM_CLOSED, hovered, kId},
                                      {CPM_CANCELLED, hovered, kId}};
    EXPECT_EQ(parent.told, cancelled);
    // A button normally sends its parent BN_CLICKED in a WM_COMMAND; neither the real click nor
    // BM_CLICK let one through.
    EXPECT_TRUE(parent.commands.empty());
}

TEST(ColorPicker, APaletteThatCannotOpenLeavesThePickerIdle) {
    Parent parent;
    CColorPicker picker;
    ASSERT_TRUE(picker.Create(RECT{10, 10, 100, 30}, parent, kId));
    // Installed only after the parent and the picker exist, since it stops this thread from
    // creating further windows until it is removed.
    HHOOK refuse = ::SetWindowsHookExW(
        WH_CBT,
        [](int code, WPARAM w, LPARAM l) -> LRESULT {
            // A nonzero answer to HCBT_CREATEWND makes the system give up creating the window.
            return code == HCBT_CREATEWND ? 1 : ::CallNextHookEx(nullptr, code, w, l);
        },
        nullptr, ::GetCurrentThreadId());
    ::SendMessageW(picker, BM_CLICK, 0, 0);
    ::UnhookWindowsHookEx(refuse);
    EXPECT_FALSE(picker.IsPopupActive());
    EXPECT_EQ(picker.GetPopupWindow(), nullptr);
    // Not even OPENED is told, so a parent never waits for a CLOSED that cannot come.
    EXPECT_TRUE(parent.told.empty());
}

namespace {
const WORD kFirstPicker = 149;

const DLGTEMPLATE* PickerTemplate() {
    // Static, so the template is built once and the pointer handed to CDialog stays valid for as
    // long as a dialog uses it.
    static DialogTemplate t = [] {
        DialogTemplate d(L"Colours", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 150, 90);
        // Three buttons with ids 149, 150 and 151 at heights 7, 25 and 43. The dialog attaches
        // pickers to the first two and leaves the third a plain button.
        for (WORD i = 0; i < 3; ++i)
            d.Add(L"BUTTON", L"Text", kFirstPicker + i, BS_PUSHBUTTON | WS_TABSTOP, 7,
                  static_cast<short>(7 + 18 * i), 60, 14);
        d.Add(L"BUTTON", L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 93, 70, 50, 14);
        return d;
    }();
    return t.Get();
}

class ColorsDialog : public CDialog {
public:
    ColorsDialog() : CDialog(PickerTemplate()) {}
    // Runs in both directions: it loads the controls when the dialog starts and fills the members
    // on OK. The pickers are attached first, because DDX_ColorPicker passes over a control that
    // has no picker behind it.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, kFirstPicker, m_text);
        DDX_Control(pDX, kFirstPicker + 1, m_background);
        DDX_ColorPicker(pDX, kFirstPicker, m_textColor);
        DDX_ColorPicker(pDX, kFirstPicker + 1, m_backgroundColor);
        DDX_ColorPicker(pDX, kFirstPicker + 2, m_unbound); // a plain button: nothing moves
    }
    CColorPicker m_text;
    CColorPicker m_background;
    COLORREF m_textColor = RGB(0x11, 0x22, 0x33);
    // The "no colour" value, which has to come through loading and saving unchanged.
    COLORREF m_backgroundColor = 0xFF000000;
    COLORREF m_unbound = RGB(0x44, 0x55, 0x66);
};
} // namespace

TEST(ColorPicker, DataExchangeMovesTheColoursOfADialogsPickers) {
    ColorsDialog dialog;
    COLORREF loaded = 0;
    DWORD style = 0;
    RECT sized{};
    // DoModal does not return until the dialog ends, so what can be seen only while it is up is
    // copied into the locals by the second function and checked afterwards.
    INT_PTR result = RunModal([&] { return dialog.DoModal(); },
                              [&](HWND window) {
                                  loaded = dialog.m_text.GetColor();
                                  style = static_cast<DWORD>(
                                      ::GetWindowLongW(Item(window, kFirstPicker), GWL_STYLE));
                                  sized = RectInParent(Item(window, kFirstPicker));
                                  // The user picks Navy for the text.
                                  ::PostMessageW(Item(window, kFirstPicker), BM_CLICK, 0, 0);
                                  // BM_CLICK was posted and returns before the palette exists, so
                                  // its window is polled for, up to 200 times with 10 ms between,
                                  // about two seconds.
                                  HWND popup = nullptr;
                                  for (int i = 0; i < 200 && !popup; ++i, ::Sleep(10))
                                      popup = dialog.m_text.GetPopupWindow();
                                  ASSERT_NE(popup, nullptr);
                                  // Navy: row 1, column 1 of 18-pixel cells.
                                  const int navy = ::GetSystemMetrics(SM_CXEDGE) + 18 + 4;
                                  ::SendMessageW(popup, WM_MOUSEMOVE, 0, MAKELPARAM(navy, navy));
                                  ::SendMessageW(popup, WM_KEYDOWN, VK_RETURN, 0);
                                  SaveWindowPng(window, "color-picker-dialog");
                                  // OK makes the dialog save, which is what moves Navy from the
                                  // picker into m_textColor.
                                  Click(window, IDOK);
                              });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(loaded, RGB(0x11, 0x22, 0x33));
    EXPECT_TRUE(style & BS_OWNERDRAW) << "attached: made owner-drawn";
    // The template's height of 14 dialog units gives way to the picker's own height once it is
    // attached.
    EXPECT_EQ(sized.bottom - sized.top,
              CColorPicker::ArrowSize() + 2 * ::GetSystemMetrics(SM_CYEDGE));
    EXPECT_EQ(dialog.m_textColor, RGB(0x00, 0x00, 0x80));
    EXPECT_EQ(dialog.m_backgroundColor, 0xFF000000u);
    EXPECT_EQ(dialog.m_unbound, RGB(0x44, 0x55, 0x66));
}

namespace {
// A picker normal, one with its palette open (pressed) and one disabled.
void SavePickers(const char* name) {
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0, nullptr, ::GetSysColorBrush(COLOR_BTNFACE)),
                              L"pickers", WS_POPUP | WS_VISIBLE | WS_BORDER,
                              RECT{300, 300, 420, 390}, nullptr, 0));
    // Declared after the host, so they are destroyed before their parent window.
    CColorPicker normal, pressed, disabled;
    ASSERT_TRUE(normal.Create(RECT{10, 10, 110, 30}, host, 1));
    ASSERT_TRUE(pressed.Create(RECT{10, 35, 110, 55}, host, 2));
    ASSERT_TRUE(disabled.Create(RECT{10, 60, 110, 80}, host, 3));
    normal.SetColor(RGB(0x41, 0x69, 0xE1));
    pressed.SetColor(RGB(0xFF, 0x63, 0x47));
    disabled.SetColor(RGB(0x22, 0x8B, 0x22));
    disabled.EnableWindow(FALSE);
    ::SendMessageW(pressed, BM_CLICK, 0, 0);
    // The palette has to stay open while the picture is taken, as that is what keeps this picker
    // pressed. It is therefore only hidden, and ended with Escape afterwards.
    HWND popup = pressed.GetPopupWindow();
    ASSERT_NE(popup, nullptr);
    ::ShowWindow(popup, SW_HIDE); // the pickers only
    EXPECT_FALSE(SaveWindowPng(host, name).empty());
    ::SendMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
}

// Compares the picker's arrow with the one DrawFrameControl draws. In the classic look they must
// match pixel for pixel; in the themed look it is only required that they differ, since there is
// no reference picture for a theme.
void ExpectArrow(bool themed) {
    Parent parent;
    CColorPicker picker;
    ASSERT_TRUE(picker.Create(RECT{10, 10, 100, 30}, parent, kId));
    const RECT client = Client(picker);
    const RECT arrow = picker.GetArrowRect();
    struct Case {
        UINT state;
        UINT classicFlags;
    };
    // Pairs each owner-draw state with the DrawFrameControl flag that gives the same look.
    for (Case c :
         {Case{0, 0}, Case{ODS_SELECTED, DFCS_PUSHED}, Case{ODS_DISABLED, DFCS_INACTIVE}}) {
        SCOPED_TRACE(c.state);
        Drawing d(parent, picker, c.state);
        CDibSection classic = ClassicArrow(client.right, client.bottom, arrow, c.classicFlags);
        if (themed)
            EXPECT_GT(d.Differences(classic, arrow), 0) << "the visual style's button";
        else
            EXPECT_EQ(d.Differences(classic, arrow), 0) << "the classic arrow";
    }
    // Pressed while the palette is open.
    ::SendMessageW(picker, BM_CLICK, 0, 0);
    ASSERT_TRUE(picker.IsPopupActive());
    // The request says state 0, so a pushed arrow can come only from the picker knowing that its
    // palette is open.
    Drawing open(parent, picker, 0);
    CDibSection pushed = ClassicArrow(client.right, client.bottom, arrow, DFCS_PUSHED);
    // Classic must equal the pushed arrow and themed must not, which one comparison covers for
    // both.
    EXPECT_EQ(open.Differences(pushed, arrow) == 0, !themed);
    Key(picker.GetPopupWindow(), VK_ESCAPE);
    Drawing after(parent, picker, 0);
    CDibSection normal = ClassicArrow(client.right, client.bottom, arrow, 0);
    // Closing must bring back the normal arrow, and only the classic look has a picture to check
    // that against.
    if (!themed) {
        EXPECT_EQ(after.Differences(normal, arrow), 0);
    }
}
} // namespace

TEST(ColorPicker, TheArrowIsTheVisualStylesComboButton) {
    ExpectArrow(true);
    SavePickers("color-picker-themed");
}

TEST(ClassicColorPicker, TheArrowIsTheClassicScrollArrow) {
    ExpectArrow(false);
    SavePickers("color-picker-classic");
}

TEST(ColorPicker, HandlesStayFlatOverOpeningAndClosingThePalette) {
    Parent parent;
    CColorPicker picker;
    ASSERT_TRUE(picker.Create(RECT{10, 10, 100, 30}, parent, kId));
    // Opens, paints, moves and closes once. Odd rounds accept cell 0 and even ones cancel, so both
    // endings are covered; the explicit updates make sure that objects used for painting are
    // counted too.
    auto cycle = [&](int i) {
        ::SendMessageW(picker, BM_CLICK, 0, 0);
        HWND popup = picker.GetPopupWindow();
        ASSERT_NE(popup, nullptr);
        ::UpdateWindow(popup);
        Key(popup, VK_DOWN); // the button
        Key(popup, VK_DOWN); // cell 0
        Key(popup, i % 2 ? VK_RETURN : VK_ESCAPE);
        ::UpdateWindow(picker);
    };
    // Warm-up rounds, so that whatever is created once and then kept is already in the first
    // count.
    for (int i = 0; i < 3; ++i)
        cycle(i);
    GuiObjectCount before = CountGuiObjects();
    for (int i = 0; i < 50; ++i)
        cycle(i);
    // Compared as text, so a failure shows the counts before and after.
    EXPECT_EQ(CountGuiObjects().ToString(), before.ToString());
}

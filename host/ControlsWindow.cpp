/*
 * Shows a colour picker, a font list and an icon list in one window and keeps what was chosen when
 * it closes. Create builds the frame, then the labels and controls, and fills the lists; from then
 * on WindowProc steers. Closing copies the selections into members before the controls are
 * destroyed, and WM_DESTROY ends the message loop, after which the caller can still read those
 * members.
 */
#include "ControlsWindow.h"

#include "../framework/win32/CActivationContext.h"
#include "../framework/win32/WindowClass.h"

const wchar_t* const ControlsWindow::kTitle = L"Corvale controls";

namespace {
const int kLabelLeft = 12;
const int kControlLeft = 72;
const int kControlWidth = 200;
const int kRowHeight = 32;
const int kListHeight = 300; // the open list's room below the field
} // namespace

ControlsWindow::~ControlsWindow() {
    DestroyWindow(); // while the controls and their font are still whole
}

bool ControlsWindow::Create(COLORREF color, const CString& fontName) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    // The font has to be made before the first AddLabel, which sends it to its label.
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        m_messageFont.Attach(::CreateFontIndirectW(&metrics.lfMessageFont));

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    // This is the inside of the window, 72 + 200 + 12 = 284 wide and 3 * 32 + 12 = 108 high. The
    // next call adds borders and caption, and the one after puts the outer corner at 120,120.
    RECT frame{0, 0, kControlLeft + kControlWidth + kLabelLeft, 3 * kRowHeight + 12};
    ::AdjustWindowRectEx(&frame, style, FALSE, 0);
    ::OffsetRect(&frame, 120 - frame.left, 120 - frame.top);
    if (!CreateEx(WS_EX_CONTROLPARENT,
                  AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                      ::GetSysColorBrush(COLOR_BTNFACE)),
                  kTitle, style, frame, nullptr, 0))
        return false;

    AddLabel(L"Colour:", 12);
    m_picker.SetColor(color);
    m_picker.Create(RECT{kControlLeft, 10, kControlLeft + 60, 34}, m_hWnd, kColor);

    AddLabel(L"Font:", 12 + kRowHeight);
    // Made as the library makes its windows, so that it is themed like
    // the others; then attached, which fills it, as the Style page does.
    HWND fonts = nullptr;
    {
        // The scope ends right after the creation, the moment at which the context decides which
        // version of the control is made.
        CActivationScope themed(CActivationContext::Library());
        fonts = ::CreateWindowExW(0, L"COMBOBOX", L"",
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL |
                                      CBS_DROPDOWNLIST | CBS_SORT,
                                  kControlLeft, 10 + kRowHeight, kControlWidth, kListHeight, m_hWnd,
                                  reinterpret_cast<HMENU>(kFonts), nullptr, nullptr);
    }
    m_fonts.SubclassWindow(fonts); // fills the list
    m_fonts.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_messageFont.Get()));
    // The search starts at the top and matches beginnings, so a longer name that starts with
    // fontName can be chosen. Without a match the first font is taken.
    if (m_fonts.SelectString(-1, fontName) == CB_ERR)
        m_fonts.SetCurSel(0);

    AddLabel(L"Icon:", 12 + 2 * kRowHeight);
    // An owner-drawn list keeps its texts only with CBS_HASSTRINGS, and KeepChoices reads the
    // icon's name back from them. The height includes the opened list.
    m_icons.CreateEx(0, L"COMBOBOX", L"",
                     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST |
                         CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                     RECT{kControlLeft, 10 + 2 * kRowHeight, kControlLeft + kControlWidth,
                          10 + 2 * kRowHeight + kListHeight},
                     m_hWnd, kIcons);
    m_icons.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_messageFont.Get()));
    m_icons.Fill();
    m_icons.SetCurSel(0);

    ShowWindow(SW_SHOW);
    m_picker.SetFocus();
    return true;
}

void ControlsWindow::AddLabel(const wchar_t* text, int top) {
    HWND label =
        ::CreateWindowExW(0, L"STATIC", text, WS_CHILD | WS_VISIBLE | SS_LEFT, kLabelLeft, top + 3,
                          kControlLeft - kLabelLeft - 4, 16, m_hWnd, nullptr, nullptr, nullptr);
    ::SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(m_messageFont.Get()), FALSE);
}

void ControlsWindow::KeepChoices() {
    m_color = m_picker.GetColor();
    // No selection gives a negative index and so an empty name. Fonts count from 0, but icons from
    // 1, because entry 0 stands for no icon.
    int font = m_fonts.GetCurSel();
    m_fontName = font >= 0 ? m_fonts.GetLBText(font) : CString();
    int icon = m_icons.GetCurSel();
    m_iconName = icon > 0 ? m_icons.GetLBText(icon) : CString(); // "(None)": no icon
}

LRESULT ControlsWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // Escape, which the dialog manager turns into Cancel, closes the
        // window as it closes a dialog.
        if (LOWORD(wParam) == IDCANCEL && lParam == 0) {
            // Going through WM_CLOSE makes Escape keep the choices too. The test of lParam leaves
            // out notifications from controls, which carry their window handle there.
            SendMessage(WM_CLOSE);
            return 0;
        }
        break;
    case WM_CLOSE:
        // This must come first: DestroyWindow takes the controls with it, and their selections are
        // then gone.
        KeepChoices();
        DestroyWindow();
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

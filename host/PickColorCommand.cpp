// corvale-host pick-color [--color #RRGGBB]: a colour picker in a small
// window of its own with its palette already open below it, exactly as a
// click on the picker opens it, so a person can try both. Prints the
// picker's colour after the choice; exits 0 when a colour was accepted, 1
// when the choice was cancelled (or the window closed).
#include "../controls/CColorPicker.h"
#include "../framework/win32/ExtensionModule.h"
#include "../framework/win32/WindowClass.h"
#include "ArgumentValues.h"
#include "HostCommand.h"

namespace {
CString HexColor(COLORREF color) {
    CString text;
    text.Format(u"#%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

// The picker's window: hears how the choice ended.
class PickerFrame : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case CPM_ACCEPTED:
        case CPM_CANCELLED:
            m_accepted = message == CPM_ACCEPTED;
            ::PostQuitMessage(0); // wakes the loop, which may be waiting in GetMessage
            return 0;
        case WM_CLOSE: // closed without a choice: a cancellation
            ::PostQuitMessage(0);
            return 0;
        default:
            return CWnd::WindowProc(message, wParam, lParam);
        }
    }
    bool m_accepted = false;
};
} // namespace

int RunPickColor(HostContext& ctx) {
    CString colorText;
    COLORREF color = 0;
    // Checked by the command table.
    const bool given =
        ctx.TakeOption(u"--color", colorText) && ArgumentValues::ParseColor(colorText, color);

    // The library's manifest gives the picker and the colour dialog their
    // visual style: register it as the host's resource module, as the
    // library registers itself when the host loads it.
    AFX_EXTENSION_MODULE module;
    if (!AfxInitExtensionModule(module, ctx.library.Module()))
        return HostContext::Fail(u"pick-color", u"the library has no module handle");
    CDynLinkLibrary resources(module);

    PickerFrame frame;
    CColorPicker picker;
    if (!frame.CreateEx(0,
                        AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                            ::GetSysColorBrush(COLOR_BTNFACE)),
                        L"Colour picker", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                        RECT{200, 200, 440, 290}, nullptr, 0) ||
        !picker.Create(RECT{20, 16, 180, 36}, frame, 149))
        return HostContext::Fail(u"pick-color", u"cannot create the picker's window");
    if (given)
        picker.SetColor(color);
    ::UpdateWindow(frame);
    picker.SendMessage(BM_CLICK); // opens the palette as a click does

    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    HostContext::PrintLine(u"color: " + HexColor(picker.GetColor()));
    return frame.m_accepted ? 0 : 1;
}

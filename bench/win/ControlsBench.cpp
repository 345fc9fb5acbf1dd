// Speed of the lists under Wine: filling the icon list (637 entries, redraw
// suspended; goal under 50 ms), painting its open list once, and filling the
// font list. Google Benchmark has no Windows build here, so this program
// times the cases itself and prints the median and the fastest run.
//
//   wine build/win/bin/ControlsBench.exe [--runs N]
#include "Measure.h"
#include "controls/CFontCombo.h"
#include "controls/CIconCombo.h"
#include "framework/win32/CClientDC.h"
#include "framework/win32/WindowClass.h"
#include "tests/gui/IconFont.h"

#include <cstdio>

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 50);
    if (!gui::RegisterIconFont())
        std::printf("the icon font is not registered: glyphs fall back\n");

    CWnd window;
    if (!window.CreateEx(0, AfxRegisterWndClass(0, nullptr, ::GetSysColorBrush(COLOR_BTNFACE)),
                         L"Controls benchmark", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                         RECT{100, 100, 400, 200}, nullptr, 0)) {
        std::printf("no window\n");
        return 1;
    }
    CIconCombo icons;
    icons.CreateEx(0, L"COMBOBOX", L"",
                   WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                       CBS_HASSTRINGS,
                   RECT{10, 10, 210, 400}, window, 5065);
    icons.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)));

    bench::Measure("icon list: fill 637 entries", runs, [&] { icons.Fill(); });
    if (icons.GetCount() != 637) {
        std::printf("the icon list holds %d entries\n", icons.GetCount());
        return 1;
    }

    icons.SetCurSel(302);
    icons.ShowDropDown(TRUE);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ::GetComboBoxInfo(icons, &info);
    bench::Measure("icon list: paint the open list once", runs, [&] {
        ::RedrawWindow(info.hwndList, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        ::GdiFlush();
    });
    icons.ShowDropDown(FALSE);

    HWND raw =
        ::CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT,
                          10, 40, 200, 300, window, nullptr, nullptr, nullptr);
    CFontCombo fonts;
    fonts.SubclassWindow(raw);
    CClientDC dc(raw);
    bench::Measure("font list: fill from EnumFontsW", runs, [&] { fonts.Fill(dc); });
    std::printf("font list: %d faces\n", fonts.GetCount());
    fonts.UnsubclassWindow();
    ::DestroyWindow(raw);
    return 0;
}

// Speed of the colour palette under Wine: painting the whole pop-up once
// (off-screen, then one copy) and one hot-place change (two places redrawn).
// Google Benchmark has no Windows build here, so this program times the
// cases itself and prints the median and the fastest run.
//
//   wine build/win/bin/PaletteBench.exe [--runs N]
#include "Measure.h"
#include "controls/CColorPopup.h"
#include "framework/win32/WindowClass.h"

#include <cstdio>

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 200);

    CWnd picker; // stands in for the picker: takes the reports
    if (!picker.CreateEx(0, AfxRegisterWndClass(0, nullptr, ::GetSysColorBrush(COLOR_BTNFACE)),
                         L"Palette benchmark", WS_POPUP | WS_VISIBLE, RECT{100, 100, 220, 122},
                         nullptr, 0)) {
        std::printf("no window\n");
        return 1;
    }
    CColorPopup* popup =
        CColorPopup::Open(POINT{100, 122}, RGB(0xFF, 0x00, 0xFF), picker, u"More Colors...");
    if (!popup) {
        std::printf("no palette\n");
        return 1;
    }
    HWND window = *popup;
    ::UpdateWindow(window);

    bench::Measure("palette: paint once", runs, [&] {
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        ::GdiFlush();
    });

    const RECT first = popup->GetPlaceRect(20);
    const RECT second = popup->GetPlaceRect(21);
    bool onFirst = false;
    // Hot on the second place already: every change moves between the two.
    ::SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(second.left + 4, second.top + 4));
    const int drawnBefore = popup->GetPlacesDrawn();
    int changes = 0;
    bench::Measure("palette: one hot-place change", runs, [&] {
        const RECT& to = onFirst ? second : first;
        onFirst = !onFirst;
        ::SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(to.left + 4, to.top + 4));
        ::GdiFlush();
        ++changes;
    });
    std::printf("places drawn per change: %.2f\n",
                static_cast<double>(popup->GetPlacesDrawn() - drawnBefore) / changes);
    ::SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    return 0;
}

// Opening the properties sheet under Wine on a menu of 1,000 items (100 of
// them with three sub-items), until the General page has its tree: slot 3
// is called, and a thread timer, whose message the sheet's modal loop
// dispatches once the sheet and its first page exist, stops the clock and
// cancels the sheet. Goal: under 0.5 s.
//
//   wine build/win/bin/SheetOpenBench.exe [--runs N]
#include "Measure.h"
#include "core/CVelmoraExtension.h"
#include "resources/resource.h"
#include "tests/common/OwnedExtension.h"

#include <commctrl.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 10);

    Extension e(new CVelmoraExtension);
    e->m_items.RemoveAll();
    for (int i = 0; i < 1000; ++i) {
        CMenuItem& item = e->m_items.AddNew();
        item.m_text.Format(u"Item %d", i);
        item.m_url = u"page.html";
        if (i % 10 == 0)
            for (int k = 0; k < 3; ++k)
                item.m_children.AddNew().m_text = u"Sub-item";
    }

    std::vector<double> times;
    int treeCount = 0;
    for (int run = 0; run <= runs; ++run) { // run 0 warms up
        LARGE_INTEGER start, opened{};
        ::QueryPerformanceCounter(&start);
        bench::WhenSheetOpens(&opened, [&](HWND sheet, HWND page) {
            treeCount = static_cast<int>(TreeView_GetCount(::GetDlgItem(page, IDC_MENU_TREE)));
            ::PostMessageW(sheet, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        e->Properties(nullptr);
        if (run > 0)
            times.push_back(bench::Milliseconds(start, opened));
    }
    bench::Report("sheet: open on 1,000 items", times);
    if (treeCount != 1 + 1000 + 300) {
        std::printf("the tree holds %d items\n", treeCount);
        return 1;
    }
    return 0;
}

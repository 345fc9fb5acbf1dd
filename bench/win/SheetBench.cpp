// The properties sheet under Wine on long menus: opening it until the General
// page has its tree, OK (the page turns the tree back into items, then the
// sheet closes) and Cancel (the sheet closes), on 10,000 and 100,000 items,
// flat (top-level items only) and nested (chains ten levels deep, every
// other chain expanded). A thread timer, whose message the sheet's modal
// loop dispatches once the sheet and its first page exist, stops the open
// clock and presses the button; the close clock stops when slot 3 returns.
// OK less Cancel is the cost of saving the tree; the sheet of ten items
// shows what opening and closing cost whatever the menu.
//
// Goals: per item, each of open and OK within 1.5 times from 10,000 to
// 100,000 items; flat 100,000 opens in under 0.6 s.
//
//   wine build/win/bin/SheetBench.exe [--runs N]
#include "Measure.h"
#include "core/CVelmoraExtension.h"
#include "resources/resource.h"
#include "tests/common/OwnedExtension.h"

#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
// count items: flat, or chains of ten (each item the only child of the one
// above), every other chain shown expanded.
void Fill(CVelmoraExtension& e, int count, bool nested) {
    e.m_items.RemoveAll();
    for (int i = 0; i < count; i += nested ? 10 : 1) {
        CMenuItem* item = &e.m_items.AddNew();
        item->m_text.Format(u"Item %d", i);
        item->m_url = u"page.html";
        for (int depth = 1; nested && depth < 10; ++depth) {
            item->m_expanded = (i / 10) % 2;
            item = &item->m_children.AddNew();
            item->m_text.Format(u"Item %d.%d", i, depth);
        }
    }
}

int CountItems(const CMenuItemArray& items) {
    int n = 0;
    for (int i = 0; i < items.GetSize(); ++i)
        n += 1 + CountItems(items[i].m_children);
    return n;
}
} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 3);
    Extension e(new CVelmoraExtension);
    int failures = 0;
    for (bool nested : {false, true}) {
        for (int count : {10, 10000, 100000}) {
            Fill(*e, count, nested);
            std::vector<double> open, ok, cancel;
            for (int run = 0; run <= runs; ++run) { // run 0 warms up
                for (int button : {IDOK, IDCANCEL}) {
                    int treeCount = 0;
                    LARGE_INTEGER start, opened{}, pressed{}, end;
                    ::QueryPerformanceCounter(&start);
                    bench::WhenSheetOpens(&opened, [&](HWND sheet, HWND page) {
                        treeCount =
                            static_cast<int>(TreeView_GetCount(::GetDlgItem(page, IDC_MENU_TREE)));
                        ::QueryPerformanceCounter(&pressed);
                        ::PostMessageW(sheet, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
                        // The sheet's modal loop sees that the sheet has
                        // closed only when it takes its next message;
                        // without one it would wait for the next timer of
                        // the system's own (about 2 s under Wine).
                        ::PostMessageW(sheet, WM_NULL, 0, 0);
                    });
                    e->Properties(nullptr);
                    ::QueryPerformanceCounter(&end);
                    if (treeCount != 1 + count || CountItems(e->m_items) != count) {
                        std::printf("the tree held %d items, the menu has %d\n", treeCount,
                                    CountItems(e->m_items));
                        ++failures;
                    }
                    if (run == 0)
                        continue;
                    open.push_back(bench::Milliseconds(start, opened));
                    (button == IDOK ? ok : cancel).push_back(bench::Milliseconds(pressed, end));
                }
            }
            const std::string shape = (count < 1000 ? std::to_string(count) + " items "
                                                    : std::to_string(count / 1000) + "k items ") +
                                      (nested ? "nested" : "flat");
            bench::Report(("sheet: open, " + shape).c_str(), open);
            bench::Report(("sheet: OK, " + shape).c_str(), ok);
            bench::Report(("sheet: Cancel, " + shape).c_str(), cancel);
        }
    }
    return failures ? 1 : 0;
}

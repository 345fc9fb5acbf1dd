// Paste on the General page under Wine, for clipboard blocks up to the
// largest a Paste accepts (CMenuBarItem::kMaxItems items), then OK on the
// pasted menu: the time per item stays flat as the block grows, so Paste
// and OK cost time in proportion to the block. Each run opens slot 3; once
// the sheet's modal loop dispatches a thread timer, the clock runs around a
// click on Paste, then around OK until the sheet has closed.
//
//   wine build/win/bin/PasteBench.exe [--runs N]
#include "Measure.h"
#include "core/CVelmoraExtension.h"
#include "editor/MenuClipboard.h"
#include "framework/CMemFile.h"
#include "resources/resource.h"
#include "tests/common/OwnedExtension.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {
// The block of a menu of count items: count / width top-level items, each
// with width - 1 sub-items (width 1: a flat list).
std::vector<BYTE> Block(int count, int width) {
    CMenuBarItemArray bars;
    for (int i = 0; i < count / width; ++i) {
        CMenuBarItem& bar = bars.AddNew();
        bar.m_text.Format(u"Item %d", i);
        bar.m_url = u"page.html";
        for (int k = 1; k < width; ++k)
            bar.m_children.AddNew().m_text.Format(u"Sub-item %d", k);
    }
    CMemFile file;
    WriteMenuPayload(file, bars);
    return file.Bytes();
}

void PutOnClipboard(const std::vector<BYTE>& bytes) {
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(::GlobalLock(block), bytes.data(), bytes.size());
    ::GlobalUnlock(block);
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::SetClipboardData(g_cfMenuData, block);
    ::CloseClipboard();
}
} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 3);
    struct Case {
        const char* name;
        int count;
        int width;
    };
    const Case cases[] = {
        {"flat, 25,000 items", 25000, 1},
        {"flat, 50,000 items", 50000, 1},
        {"flat, 100,000 items", 100000, 1},
        {"2,500 items with 9 sub-items each", 25000, 10},
        {"5,000 items with 9 sub-items each", 50000, 10},
        {"10,000 items with 9 sub-items each", 100000, 10},
        {"1,000 items with 99 sub-items each", 100000, 100},
    };
    bool sound = true;
    for (const Case& c : cases) {
        PutOnClipboard(Block(c.count, c.width));
        std::vector<double> paste, ok;
        for (int run = 0; run <= runs; ++run) { // run 0 warms up
            Extension e(new CVelmoraExtension);
            int treeCount = 0;
            LARGE_INTEGER opened, pasteStart{}, pasteEnd{}, okStart{}, closed;
            bench::WhenSheetOpens(&opened, [&](HWND sheet, HWND page) {
                ::QueryPerformanceCounter(&pasteStart);
                ::SendMessageW(::GetDlgItem(page, IDC_MENU_PASTE), BM_CLICK, 0, 0);
                ::QueryPerformanceCounter(&pasteEnd);
                treeCount = static_cast<int>(TreeView_GetCount(::GetDlgItem(page, IDC_MENU_TREE)));
                ::QueryPerformanceCounter(&okStart);
                ::PostMessageW(sheet, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            });
            e->Properties(nullptr);
            ::QueryPerformanceCounter(&closed);
            if (run > 0) {
                paste.push_back(bench::Milliseconds(pasteStart, pasteEnd));
                ok.push_back(bench::Milliseconds(okStart, closed));
            }
            if (treeCount != 1 + c.count || e->GetURLCount() != c.count) {
                std::printf("%s: the tree holds %d items, the object %d\n", c.name, treeCount,
                            e->GetURLCount());
                sound = false;
            }
        }
        std::printf("%s\n", c.name);
        bench::Report("  Paste", paste);
        bench::Report("  OK", ok);
    }
    return sound ? 0 : 1;
}

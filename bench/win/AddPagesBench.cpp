// The Add Pages dialog under Wine on a site of 1,000 pages (10 folders of
// 100): the time from DoModal until the dialog has filled its tree, next to
// the Select Page dialog filling the same tree without check boxes (the
// plainest dialog that does the same work), the two interleaved run by run;
// and checking one folder of 100 pages, with the folder states and OK that
// follow.
//
//   wine build/win/bin/AddPagesBench.exe [--runs N]
#include "Measure.h"
#include "dialogs/CAddPagesDialog.h"
#include "dialogs/CSelectPageDialog.h"
#include "resources/resource.h"

#include <commctrl.h>

#include <cstdio>
#include <vector>

namespace {
CAddPagesDialog* g_addPages = nullptr;
double g_toggleMs = 0;
unsigned g_count = 0;

bool CancelDialog(HWND window) {
    if (!::GetDlgItem(window, IDOK))
        return false;
    HWND tree = ::GetDlgItem(window, IDC_ADD_PAGES_TREE);
    if (!tree)
        tree = ::GetDlgItem(window, IDC_SELECT_PAGE_TREE);
    g_count = tree ? static_cast<unsigned>(TreeView_GetCount(tree)) : 0;
    if (g_addPages && tree) {
        HTREEITEM folder = TreeView_GetChild(tree, TreeView_GetRoot(tree));
        LARGE_INTEGER start, end;
        ::QueryPerformanceCounter(&start);
        g_addPages->Toggle(folder);
        ::QueryPerformanceCounter(&end);
        g_toggleMs = bench::Milliseconds(start, end);
    }
    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return true;
}

double OpenOnce(CSiteTreeDialog& dialog) {
    LARGE_INTEGER start, opened{};
    ::QueryPerformanceCounter(&start);
    bench::WhenOpen(&opened, &CancelDialog);
    dialog.DoModal();
    return bench::Milliseconds(start, opened);
}
} // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv, 10);
    CString text = u"<site>";
    for (int f = 0; f < 10; ++f) {
        CString folder;
        folder.Format(u"<folder name=\"Folder %d\">", f);
        text += folder;
        for (int p = 0; p < 100; ++p) {
            CString page;
            page.Format(u"<page name=\"Page %d-%d\" url=\"./f%d/p%d.html\"/>", f, p, f, p);
            text += page;
        }
        text += u"</folder>";
    }
    text += u"</site>";
    CXmlDocument site;
    site.Parse(text);

    std::vector<double> addPages, selectPage, toggles;
    for (int run = 0; run <= runs; ++run) { // run 0 warms up
        CAddPagesDialog add;
        add.m_document = &site;
        g_addPages = &add;
        const double addMs = OpenOnce(add);
        g_addPages = nullptr;
        if (g_count != 1 + 10 + 1000) {
            std::printf("the Add Pages tree holds %u items\n", g_count);
            return 1;
        }
        CSelectPageDialog select;
        select.m_document = &site;
        const double selectMs = OpenOnce(select);
        if (run > 0) {
            addPages.push_back(addMs);
            selectPage.push_back(selectMs);
            toggles.push_back(g_toggleMs);
        }
    }
    bench::Report("add pages: open on 1,000 pages", addPages);
    bench::Report("select page: open on the same site", selectPage);
    bench::Report("add pages: check a folder of 100 pages", toggles);
    return 0;
}

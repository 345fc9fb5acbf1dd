// The Select Page dialog, run for real and driven by messages to its tree
// and buttons.
#include "DialogDriver.h"
#include "GuiObjectCount.h"
#include "WindowCapture.h"
#include "dialogs/CSelectPageDialog.h"
#include "framework/win32/CWinApp.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <vector>

using namespace gui;

namespace {
// Child 0 of the root is the folder, holding one page, and child 1 is the page "Home". The
// bookmark gets no item. Tests address these items by position, so changing the order breaks them.
const char16_t* kSite =
    u"<site><folder name=\"Products\"><page name=\"Item\" url=\"./item.html\"/></folder>"
    u"<page name=\"Home\" url=\"./index.html\" current_page=\"true\"><bookmark name=\"top\"/>"
    u"</page></site>";

// Plays two parts: the default that a read returns when the value does not exist, and the text
// that makes SetLastExpanded delete it. An empty stored value therefore stays distinct from none.
const char16_t* kMissing = u"<missing>";

// "LastExpanded" of section "Settings" in this program's profile (the test
// program exports no identity, so the fallback names apply).
CString LastExpanded() {
    return AfxGetApp()->GetProfileString(u"Settings", u"LastExpanded", kMissing);
}

// The value lives in the user's registry and outlasts a test, so a test that depends on it sets it
// before opening a dialog. The result of deleting is ignored, since the value may already be gone;
// a failed write is an assertion failure.
void SetLastExpanded(const CString& text) {
    if (text == kMissing)
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER,
                             AfxGetApp()->GetSectionKeyPath(u"Settings").GetWide(),
                             L"LastExpanded");
    else
        ASSERT_TRUE(AfxGetApp()->WriteProfileString(u"Settings", u"LastExpanded", text));
}

// Reads the tree back from the test's driving thread.
struct Tree {
    // Borrowed from the dialog, and of use only while that window exists.
    HWND hwnd;

    HTREEITEM Root() const { return TreeView_GetRoot(hwnd); }
    // Counts from zero and gives null when the item has too few children.
    HTREEITEM Child(HTREEITEM item, int n = 0) const {
        HTREEITEM child = TreeView_GetChild(hwnd, item);
        while (child && n-- > 0)
            child = TreeView_GetNextSibling(hwnd, child);
        return child;
    }
    // Direct children only, in the order shown.
    std::vector<HTREEITEM> Children(HTREEITEM item) const {
        std::vector<HTREEITEM> all;
        for (HTREEITEM c = TreeView_GetChild(hwnd, item); c; c = TreeView_GetNextSibling(hwnd, c))
            all.push_back(c);
        return all;
    }
    // The result's text pointer refers to the caller's buffer, which must hold 256 characters, or
    // to one scratch buffer shared by every call that passes none. Such text lasts only until the
    // next call; the image, state and parameter fields are copies.
    TVITEMW Get(HTREEITEM item, wchar_t* text = nullptr) const {
        static wchar_t scratch[256];
        TVITEMW tv{};
        tv.mask =
            TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE | TVIF_HANDLE;
        tv.hItem = item;
        tv.stateMask = 0xFFFF;
        tv.pszText = text ? text : scratch;
        tv.cchTextMax = 256;
        TreeView_GetItem(hwnd, &tv);
        return tv;
    }
    // Uses its own buffer, so the text does not depend on the shared scratch.
    CString Text(HTREEITEM item) const {
        wchar_t text[256] = {};
        Get(item, text);
        return CString::FromWide(text);
    }
    // Each folder or page item carries a pointer to its element in the document. The root item
    // carries zero, so this gives null for it. The element is not owned by the tree and can still
    // be compared after the dialog has closed.
    CXmlNode* Element(HTREEITEM item) const {
        return reinterpret_cast<CXmlNode*>(Get(item).lParam);
    }
    bool Expanded(HTREEITEM item) const {
        return (TreeView_GetItemState(hwnd, item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    }
    HTREEITEM Selected() const { return TreeView_GetSelection(hwnd); }
    // Returns after the dialog has handled the selection change, so the OK button's state can be
    // checked straight away.
    void Select(HTREEITEM item) const { TreeView_SelectItem(hwnd, item); }
    // TRUE asks for the text part alone, without image or buttons. The item must not be hidden in
    // a collapsed parent, or the tree gives no rectangle.
    RECT Label(HTREEITEM item) const {
        RECT r{};
        TreeView_GetItemRect(hwnd, item, &r, TRUE);
        return r;
    }
    // A user's click on the item's plus or minus button.
    void ClickButton(HTREEITEM item) const {
        RECT r = Label(item);
        // Goes one indent and 8 pixels left from the text. With the text starting at 60 and an
        // indent of 19, the click lands at x = 33.
        int x = r.left - TreeView_GetIndent(hwnd) - 8; // the button sits left of the image
        LPARAM at = MAKELPARAM(x, (r.top + r.bottom) / 2);
        ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(hwnd, WM_LBUTTONUP, 0, at);
    }
    // Sends only the double-click message, without the first press that would select the item, so
    // tests select it beforehand. The dialog may close later than this returns; callers settle or
    // wait before looking at the window.
    void DoubleClick(HTREEITEM item) const {
        RECT r = Label(item);
        ::SendMessageW(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON,
                       MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }
};

Tree TreeOf(HWND dialog) {
    return Tree{Item(dialog, IDC_SELECT_PAGE_TREE)};
}

bool OkEnabled(HWND dialog) {
    return ::IsWindowEnabled(Item(dialog, IDOK)) != FALSE;
}

// Lets the dialog's thread work through what was posted to it.
void Settle(HWND dialog) {
    // Sent messages overtake posted ones, so a single WM_NULL could be answered while posted work
    // is still queued. The pause lets the queue drain, and the second WM_NULL waits for whatever
    // is then being handled. Each wait is capped at two seconds.
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored);
    ::Sleep(50);
    ::SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored);
}

// Runs the modal dialog with a script that gets its window and tree, and returns the result of
// DoModal. A script may return with the dialog still open; the test without folders or pages does
// so and still gets IDCANCEL.
INT_PTR RunDialog(CSelectPageDialog& dialog, const std::function<void(HWND, const Tree&)>& script) {
    return RunModal([&] { return dialog.DoModal(); },
                    [&](HWND window) { script(window, TreeOf(window)); });
}
} // namespace

TEST(SelectPageDialog, ShowsTheFoldersAndPagesUnderWebSite) {
    SetLastExpanded(kMissing);
    CXmlDocument doc;
    // Mixed-case element names must count as folders and pages. Bookmarks and other elements get
    // no item, and a page below such an element is hidden with it instead of moving up a level.
    doc.Parse(u"<site><FOLDER name=\"Products\"><Page name=\"Item\" url=\"./item.html\"/>"
              u"<bookmark name=\"b1\"/></FOLDER>"
              u"<page name=\"Home\" url=\"./index.html\"><bookmark name=\"top\"/>"
              u"<page name=\"Nested\" url=\"./nested.html\"/></page>"
              u"<other name=\"Hidden\"><page name=\"Below hidden\"/></other>"
              u"<page url=\"./nameless.html\"/></site>");
    CSelectPageDialog dialog;
    dialog.m_document = &doc;
    INT_PTR result = RunDialog(dialog, [&](HWND window, const Tree& tree) {
        HTREEITEM root = tree.Root();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(TreeView_GetNextSibling(tree.hwnd, root), nullptr) << "one item at the top";
        EXPECT_EQ(tree.Text(root), u"Web Site");
        TVITEMW rootItem = tree.Get(root);
        // The image list is indexed by kind: 0 for the root, 1 for a page, 2 for a folder.
        EXPECT_EQ(rootItem.iImage, 0);
        EXPECT_EQ(rootItem.iSelectedImage, 0);
        EXPECT_EQ(rootItem.lParam, 0);
        EXPECT_TRUE(tree.Expanded(root));

        struct Expect {
            HTREEITEM item;
            const char16_t* text;
            int image;
            const char16_t* url;
            // Counts shown children only: "Home" holds a bookmark and a page, so it expects 1.
            size_t children;
        };
        std::vector<HTREEITEM> top = tree.Children(root);
        // The folder, "Home" and the page without a name. The sizes are asserted before the
        // vectors are indexed below.
        ASSERT_EQ(top.size(), 3u);
        std::vector<HTREEITEM> inFolder = tree.Children(top[0]);
        std::vector<HTREEITEM> inHome = tree.Children(top[1]);
        ASSERT_EQ(inFolder.size(), 1u);
        ASSERT_EQ(inHome.size(), 1u);
        const Expect expected[] = {
            {top[0], u"Products", 2, u"", 1},
            {inFolder[0], u"Item", 1, u"./item.html", 0},
            {top[1], u"Home", 1, u"./index.html", 1},
            {inHome[0], u"Nested", 1, u"./nested.html", 0},
            {top[2], u"", 1, u"./nameless.html", 0},
        };
        for (const Expect& e : expected) {
            TVITEMW item = tree.Get(e.item);
            EXPECT_EQ(tree.Text(e.item), e.text);
            EXPECT_EQ(item.iImage, e.image) << CString(e.text).ToUtf8();
            // The same image in both states keeps an icon from changing when its item is selected.
            EXPECT_EQ(item.iSelectedImage, e.image) << CString(e.text).ToUtf8();
            CXmlNode* element = tree.Element(e.item);
            ASSERT_NE(element, nullptr);
            // Reading the url through the item's pointer shows that the item is tied to the right
            // element, not merely labelled like it.
            EXPECT_EQ(CXmlDocument::GetAttribute(element, u"url"), e.url);
            EXPECT_EQ(tree.Children(e.item).size(), e.children);
        }
        SaveWindowPng(window, "select-page-opened");
        Click(window, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    // Names of the shown elements and their siblings read lower case now.
    CXmlNode* folder = doc.GetFirstChild(&doc.m_root);
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->m_name, u"folder");
    EXPECT_EQ(doc.GetFirstChild(folder)->m_name, u"page");
    EXPECT_EQ(LastExpanded(), kMissing) << "opening the root is not remembered";
}

TEST(SelectPageDialog, TemplateHasItsControlsStylesAndPositions) {
    CXmlDocument doc;
    doc.Parse(kSite);
    CSelectPageDialog dialog;
    dialog.m_document = &doc;
    RunDialog(dialog, [&](HWND window, const Tree& tree) {
        EXPECT_EQ(TextOf(window), u"Select Page");
        const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE));
        // Compared with the whole mask because WS_CAPTION consists of two bits; a test for
        // non-zero would pass with only one of them set.
        for (DWORD bit : {DWORD(WS_CAPTION), DWORD(WS_SYSMENU), DWORD(WS_THICKFRAME),
                          DWORD(WS_MAXIMIZEBOX), DWORD(WS_CLIPCHILDREN)})
            EXPECT_EQ(style & bit, bit) << std::hex << bit;
        EXPECT_EQ(style & WS_MINIMIZEBOX, 0u);

        RECT client{};
        ::GetClientRect(window, &client);
        // Sizes are given in dialog units and converted for this window, so the expected pixels
        // follow the dialog's font.
        RECT size = DialogUnits(window, 0, 0, 300, 254);
        EXPECT_EQ(client.right, size.right);
        EXPECT_EQ(client.bottom, size.bottom);

        struct Control {
            int id;
            const wchar_t* cls;
            const char16_t* text;
            // Holds x, y, width and height, not four edges. OK starts at 187 and is 50 wide, so it
            // ends at 237, 5 units before Cancel at 242. Cancel and the tree both end at 292.
            RECT units;
        };
        const Control controls[] = {
            {IDC_SELECT_PAGE_TREE, L"SysTreeView32", u"", {7, 8, 285, 221}},
            {IDOK, L"Button", u"OK", {187, 234, 50, 14}},
            {IDCANCEL, L"Button", u"Cancel", {242, 234, 50, 14}},
        };
        for (const Control& c : controls) {
            HWND control = Item(window, c.id);
            ASSERT_NE(control, nullptr) << c.id;
            wchar_t cls[64] = {};
            ::GetClassNameW(control, cls, 64);
            EXPECT_STREQ(cls, c.cls);
            EXPECT_EQ(TextOf(control), c.text);
            RECT expected =
                DialogUnits(window, c.units.left, c.units.top, c.units.right, c.units.bottom);
            EXPECT_EQ(Describe(RectInParent(control)), Describe(expected)) << c.id;
        }
        // The tree control may turn its border style into a client edge.
        const DWORD treeStyle = static_cast<DWORD>(::GetWindowLongPtrW(tree.hwnd, GWL_STYLE));
        const DWORD treeExStyle = static_cast<DWORD>(::GetWindowLongPtrW(tree.hwnd, GWL_EXSTYLE));
        const DWORD treeBits = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS |
                               WS_TABSTOP | WS_CHILD | WS_VISIBLE;
        // Only the border bit is masked out. The rest must match exactly, so an added style fails
        // as surely as a missing one.
        EXPECT_EQ(treeStyle & ~DWORD(WS_BORDER), treeBits) << std::hex << treeStyle;
        EXPECT_TRUE((treeStyle & WS_BORDER) || (treeExStyle & WS_EX_CLIENTEDGE))
            << std::hex << treeStyle << " " << treeExStyle;
        // OK must be the default button for Enter to confirm the dialog.
        EXPECT_EQ(::SendMessageW(Item(window, IDOK), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON,
                  DLGC_DEFPUSHBUTTON);

        // The grip, and the title-bar icon in both sizes.
        HWND grip = Item(window, CResizableDialog::kGripId);
        ASSERT_NE(grip, nullptr);
        RECT g = RectInParent(grip);
        EXPECT_EQ(g.right, client.right);
        EXPECT_EQ(g.bottom, client.bottom);
        HICON big = reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, ICON_BIG, 0));
        HICON small = reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
        EXPECT_NE(big, nullptr);
        // One icon serves both sizes. It is the handle that m_dialogIcon holds, so that member has
        // to keep it alive while the window shows it.
        EXPECT_EQ(big, small);
        EXPECT_EQ(big, dialog.m_dialogIcon.GetSafeHandle());

        HIMAGELIST images = TreeView_GetImageList(tree.hwnd, TVSIL_NORMAL);
        // One image for each of the indexes 0 to 2 that the items use.
        EXPECT_EQ(ImageList_GetImageCount(images), 3);
        int cx = 0, cy = 0;
        ImageList_GetIconSize(images, &cx, &cy);
        EXPECT_EQ(cx, 16);
        EXPECT_EQ(cy, 16);
    });
}

TEST(SelectPageDialog, OpensOnTheNamedPageOrTheFolderExpandedLast) {
    CXmlDocument doc;
    doc.Parse(u"<site><folder name=\"Products\"><page name=\"Same\" url=\"1\"/></folder>"
              u"<folder name=\"Other\"><page name=\"x\"/></folder>"
              u"<page name=\"Home\" url=\"./index.html\"/><page name=\"Same\" url=\"2\"/></site>");
    // One opening of the dialog: the page name asked for, the remembered folder, and what must be
    // selected, open and enabled as a result.
    struct Case {
        const char16_t* pageName;
        const char16_t* lastExpanded;
        const char16_t* selectedUrl; // of the element selected; null: none but the root
        const char16_t* expanded;    // the folder expanded, or null
        bool okEnabled;
    };
    // A page name takes precedence: "HOME" selects the page and leaves the remembered "Other"
    // closed. The remembered folder counts only when the name is empty or the prompt text, and it
    // is matched without case, so "other" opens "Other". A name that is not found does not fall
    // back to it. OK is off only where a folder ends up selected.
    const Case cases[] = {
        {u"home", kMissing, u"./index.html", nullptr, true},
        {u"HOME", u"Other", u"./index.html", nullptr, true},
        {u"Same", kMissing, u"1", u"Products", true}, // the first in pre-order; parent opened
        {u"products", kMissing, u"", nullptr, false}, // a folder: selected, not opened, OK off
        {CSelectPageDialog::kPrompt, u"Products", nullptr, u"Products", true},
        {u"", u"other", nullptr, u"Other", true},
        {u"nowhere", u"Products", nullptr, nullptr, true}, // not found: nothing else
        {CSelectPageDialog::kPrompt, u"gone", nullptr, nullptr, true},
        {u"", u"", nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.pageName).ToUtf8() + " / " + CString(c.lastExpanded).ToUtf8());
        // Written before the dialog opens, because that is when the value is read.
        SetLastExpanded(c.lastExpanded);
        CSelectPageDialog dialog;
        dialog.m_document = &doc;
        dialog.m_pageName = c.pageName;
        RunDialog(dialog, [&](HWND window, const Tree& tree) {
            HTREEITEM selected = tree.Selected();
            // An empty url differs from null here: the folder "Products" has no url attribute and
            // reads as empty, yet it must be selected.
            if (c.selectedUrl) {
                ASSERT_NE(selected, nullptr);
                ASSERT_NE(selected, tree.Root());
                EXPECT_EQ(CXmlDocument::GetAttribute(tree.Element(selected), u"url"),
                          c.selectedUrl);
            } else {
                // The tree itself may take its first item when it gets the focus.
                EXPECT_TRUE(!selected || selected == tree.Root());
            }
            for (HTREEITEM folder : {tree.Child(tree.Root(), 0), tree.Child(tree.Root(), 1)}) {
                // The null check comes first, so cases that expect no open folder never compare
                // with a null string. The site has exactly two folders, the root's first two
                // children.
                bool wanted = c.expanded && tree.Text(folder) == c.expanded;
                EXPECT_EQ(tree.Expanded(folder), wanted) << tree.Text(folder).ToUtf8();
                if (wanted) { // scrolled into view: the tree gives it a rectangle
                    RECT r{};
                    EXPECT_TRUE(TreeView_GetItemRect(tree.hwnd, folder, &r, TRUE));
                }
            }
            EXPECT_EQ(OkEnabled(window), c.okEnabled);
        });
    }
}

TEST(SelectPageDialog, OkIsEnabledForPagesOnly) {
    CXmlDocument doc;
    doc.Parse(kSite);
    CSelectPageDialog dialog;
    dialog.m_document = &doc;
    RunDialog(dialog, [&](HWND window, const Tree& tree) {
        HTREEITEM folder = tree.Child(tree.Root(), 0);
        HTREEITEM home = tree.Child(tree.Root(), 1);
        tree.Select(folder);
        EXPECT_FALSE(OkEnabled(window));
        // The root is selected once after a folder and once after a page. OK is off the first time
        // and on the second, which shows that the root does not set it either way.
        tree.Select(tree.Root());
        EXPECT_FALSE(OkEnabled(window)) << "the root leaves OK as it was";
        tree.Select(home);
        EXPECT_TRUE(OkEnabled(window));
        tree.Select(tree.Root());
        EXPECT_TRUE(OkEnabled(window));
        SaveWindowPng(window, "select-page-root-selected");
    });
}

TEST(SelectPageDialog, ConfirmingAFolderOrNothingKeepsItOpen) {
    CXmlDocument doc;
    doc.Parse(kSite);
    CSelectPageDialog dialog;
    dialog.m_document = &doc;
    CXmlNode* folderElement = nullptr;
    INT_PTR result = RunDialog(dialog, [&](HWND window, const Tree& tree) {
        HTREEITEM folder = tree.Child(tree.Root(), 0);
        tree.Select(tree.Root());
        // Posted, so it waits in the dialog's queue and needs the Settle below; checking the
        // window at once could pass before the command was handled.
        PostCommand(window, IDOK); // Enter or OK with the root selected
        Settle(window);
        EXPECT_TRUE(::IsWindow(window));

        tree.Select(folder);
        // Taken while the tree exists, for the comparison after the dialog has closed.
        folderElement = tree.Element(folder);
        // Confirms the folder by command and by the Enter key in one go; neither may close the
        // dialog.
        PostCommand(window, IDOK);
        ::PostMessageW(tree.hwnd, WM_KEYDOWN, VK_RETURN, 0);
        ::PostMessageW(tree.hwnd, WM_KEYUP, VK_RETURN, 0);
        Settle(window);
        EXPECT_TRUE(::IsWindow(window));

        // The folder may be open or closed by now, so the check below asks only for a change of
        // state.
        bool wasExpanded = tree.Expanded(folder);
        tree.DoubleClick(folder);
        Settle(window);
        EXPECT_TRUE(::IsWindow(window));
        EXPECT_NE(tree.Expanded(folder), wasExpanded) << "the tree still opens or closes it";
        SaveWindowPng(window, "select-page-folder-selected");
        Click(window, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    // The member keeps the folder although the result is IDCANCEL. Callers must therefore test the
    // result of DoModal and not rely on m_selected being null.
    EXPECT_EQ(dialog.m_selected, folderElement) << "confirming a folder takes it, then refuses";
}

TEST(SelectPageDialog, APageEndsTheDialogByOkEnterOrDoubleClick) {
    enum How { kOkButton, kEnter, kDoubleClick };
    // Each way of confirming gets a fresh document and dialog, so no selection carries over from
    // the round before.
    for (How how : {kOkButton, kEnter, kDoubleClick}) {
        SCOPED_TRACE(how);
        CXmlDocument doc;
        doc.Parse(kSite);
        CSelectPageDialog dialog;
        dialog.m_document = &doc;
        CXmlNode* item = nullptr;
        INT_PTR result = RunDialog(dialog, [&](HWND window, const Tree& tree) {
            HTREEITEM folder = tree.Child(tree.Root(), 0);
            // Selecting a page inside a closed folder makes the tree open the folder. The double
            // click below relies on this, since a hidden item has no rectangle to aim at.
            tree.Select(tree.Child(folder, 0));
            item = tree.Element(tree.Child(folder, 0));
            switch (how) {
            case kOkButton:
                Click(window, IDOK);
                break;
            // Posted so that the key passes through the dialog's message loop, where Enter can be
            // turned into a command. A sent key would go straight to the tree.
            case kEnter:
                ::PostMessageW(tree.hwnd, WM_KEYDOWN, VK_RETURN, 0);
                break;
            case kDoubleClick:
                tree.DoubleClick(tree.Child(folder, 0));
                break;
            }
            // Waits for the window to go before the script returns, so the result comes from this
            // confirmation.
            EXPECT_TRUE(WaitUntilGone(window));
        });
        EXPECT_EQ(result, IDOK);
        // The element belongs to the document, which outlives the dialog, so its attributes can
        // still be read here.
        ASSERT_NE(dialog.m_selected, nullptr);
        EXPECT_EQ(dialog.m_selected, item);
        EXPECT_EQ(CXmlDocument::GetAttribute(dialog.m_selected, u"name"), u"Item");
        EXPECT_EQ(CXmlDocument::GetAttribute(dialog.m_selected, u"url"), u"./item.html");
    }
}

TEST(SelectPageDialog, CancelEndsWithoutAChoice) {
    CXmlDocument doc;
    doc.Parse(kSite);
    CSelectPageDialog dialog;
    dialog.m_document = &doc;
    // "Home" is selected on opening, yet m_selected stays null below: selecting alone sets
    // nothing, only confirming does.
    dialog.m_pageName = u"Home";
    INT_PTR result = RunDialog(dialog, [&](HWND window, const Tree&) { Click(window, IDCANCEL); });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dialog.m_selected, nullptr);
}

TEST(SelectPageDialog, RemembersTheItemExpandedLast) {
    // Starts with no stored value, so the first check can tell "nothing written" from a value left
    // by an earlier run.
    SetLastExpanded(kMissing);
    CXmlDocument doc;
    doc.Parse(u"<site><folder name=\"Products\"><page name=\"Item\"/></folder>"
              u"<folder name=\"Other\"><page name=\"x\"/></folder>"
              u"<folder name=\"Third\"><page name=\"y\"/></folder></site>");
    CSelectPageDialog dialog;
    dialog.m_document = &doc;
    RunDialog(dialog, [&](HWND window, const Tree& tree) {
        EXPECT_EQ(LastExpanded(), kMissing) << "the root's opening is not remembered";
        HTREEITEM products = tree.Child(tree.Root(), 0);
        HTREEITEM other = tree.Child(tree.Root(), 1);
        HTREEITEM third = tree.Child(tree.Root(), 2);
        tree.ClickButton(products);
        // Makes sure the click really hit the button before the stored value is judged.
        ASSERT_TRUE(tree.Expanded(products));
        EXPECT_EQ(LastExpanded(), u"Products");
        tree.ClickButton(products); // collapsing writes nothing
        ASSERT_FALSE(tree.Expanded(products));
        // Opening by message is remembered just like a click, and the new name replaces the old
        // one.
        TreeView_Expand(tree.hwnd, other, TVE_EXPAND);
        EXPECT_EQ(LastExpanded(), u"Other");
        tree.ClickButton(tree.Root()); // closing and opening the root writes nothing
        tree.ClickButton(tree.Root());
        EXPECT_EQ(LastExpanded(), u"Other");
        // The tree reports the expansion of the selected item with the
        // selected flag as well: not the expanded flag alone.
        tree.Select(third);
        ::SendMessageW(tree.hwnd, WM_KEYDOWN, VK_RIGHT, 0);
        // The expansion has to be real, or the unchanged "Other" below would prove nothing.
        ASSERT_TRUE(tree.Expanded(third));
        EXPECT_EQ(LastExpanded(), u"Other");
        SaveWindowPng(window, "select-page-expanded");
    });
    // The next opening without a page name reopens it.
    CSelectPageDialog again;
    again.m_document = &doc;
    RunDialog(again, [&](HWND, const Tree& tree) {
        // "Other" was stored last, so it alone of the first two folders opens; "Products" was
        // overwritten.
        EXPECT_FALSE(tree.Expanded(tree.Child(tree.Root(), 0)));
        EXPECT_TRUE(tree.Expanded(tree.Child(tree.Root(), 1)));
    });
}

TEST(SelectPageDialog, WithoutFoldersOrPagesOnlyTheRootShowsAndOkNeverEnds) {
    CXmlDocument doc;
    doc.Parse(u"<site><bookmark name=\"a\"/><other/></site>");
    // The cast gives both list entries one type, which the loop needs to deduce its list. The
    // dialog must treat a null document like a site with nothing to show.
    for (CXmlDocument* document : {&doc, static_cast<CXmlDocument*>(nullptr)}) {
        CSelectPageDialog dialog;
        dialog.m_document = document;
        INT_PTR result = RunDialog(dialog, [&](HWND window, const Tree& tree) {
            EXPECT_EQ(TreeView_GetCount(tree.hwnd), 1u);
            tree.Select(tree.Root());
            // With the root selected, neither OK nor a double click may end the dialog or set
            // m_selected.
            Click(window, IDOK);
            tree.DoubleClick(tree.Root());
            Settle(window);
            EXPECT_TRUE(::IsWindow(window));
        });
        // The script never closes the dialog, so this result comes from the dialog being ended
        // after the script returned.
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(dialog.m_selected, nullptr);
    }
}

// Pages p1, p2, ... each inside the one before.
CString NestedPages(int depth) {
    // No tag is closed, so the tests rely on the parser nesting each page in the one still open. A
    // depth of 2 gives a site tag, then p1, then p2; a depth of 0 gives the site tag alone.
    CString text = u"<site>";
    for (int i = 1; i <= depth; ++i) {
        CString tag;
        tag.Format(u"<page name=\"p%d\">", i);
        text += tag;
    }
    return text;
}

TEST(SelectPageDialog, ADeeplyNestedSiteShowsAThousandLevels) {
    // 100,000 levels: the tree shows levels 1 to 1000, opens on the deepest
    // shown page, and confirming and closing take moments, not minutes; a
    // page below the shown levels is not found. The dialog used to die of a
    // stack overflow when it closed (from about 20,000 levels).
    struct Case {
        int depth;
        const char16_t* page;
        UINT items;             // with "Web Site"
        const char16_t* chosen; // null: nothing selected, OK leaves it open
    };
    // The item count is the smaller of depth and 1000, plus the root: 999 gives 1000, and both
    // 3000 and 100000 give 1001. p1000 is the last page that can be found and p1001 the first that
    // cannot.
    const Case cases[] = {
        {999, u"P999", 1000, u"p999"},
        {3000, u"P1000", 1001, u"p1000"},
        {100000, u"p1000", 1001, u"p1000"},
        {100000, u"p1001", 1001, nullptr},
    };
    for (const Case& c : cases) {
        CXmlDocument doc;
        doc.Parse(NestedPages(c.depth));
        CSelectPageDialog dialog;
        dialog.m_document = &doc;
        dialog.m_pageName = c.page;
        INT_PTR result = RunDialog(dialog, [&](HWND window, const Tree& tree) {
            EXPECT_EQ(TreeView_GetCount(tree.hwnd), c.items) << c.depth;
            HTREEITEM selected = tree.Selected();
            if (!c.chosen) {
                // Nothing, or the root item the control selects on focus.
                EXPECT_TRUE(!selected || selected == tree.Root()) << tree.Text(selected).ToUtf8();
                // OK must leave the dialog open here, so the script cancels it explicitly, which
                // gives the IDCANCEL expected below.
                Click(window, IDOK);
                EXPECT_TRUE(::IsWindow(window));
                Click(window, IDCANCEL);
                return;
            }
            ASSERT_NE(selected, nullptr);
            EXPECT_EQ(tree.Text(selected), c.chosen);
            EXPECT_TRUE(OkEnabled(window));
            // The other case of this depth has already returned above, so the picture is taken
            // once.
            if (c.depth == 100000)
                SaveWindowPng(window, "select-page-100000-levels");
            Click(window, IDOK);
        });
        EXPECT_EQ(result, c.chosen ? IDOK : IDCANCEL) << c.depth << " " << CString(c.page).ToUtf8();
        if (c.chosen) {
            ASSERT_NE(dialog.m_selected, nullptr);
            EXPECT_EQ(CXmlDocument::GetAttribute(dialog.m_selected, u"name"), c.chosen);
        }
    }
}

TEST(SelectPageDialog, ResizingMovesTheButtonsAndStretchesTheTree) {
    CXmlDocument doc;
    doc.Parse(kSite);
    CSelectPageDialog dialog;
    dialog.m_document = &doc;
    RunDialog(dialog, [&](HWND window, const Tree& tree) {
        const int ids[] = {IDC_SELECT_PAGE_TREE, IDOK, IDCANCEL, CResizableDialog::kGripId};
        std::vector<RECT> before;
        // Kept in the order of ids: entry 0 is the tree, which stretches, and the others only
        // move.
        for (int id : ids)
            before.push_back(RectInParent(Item(window, id)));
        RECT outer{};
        ::GetWindowRect(window, &outer);
        const int width = outer.right - outer.left;
        const int height = outer.bottom - outer.top;

        MINMAXINFO limits{};
        ::SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        // The size at opening is also the smallest that a user can drag the window to.
        EXPECT_EQ(limits.ptMinTrackSize.x, width);
        EXPECT_EQ(limits.ptMinTrackSize.y, height);

        // Sizing it smaller than it opened is refused by the minimum size.
        ::SetWindowPos(window, nullptr, 0, 0, width - 40, height - 30,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::GetWindowRect(window, &outer);
        // The window asked to be 40 by 30 pixels smaller keeps its opening size.
        EXPECT_EQ(outer.right - outer.left, width);
        EXPECT_EQ(outer.bottom - outer.top, height);

        // Both steps are measured from the opening size, not from each other: width + 100 first,
        // then width - 40. The shrinking step passes SWP_NOSENDCHANGING, which suppresses the
        // message where the minimum size would be enforced.
        struct Step {
            int dx;
            int dy;
        };
        // Larger, then smaller than it opened: a caller that sizes the window
        // in code, past the size checks, gets the layout for it too.
        for (Step step : {Step{100, 50}, Step{-40, -30}}) {
            ::SetWindowPos(window, nullptr, 0, 0, width + step.dx, height + step.dy,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                               (step.dx < 0 ? SWP_NOSENDCHANGING : 0));
            RECT t = RectInParent(tree.hwnd);
            // The top left corner stays and the other two edges take the whole change, so a right
            // edge at 500 goes to 600 in the first step.
            EXPECT_EQ(Describe(t),
                      Describe(RECT{before[0].left, before[0].top, before[0].right + step.dx,
                                    before[0].bottom + step.dy}));
            // Starts at 1 to skip the tree. The buttons and the grip keep their size and shift by
            // the full step.
            for (size_t i = 1; i < before.size(); ++i) {
                RECT r = RectInParent(Item(window, ids[i]));
                EXPECT_EQ(Describe(r),
                          Describe(RECT{before[i].left + step.dx, before[i].top + step.dy,
                                        before[i].right + step.dx, before[i].bottom + step.dy}))
                    << ids[i];
            }
            RECT client{};
            ::GetClientRect(window, &client);
            RECT grip = RectInParent(Item(window, CResizableDialog::kGripId));
            EXPECT_EQ(grip.right, client.right);
            EXPECT_EQ(grip.bottom, client.bottom);
            if (step.dx > 0)
                SaveWindowPng(window, "select-page-resized");
        }
    });
}

TEST(SelectPageDialog, MaximizingHidesTheGripAndMinimizingChangesNoControl) {
    CXmlDocument doc;
    doc.Parse(kSite);
    CSelectPageDialog dialog;
    dialog.m_document = &doc;
    RunDialog(dialog, [&](HWND window, const Tree& tree) {
        HWND grip = Item(window, CResizableDialog::kGripId);
        RECT okBefore = RectInParent(Item(window, IDOK));
        RECT treeBefore = RectInParent(tree.hwnd);
        RECT clientBefore{};
        ::GetClientRect(window, &clientBefore);

        ::ShowWindow(window, SW_MAXIMIZE);
        // The size change is handled on the dialog's own thread, so the layout is read only after
        // that thread has settled.
        Settle(window);
        EXPECT_FALSE(::IsWindowVisible(grip));
        RECT client{};
        ::GetClientRect(window, &client);
        // If maximizing did not widen the client area, the differences compared below could all be
        // zero and would show nothing.
        ASSERT_GT(client.right, clientBefore.right);
        RECT ok = RectInParent(Item(window, IDOK));
        // OK follows the bottom right corner, so it moves by exactly what the client area gained.
        EXPECT_EQ(ok.right - okBefore.right, client.right - clientBefore.right);
        EXPECT_EQ(ok.bottom - okBefore.bottom, client.bottom - clientBefore.bottom);
        RECT t = RectInParent(tree.hwnd);
        EXPECT_EQ(t.right - treeBefore.right, client.right - clientBefore.right);
        EXPECT_EQ(t.bottom - treeBefore.bottom, client.bottom - clientBefore.bottom);
        SaveWindowPng(window, "select-page-maximized");

        ::ShowWindow(window, SW_RESTORE);
        Settle(window);
        // Restoring must bring the grip back and undo the move without any rounding drift.
        EXPECT_TRUE(::IsWindowVisible(grip));
        EXPECT_EQ(Describe(RectInParent(Item(window, IDOK))), Describe(okBefore));

        ::ShowWindow(window, SW_MINIMIZE);
        Settle(window);
        // A minimized window has an empty client area. Laying out for that size would drag the
        // buttons off, so the layout has to leave it alone.
        EXPECT_EQ(Describe(RectInParent(Item(window, IDOK))), Describe(okBefore));
        ::ShowWindow(window, SW_RESTORE);
    });
}

TEST(SelectPageDialog, OpeningAndClosingLeavesNoObjectsBehind) {
    CXmlDocument doc;
    doc.Parse(kSite);
    // The document is made once outside, so a cycle creates and destroys only the dialog's own
    // objects.
    auto openAndClose = [&] {
        CSelectPageDialog dialog;
        dialog.m_document = &doc;
        // "Item" is a page, so it is selected on opening and the single click on OK ends the
        // dialog.
        dialog.m_pageName = u"Item";
        RunDialog(dialog, [&](HWND window, const Tree&) { Click(window, IDOK); });
    };
    // A hundred cycles make even one object left behind per opening add up to a clear difference.
    EXPECT_TRUE(CyclesLeaveNothingBehind(100, openAndClose));
}

/*
 * Opens an object's property sheet modally on the calling thread while a script on a second thread
 * presses its buttons and reads its tree. A test first fills the object's menu, then passes its
 * script to RunSheet, which hands it a Sheet holding the window and the id of the thread that owns
 * it. The page is looked up anew on each call, so a Sheet stays usable after a change of page.
 * Only the mouse drag keeps state between calls: the time and place of its last press.
 */
#include "SheetDriver.h"

#include "AllocationCount.h"
#include "ClipboardDriver.h"
#include "DialogDriver.h"
#include "InputDriver.h"
#include "editor/MenuClipboard.h"
#include "resources/resource.h"
#include "tests/common/MenuBlocks.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

namespace gui {
CMenuItem MakeItem(const char* text, std::initializer_list<CMenuItem> children, int expanded) {
    CMenuItem item;
    item.m_text = CString::FromUtf8(text);
    item.m_url = item.m_text + u".html";
    item.m_target = u"_blank";
    item.m_icon = u"icon-" + item.m_text;
    item.m_textCopy = u"copy-" + item.m_text;
    item.m_expanded = expanded;
    for (const CMenuItem& child : children)
        item.m_children.Add(child);
    return item;
}

void SetMenu(CVelmoraExtension& e, std::initializer_list<CMenuItem> items) {
    // Emptied first, so that a second call replaces the menu instead of adding to it.
    e.m_items.RemoveAll();
    for (const CMenuItem& item : items)
        e.m_items.Add(item);
}

void SetSampleMenu(CVelmoraExtension& e) {
    SetMenu(e, {MakeItem("A", {MakeItem("A1", {MakeItem("A1a")}), MakeItem("A2")}), MakeItem("B"),
                MakeItem("C", {MakeItem("C1")}, 0)});
}

HWND Sheet::Page() const {
    return PropSheet_GetCurrentPageHwnd(hwnd);
}

MenuTreeReader Sheet::Tree() const {
    return MenuTreeReader{Item(Page(), IDC_MENU_TREE)};
}

bool Sheet::Enabled(int id) const {
    return ::IsWindowEnabled(Item(Page(), id)) != FALSE;
}

void Sheet::Press(int id) const {
    Click(Page(), id);
}

void Sheet::Ok() const {
    Click(hwnd, IDOK);
    EXPECT_TRUE(WaitUntilGone(hwnd)) << "OK did not close the sheet";
}

HWND Sheet::OpenItemDialog(int button) const {
    // Posted, not sent: a sent command would not return until the dialog it opens had closed, and
    // the script could never reach that dialog.
    PostCommand(Page(), button);
    return WaitForWindow(uiThread, L"#32770", hwnd);
}

void RunSheet(CVelmoraExtension& e, const std::function<void(const Sheet&)>& script) {
    // Taken here because the script runs on another thread, where the same call would give the
    // wrong id.
    const DWORD uiThread = ::GetCurrentThreadId();
    RunModal(
        [&] {
            e.Properties(nullptr);
            return INT_PTR(0);
        },
        [&](HWND window) {
            script(Sheet{window, uiThread});
        });
}

void RunSheetToPasteOnB(CVelmoraExtension& e,
                        const std::function<void(const Sheet&, const MenuTreeReader&)>& script) {
    SetSampleMenu(e);
    // The clipboard is filled before the sheet opens, since Paste must already be enabled when the
    // page appears.
    PutBlock(g_cfMenuData, ChainBlock(1));
    RunSheet(e, [&](const Sheet& sheet) {
        MenuTreeReader tree = sheet.Tree();
        tree.Select(tree.At({1}));
        script(sheet, tree);
    });
}

std::string Saved(const CVelmoraExtension& e) {
    return Outline(e.m_items);
}

std::string ShapeOf(std::string outline) {
    outline.erase(std::remove(outline.begin(), outline.end(), '+'), outline.end());
    return outline;
}

bool PressFailingAllocation(const Sheet& sheet, int id, long nth) {
    // The fault is armed just before the press and switched off right after the outcome is read,
    // so later allocations of the sheet succeed.
    FailAllocation(sheet.uiThread, nth);
    sheet.Press(id);
    const bool failed = AllocationFailed();
    FailAllocation(0, 0);
    return failed;
}

void DragWithTheMouse(const Sheet& sheet, POINT from, POINT to,
                      const std::function<void()>& during) {
    HWND page = sheet.Page();
    // A press near the last one soon after it would be a double click,
    // which opens or closes the item instead.
    static DWORD lastPress = 0;
    static POINT lastAt{-100, -100};
    if (std::abs(from.x - lastAt.x) <= ::GetSystemMetrics(SM_CXDOUBLECLK) &&
        std::abs(from.y - lastAt.y) <= ::GetSystemMetrics(SM_CYDOUBLECLK)) {
        // Unsigned subtraction keeps the elapsed time right when the tick count wraps to zero.
        const DWORD since = ::GetTickCount() - lastPress;
        if (since <= ::GetDoubleClickTime())
            ::Sleep(::GetDoubleClickTime() - since + 50);
    }
    MoveMouseTo(from);
    Settle(page);
    PressLeftButton();
    lastPress = ::GetTickCount();
    lastAt = from;
    Settle(page);
    for (int dx : {3, 6, 9, 12}) {
        MoveMouseTo(POINT{from.x + dx, from.y});
        Settle(page);
    }
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last step land exactly on the target. From x 10 to
        // x 40 the first step gives 10 + 30 * 1 / 12 = 12 and the twelfth gives 40.
        MoveMouseTo(
            POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        Settle(page);
    }
    during();
    ReleaseLeftButton();
    Settle(page);
}
} // namespace gui

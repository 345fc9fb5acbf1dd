#include "SheetDriver.h"

#include "DialogDriver.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <commctrl.h>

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
    PostCommand(Page(), button);
    return WaitForWindow(uiThread, L"#32770", hwnd);
}

void RunSheet(CVelmoraExtension& e, const std::function<void(const Sheet&)>& script) {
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

std::string Saved(const CVelmoraExtension& e) {
    return Outline(e.m_items);
}
} // namespace gui

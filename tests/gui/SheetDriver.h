// Runs the properties sheet (slot 3) of an object in this process and
// drives it from a second thread: menus to open it on, the sheet's pages
// and buttons, and the menu item dialog that Add and Edit open.
#pragma once

#include "MenuTreeReader.h"
#include "core/CVelmoraExtension.h"

#include <functional>

namespace gui {
// An item with distinct texts made from its text: link TEXT.html, target
// _blank, icon icon-TEXT, text copy copy-TEXT.
CMenuItem MakeItem(const char* text, std::initializer_list<CMenuItem> children = {},
                   int expanded = 1);
void SetMenu(CVelmoraExtension& e, std::initializer_list<CMenuItem> items);
// A (expanded: A1 (A1a), A2); B; C (collapsed: C1).
void SetSampleMenu(CVelmoraExtension& e);

struct Sheet {
    HWND hwnd;
    DWORD uiThread;

    HWND Page() const;
    MenuTreeReader Tree() const;
    bool Enabled(int id) const;
    // BM_CLICK on a button of the current page.
    void Press(int id) const;
    // OK, and the sheet closes.
    void Ok() const;
    // Posts the page's button (Add, Edit) and returns the menu item dialog
    // it opens, or null.
    HWND OpenItemDialog(int button) const;
};

// Runs slot 3 on this thread with the script on another; what the script
// leaves open is cancelled.
void RunSheet(CVelmoraExtension& e, const std::function<void(const Sheet&)>& script);

// The outline of the object's saved items (MenuTreeReader.h).
std::string Saved(const CVelmoraExtension& e);
} // namespace gui

// Runs the properties sheet (slot 3) of an object for real and drives it
// from a test's second thread: the sheet, its current page and the page's
// menu tree, and sample menus with a distinct value in every field.
#pragma once

#include "DialogDriver.h"
#include "MenuTreeReader.h"
#include "core/CVelmoraExtension.h"

#include <commctrl.h>

#include <functional>
#include <initializer_list>

namespace gui {
// An item whose link, target, icon and text copy are made from its text.
CMenuItem MakeItem(const char* text, std::initializer_list<CMenuItem> children = {},
                   int expanded = 1);
void SetMenu(CVelmoraExtension& e, std::initializer_list<CMenuItem> items);
// A: A1 (A1a), A2 collapsed at A; B; C (C1) collapsed.
void SetSampleMenu(CVelmoraExtension& e);

struct Sheet {
    HWND hwnd;
    HWND Page() const { return PropSheet_GetCurrentPageHwnd(hwnd); }
    MenuTreeReader Tree() const;
    bool Enabled(int id) const { return ::IsWindowEnabled(Item(Page(), id)) != FALSE; }
    void Press(int id) const { Click(Page(), id); }
    void Ok() const;
};

// Runs slot 3 on this thread with the script on another; what the script
// leaves open is cancelled.
void RunSheet(CVelmoraExtension& e, const std::function<void(const Sheet&)>& script);

// The outline of the object's saved items (MenuTreeReader.h).
std::string Saved(const CVelmoraExtension& e);
} // namespace gui

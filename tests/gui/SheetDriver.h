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
// RunSheet on the sample menu with B selected and a block of one item on
// the clipboard, so that Paste is enabled when the page opens: where pastes
// of other blocks start.
void RunSheetToPasteOnB(CVelmoraExtension& e,
                        const std::function<void(const Sheet&, const MenuTreeReader&)>& script);

// Drags with real mouse input: presses the left button on from, moves a
// little along the item's row (the tree starts a drag once the cursor leaves
// a few pixels around the press), then to to in small steps, runs during
// there with the button still down, and releases it. It waits out the
// double-click time after a press at the same place.
void DragWithTheMouse(
    const Sheet& sheet, POINT from, POINT to, const std::function<void()>& during = [] {});

// The outline of the object's saved items (MenuTreeReader.h).
std::string Saved(const CVelmoraExtension& e);
// An outline without its expanded marks ("+"): the tree's shape alone.
std::string ShapeOf(std::string outline);
// Presses the page's button with the nth allocation on the sheet's thread
// made to fail (AllocationCount.h); whether that allocation came.
bool PressFailingAllocation(const Sheet& sheet, int id, long nth);
} // namespace gui

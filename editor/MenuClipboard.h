// Whole menus on the system clipboard, in the private format "VLM_MENU_DATA":
// a block of global memory holding the menu list (model/MenuPayload.h), which
// any running copy of the host can paste.
#pragma once

#include "../model/MenuPayload.h"

// The format's identifier, registered when the library is loaded.
extern const UINT g_cfMenuData;

// True when the clipboard offers a block in the menu format.
bool IsMenuOnClipboard();

// Replaces the clipboard's content with the list, owner becoming the
// clipboard's owner. On failure (a tree nested past the archive's bound: bad
// data; no memory, or the clipboard busy: generic) the clipboard keeps what
// it held as far as the system allows.
MenuPayloadResult WriteMenuToClipboard(HWND owner, const CMenuBarItemArray& items);

// Reads the clipboard's menu block into items, which is replaced only after
// the whole list was read. Without a menu on the clipboard the status is none
// and items stays as it was; a block that is cut short or malformed (another
// program's, or damaged) gives the archive's cause and offset; a clipboard
// that cannot be opened or read gives the generic cause.
MenuPayloadResult ReadMenuFromClipboard(HWND owner, CMenuBarItemArray& items);

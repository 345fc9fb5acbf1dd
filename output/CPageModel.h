// What the page output reads of one menu object: its style, its items, its
// place on the page and the host's publish folders.
#pragma once

#include "../model/CMenuItem.h"
#include "../model/CStyleSettings.h"
#include "../framework/CStringArray.h"

struct CPageModel {
    const CStyleSettings& m_style;
    const CMenuItemArray& m_items;
    const RECT& m_rect;
    // Read only, except that a sub-folder lookup lower-cases the entries it
    // compares, as the object's own lookup always has.
    CStringArray& m_publishFolders;
};

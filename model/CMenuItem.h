// One menu entry with its nested entries.
#pragma once

#include "../framework/CArray.h"
#include "../framework/CObject.h"
#include "../framework/CString.h"

class CMenuItem;
using CMenuItemArray = CArray<CMenuItem, const CMenuItem&>;

class CMenuItem : public CObject {
    DECLARE_SERIAL(CMenuItem)
public:
    CMenuItem() = default;
    CMenuItem(const CMenuItem& other);
    CMenuItem& operator=(const CMenuItem& other);
    // Relocation inside a growing array moves the subtree instead of copying it.
    CMenuItem(CMenuItem&& other) noexcept = default;
    CMenuItem& operator=(CMenuItem&& other) noexcept = default;
    ~CMenuItem() override = default;

    // Stores or loads this entry and its subtree (text, link, target, icon,
    // text copy, expanded flag, nested list).
    void Serialize(CArchive& ar) override;

    // Item list form: a count, then each item.
    static void SerializeList(CArchive& ar, CMenuItemArray& items);

    CString m_text;
    CString m_url;
    CString m_target;
    CString m_icon;
    CString m_textCopy;
    int m_expanded = 1;
    CMenuItemArray m_children;
};

// The controls of the menu item dialog that show one link, as the link rules
// in CLinkForm see them. The dialog shows, enables and focuses its real
// controls; the native tests record what the rules asked for.
#pragma once

#include "../framework/CString.h"

#include <vector>

enum class LinkControl {
    urlBox,       // the editable URL box
    pageBox,      // the read-only page name
    selectButton, // Select... (a page of the site)
    browseButton, // Browse... (a file)
    fileBox,      // the file name
    typeList,     // the smart-link types
    targetList,   // the target kinds
    valueBox,     // the target window's name
    bookmarkList, // the bookmarks of a page
};

class CLinkView {
public:
    virtual ~CLinkView() = default;

    virtual void Show(LinkControl control, bool show) = 0;
    virtual void Enable(LinkControl control, bool enable) = 0;
    virtual void Focus(LinkControl control) = 0;
    // The label before the link's own control ("&URL:", "&Page:", ...).
    virtual void SetLinkLabel(const CString& text) = 0;
    // Replaces the bookmark list with these entries (the empty entry first).
    virtual void FillBookmarks(const std::vector<CString>& entries) = 0;
    // Selects the entry equal to name without regard to case; the empty
    // name selects the empty entry, which the sorted list holds first.
    virtual void SelectBookmark(const CString& name) = 0;
};

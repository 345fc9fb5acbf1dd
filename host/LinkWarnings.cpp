/*
 * Reads a site structure and lists the menu items whose links lead nowhere in it. The items are
 * decoded from the project's record into a local array, then walked with an explicit stack that
 * gives each one its number. Every link is judged against one index built from the site before the
 * walk.
 */
#include "LinkWarnings.h"

#include "../framework/CArchive.h"
#include "../framework/CArchiveException.h"
#include "../framework/CMemFile.h"
#include "../model/CMenuItem.h"
#include "../model/SiteLinks.h"
#include "../output/ValueFormat.h"
#include "HostFiles.h"

#include <cstdint>
#include <utility>

namespace LinkWarnings {
bool ReadSite(const CString& path, CXmlDocument& site, CString& error) {
    CString text;
    if (!HostFiles::ReadUtf8Text(path, text, error, u"a site structure"))
        return false;
    site.Parse(text);
    return true;
}

std::vector<CString> Lines(const ProjectFile& project, CXmlDocument* site) {
    // The items as the record holds them: its version, then the item list.
    CMenuItemArray items;
    // The record starts with the version, so that must be read before the list although its value
    // is not used here.
    CMemFile stream(CMemFile::borrow, project.m_record.data(), project.m_record.size());
    CArchive ar(&stream, CArchive::load);
    std::int32_t version = 0;
    ar >> version;
    CMenuItem::SerializeList(ar, items);

    // Pre-order, as GetURL numbers them, without a deep call stack.
    std::vector<CString> lines;
    const CSiteLinkIndex index(site); // one walk of the site for all links
    std::vector<std::pair<const CMenuItemArray*, int>> pending{{&items, 0}};
    int number = 0;
    while (!pending.empty()) {
        auto& [list, next] = pending.back();
        if (next >= list->GetSize()) {
            pending.pop_back();
            continue;
        }
        // The stored position advances before emplace_back below can move the stack's storage and
        // invalidate list and next; item refers into the menu array, so it stays valid.
        const CMenuItem& item = (*list)[next++];
        const CString why = SiteLinks::WhyNowhere(item.m_url, site, index);
        if (!why.IsEmpty()) {
            CString line;
            AppendInt(line, number);
            line += u"\t" + item.m_text + u"\t" + item.m_url + u"\t" + why;
            lines.push_back(line);
        }
        // Every item counts, reported or not: an item 0 with two children makes them 1 and 2, and
        // its next sibling 3.
        ++number;
        if (!item.m_children.IsEmpty())
            pending.emplace_back(&item.m_children, 0);
    }
    return lines;
}
} // namespace LinkWarnings

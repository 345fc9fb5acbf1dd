// The host's publish folders: entries "extension|folder" as the driver hands
// them to SetPublishFolders, and the driver's own lookup of the folder of a
// file it publishes itself (scripts, fonts, style sheets).
#pragma once

#include "../framework/CString.h"
#include "../framework/CStringArray.h"

class PublishFolderList {
public:
    // What a site builder uses when the user names nothing else: images,
    // files, scripts, style sheets and fonts by extension.
    static const char16_t* const kDefault;

    // Entries separated by ";"; empty entries are left out, and so are
    // entries that are not "extension|folder" pairs (no "|", or nothing
    // before it), which Refused() keeps.
    explicit PublishFolderList(const CString& list);

    const CStringArray& Entries() const { return m_entries; }
    const CStringArray& Refused() const { return m_refused; }
    // The folder of a file name by its extension, compared without regard to
    // case, the last matching entry winning; empty for the publish folder,
    // also when the entry's folder would leave it.
    CString FolderOf(const CString& fileName) const;
    // The path of a published file below the publish folder ("scripts\a.js").
    CString PathOf(const CString& fileName) const;
    // Its address from the page ("scripts/a.js").
    CString UrlOf(const CString& fileName) const;

private:
    CStringArray m_entries;
    CStringArray m_refused;
};

// The address of a published file relative to a page in the folder "from"
// (both below the publish folder; backslashes or slashes between names).
CString RelativeUrl(const CString& from, const CString& to);

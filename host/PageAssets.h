// The files that the published page needs and the plug-in names through
// IncludeResource, supplied from the npm packages pinned in the repository
// (a node_modules folder): jQuery, the jQuery UI effects core and Font
// Awesome. Nothing of them is kept in the repository itself.
#pragma once

#include "../framework/CString.h"
#include "PublishFolderList.h"

#include <vector>

class PageAssets {
public:
    // The node_modules folder: the given one, else the first "node_modules"
    // beside the executable or in a folder above it.
    bool Locate(const CString& given);
    const CString& Folder() const { return m_folder; }
    // The Font Awesome font file in that folder.
    CString IconFontPath() const {
        return m_folder + u"font-awesome\\fonts\\fontawesome-webfont.ttf";
    }

    // Writes the file of that published name below the publish folder (which
    // ends in a backslash), in the folder of its extension. A Font Awesome
    // font brings its style rules along, in the folder of "css" files, with
    // the font's address rewritten to where it was published.
    bool Supply(const CString& name, const CString& publishFolder,
                const PublishFolderList& folders);

    // Style sheets and scripts the page must link, in the order supplied.
    const std::vector<CString>& StyleSheets() const { return m_styleSheets; }
    const std::vector<CString>& Scripts() const { return m_scripts; }

    const CString& Error() const { return m_error; }

    static const char16_t* const kFontAwesomeStyles;

private:
    bool Read(const char16_t* relative, std::string& bytes);
    bool Write(const CString& publishFolder, const CString& path, const std::string& bytes);

    CString m_folder;
    CString m_error;
    std::vector<CString> m_styleSheets;
    std::vector<CString> m_scripts;
};

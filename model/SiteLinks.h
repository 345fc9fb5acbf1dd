// What the site structure tells about the menu's links: which links lead
// nowhere (a page the site does not hold, a local file that is not there),
// and the menu item that links to a page of the site, made by the menu item
// dialog's own rules so that it is the item the dialog would make.
#pragma once

#include "CMenuItem.h"
#include "CSiteLinkIndex.h"
#include "CXmlDocument.h"

namespace SiteLinks {
// Whether the host handed over a site structure: a parse that found at
// least one element. A document never parsed (or parsed from empty text)
// has a root without a name.
bool HasStructure(const CXmlDocument* site);

// Why the link leads nowhere, or empty text when it leads somewhere or
// cannot be told:
// - a link inside the project (no ":") with "./" that no element of the
//   site holds: none has the link (less its "#bookmark") as its "url", and
//   none has its page name (the text after the last "/", cut before its
//   last ".", as the menu item dialog takes it) as its "name", compared
//   without regard to case: "No page "NAME" in this site". Not told without
//   a site structure.
// - a link that begins with "file://" (as publishing copies them) whose file
//   is not there (or is a folder): "File not found: PATH".
// Empty links, bookmarks of the current page ("#name"), addresses, mail
// addresses and smart links lead somewhere as far as the plug-in can tell.
CString WhyNowhere(const CString& link, CXmlDocument* site);
// The same answer, asked of an index of the site (made of the same site):
// for the links of a whole menu, one walk of the site instead of one a link.
CString WhyNowhere(const CString& link, const CXmlDocument* site, const CSiteLinkIndex& index);

// Whether the site shows at least one page in the page trees of the
// dialogs: a "page" element reached from the root through "folder" and
// "page" elements only (names compared without regard to case), at most
// maxLevels levels down.
bool HasPage(const CXmlDocument* site, int maxLevels);

// The item the menu item dialog makes when Add runs with "Page in this
// project" and this page is chosen in Select Page: the link its rules
// compose, an empty target, no icon, and the page's name as text and text
// copy.
CMenuItem ItemForPage(CXmlDocument* site, CXmlNode* page);
} // namespace SiteLinks

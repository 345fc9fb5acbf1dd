// The items of a project whose links lead nowhere (SiteLinks::WhyNowhere),
// as `check` prints them and `publish` warns of them.
#pragma once

#include "../model/CXmlDocument.h"
#include "ProjectFile.h"

#include <vector>

namespace LinkWarnings {
// Reads SITE.xml into site; false with error set when it cannot be read.
bool ReadSite(const CString& path, CXmlDocument& site, CString& error);
// One line per item whose link leads nowhere, in item number order (the
// numbers of GetURL): "NUMBER\tTEXT\tLINK\tREASON". The project's record
// must have loaded into an object already.
std::vector<CString> Lines(const ProjectFile& project, CXmlDocument* site);
} // namespace LinkWarnings

// The page output: every text and file the published page gets from one menu
// object, as functions of what the object holds. The object's slots call them;
// nothing here knows the object itself.
#pragma once

#include "../framework/CMapStringToString.h"
#include "CPageModel.h"

namespace PageOutput {
// The trigger button, the panel, the search input and one link per top-level
// item.
CString Html(const CPageModel& page);
// The fourteen rules of the input, the panel, its links and the button.
CString Css(const CPageModel& page);
// The font-size rule of one breakpoint.
CString BreakPointCss(const CStyleSettings& style, const CMapStringToString& breakpointData,
                      int breakpoint);
// The toggle, filter and optional close handlers.
CString DocumentReadyScript(const CStyleSettings& style);

// The host's publish sub-folder for a file's extension; empty for none.
CString PublishSubFolder(CStringArray& publishFolders, const CString& path);
// A local-file link as the published page reaches it; other links unchanged.
CString RealURL(CStringArray& publishFolders, const CString& link);
// Script and font files the page needs from the host, added once each.
void IncludeResource(const CPageModel& page, CStringArray& files);
void IncludeFonts(const CStyleSettings& style, CStringArray& fonts);

// Creates the sub-folder for a file under root; returns it with a trailing
// backslash, or empty.
CString PrepareImagesFolder(CStringArray& publishFolders, const CString& root, const CString& file);
// Where the local file a link names is published, below the publish folder
// ("files\\a.pdf"); empty for a link to no local file, or to one whose name
// would leave the publish folder.
CString PublishedFilePath(CStringArray& publishFolders, const CString& link);
// Copies the local file an item links to, and those of its nested items.
void CopyLinkedFiles(CStringArray& publishFolders, const CString& root, const CMenuItem& item);
// Writes the search icon and copies every linked local file; returns 1.
int CopyFiles(const CPageModel& page, const CString& folder);
} // namespace PageOutput

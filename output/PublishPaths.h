// What a name may be when it becomes part of a path below the publish
// folder: links, publish sub-folders, linked file names and font families
// come from projects and hosts, and none of them may place a file elsewhere.
#pragma once

#include "../framework/CString.h"

namespace PublishPaths {
// A link to a local file: one that begins with "file://". A "file://" later
// in a link (a parameter of a web address) does not make it one.
bool IsLocalFileLink(const CString& link);
// The local path of such a link, after "file://".
CString LocalPath(const CString& link);
// One plain file name: not empty, no "\", "/", ":" (drive, stream), "..",
// character a file name cannot hold or name of a device (CON, NUL, COM1...),
// and not only dots and spaces.
bool IsFileName(const CString& name);
// A relative path of names separated by "\" or "/" (one trailing separator
// allowed), so it stays below the folder it is appended to: each name as a
// file name, except that ".." inside one ("a..b") does no harm there.
bool StaysInFolder(const CString& path);
} // namespace PublishPaths

// Whole-file reads and writes and folder helpers of the driver, on Windows
// paths. Each returns false with a reason in error on failure.
#pragma once

#include "../framework/CString.h"

#include <string>

namespace HostFiles {
// A file of 2 GB or more is refused as too large to be `kind` ("a project").
bool ReadAll(const CString& path, std::string& bytes, CString& error,
             const char16_t* kind = u"read whole");
// The file's bytes as UTF-8 text; a leading byte-order mark is dropped.
bool ReadUtf8Text(const CString& path, CString& text, CString& error,
                  const char16_t* kind = u"read whole");
// Saves a user's file: a temporary file beside the target
// (NAME.~corvale-XXXXXXXX.tmp), given the old file's attributes and
// security descriptor, is renamed over it; it goes again when anything
// fails, and the temporary files that earlier saves in the folder left
// (killed) go with the next save. A symbolic link is resolved and its
// target replaced; a read-only file and a file of several hard links are
// refused. Paths of any length work.
bool WriteAll(const CString& path, const std::string& bytes, CString& error);
// The same, only while the file still holds `expected` (what was read):
// when another program changed it meanwhile, false with changed set and
// the file left as that program saved it.
bool WriteAllIfUnchanged(const CString& path, const std::string& bytes, const std::string& expected,
                         CString& error, bool& changed);
// A new file that must not exist yet: false with exists set when one does.
bool WriteNew(const CString& path, const std::string& bytes, CString& error, bool& exists);
// A file of a publish below ROOT: whatever is at its place, a link too, is
// replaced; a folder link that leads out of ROOT is refused.
bool WritePublished(const CString& root, const CString& path, const std::string& bytes,
                    CString& error);
bool CopyPublished(const CString& root, const CString& from, const CString& to, CString& error);
// Creates the folder and every folder above it that is missing.
bool MakeFolders(const CString& path, CString& error);
bool Exists(const CString& path);
// The full Windows path of a path as the user typed it (backslashes, drive).
CString FullPath(const CString& path);
// The folder of the running executable, ending in a backslash.
CString ExecutableFolder();
// The cause of a system error in words ("it does not exist"): ours for the
// errors a user of the driver meets most, else the system's message text.
CString ErrorText(unsigned long code);
// "cannot WHAT: CAUSE" for an error code captured at the failing call.
CString CannotBecause(const char16_t* what, unsigned long code);
// The same for the calling thread's last error.
CString LastError(const char16_t* what);
} // namespace HostFiles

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
// Writes a temporary file of a unique name beside the target, then renames
// it over the target; the temporary file goes again when anything fails.
bool WriteAll(const CString& path, const std::string& bytes, CString& error);
bool Copy(const CString& from, const CString& to, CString& error);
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

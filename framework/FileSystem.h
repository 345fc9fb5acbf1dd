// The few file operations publishing needs, on Windows paths. The Linux
// build maps backslashes to slashes so the same code runs in native tests.
#pragma once

#include "CString.h"

#include <cstddef>

namespace FileSystem {
// Creates one directory; false when it exists already or cannot be made.
bool CreateDirectory(const CString& path);
// Copies a file, replacing the destination; false when the copy failed.
// Like WriteFile, it writes beside the destination and renames over it: a
// link at the destination is replaced, never written through.
bool CopyFile(const CString& from, const CString& to);
// Creates or replaces a file with the given bytes; false on any failure.
bool WriteFile(const CString& path, const void* data, size_t size);
// Whether a file (not a folder) is there.
bool FileExists(const CString& path);
// True when the existing folder, every link resolved, is the root folder or
// lies below it: a folder link that leads out of the root gives false.
bool StaysInside(const CString& root, const CString& folder);
} // namespace FileSystem

// Finds a resource of the library by name and type (names compare without
// regard to case). The data stays owned by the module.
bool LoadModuleResource(const char16_t* name, const char16_t* type, const void** data,
                        size_t* size);

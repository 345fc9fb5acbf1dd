// The forms of a Windows path that file calls need: the full path, its
// extended-length form (no MAX_PATH limit), the final path of an open file
// (symbolic links resolved) and whether one folder lies inside another.
#pragma once

#include "../CString.h"

#include <windows.h>

namespace PathForms {
// The full path of a path as typed (backslashes, drive, no "." or "..").
CString Full(const CString& path);
// "\\?\C:\..." or "\\?\UNC\server\share\..." for a full path, so that a
// path of any length reaches the file system unchanged; others as they are.
CString Extended(const CString& path);
// The path the system gives the open file or folder (links resolved), in
// extended-length form; empty with the error in lastError when it cannot.
CString FinalOf(HANDLE handle, DWORD& lastError);
// The final path of an existing file or folder; empty when it cannot be had.
CString FinalOf(const CString& path);
// The extended-length path without its "\\?\" (or "\\?\UNC\" as "\\").
CString Plain(const CString& extended);
// The full path of a loaded module's file (null: the executable), at any
// length; empty when the system gives none.
CString ModuleFile(HMODULE module);
// True when the existing folder, its links resolved, is the existing root
// folder (links resolved) or lies below it.
bool StaysInside(const CString& root, const CString& folder);
} // namespace PathForms

/*
 * Directory creation and the existence test make the path full and then extended before the system
 * sees it, since the extended form is no longer normalised. Copying and writing go through
 * CFileReplacer, and the containment test goes to PathForms. The resource loader finds the owning
 * module first and then reads from that module alone.
 */
#include "../FileSystem.h"

#include "CFileReplacer.h"
#include "ExtensionModule.h"
#include "PathForms.h"

namespace FileSystem {
// Creates the last folder of the path only; a missing parent or an existing folder gives false.
bool CreateDirectory(const CString& path) {
    return ::CreateDirectoryW(PathForms::Extended(PathForms::Full(path)).GetWide(), nullptr) !=
           FALSE;
}

// Published files belong to the publish: whatever is at their place is
// replaced.
bool CopyFile(const CString& from, const CString& to) {
    return CFileReplacer(to, CFileReplacer::Links::kReplace).CopyFrom(from);
}

bool WriteFile(const CString& path, const void* data, size_t size) {
    return CFileReplacer(path, CFileReplacer::Links::kReplace).Write(data, size);
}

bool StaysInside(const CString& root, const CString& folder) {
    return PathForms::StaysInside(root, folder);
}

bool FileExists(const CString& path) {
    const DWORD attributes =
        ::GetFileAttributesW(PathForms::Extended(PathForms::Full(path)).GetWide());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
} // namespace FileSystem

// The bytes belong to the module and must not be freed. On failure neither output is written.
bool LoadModuleResource(const char16_t* name, const char16_t* type, const void** data,
                        size_t* size) {
    LPCWSTR wname = reinterpret_cast<LPCWSTR>(name);
    LPCWSTR wtype = reinterpret_cast<LPCWSTR>(type);
    HINSTANCE module = AfxFindResourceHandle(wname, wtype);
    HRSRC info = module ? ::FindResourceW(module, wname, wtype) : nullptr;
    HGLOBAL loaded = info ? ::LoadResource(module, info) : nullptr;
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    if (!bytes)
        return false;
    *data = bytes;
    *size = ::SizeofResource(module, info);
    return true;
}

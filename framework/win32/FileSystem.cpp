#include "../FileSystem.h"

#include "ExtensionModule.h"

namespace FileSystem {
bool CreateDirectory(const CString& path) {
    return ::CreateDirectoryW(path.GetWide(), nullptr) != FALSE;
}

bool CopyFile(const CString& from, const CString& to) {
    return ::CopyFileW(from.GetWide(), to.GetWide(), FALSE) != FALSE;
}

bool WriteFile(const CString& path, const void* data, size_t size) {
    HANDLE file = ::CreateFileW(path.GetWide(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    BOOL ok = ::WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) &&
              written == size && ::FlushFileBuffers(file);
    ok = ::CloseHandle(file) && ok;
    return ok != FALSE;
}

bool FileExists(const CString& path) {
    const DWORD attributes = ::GetFileAttributesW(path.GetWide());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
} // namespace FileSystem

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

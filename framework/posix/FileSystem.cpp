#include "../FileSystem.h"

#include <cstdio>
#include <fstream>
#include <sys/stat.h>

namespace {
std::string NativePath(const CString& path) {
    CString p(path);
    p.Replace(u"\\", u"/");
    return p.ToUtf8();
}
} // namespace

namespace FileSystem {
bool CreateDirectory(const CString& path) {
    return ::mkdir(NativePath(path).c_str(), 0777) == 0;
}

bool CopyFile(const CString& from, const CString& to) {
    std::ifstream in(NativePath(from), std::ios::binary);
    if (!in)
        return false;
    std::ofstream out(NativePath(to), std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out << in.rdbuf();
    return static_cast<bool>(out.flush());
}

bool WriteFile(const CString& path, const void* data, size_t size) {
    std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out.flush());
}

bool FileExists(const CString& path) {
    struct stat info{};
    return ::stat(NativePath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
} // namespace FileSystem

// The Linux build carries no resources.
bool LoadModuleResource(const char16_t*, const char16_t*, const void**, size_t*) {
    return false;
}

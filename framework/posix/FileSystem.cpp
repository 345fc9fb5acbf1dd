/*
 * Carries out the file operations with POSIX calls, after turning each Windows path into a UTF-8
 * one with slashes. Both writers fill a temporary file beside the target and pass it to one
 * helper, which renames it into place or removes it, so a failed write leaves the old target as it
 * was. StaysInside compares resolved paths, so both folders must exist.
 */
#include "../FileSystem.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string NativePath(const CString& path) {
    CString p(path);
    p.Replace(u"\\", u"/");
    return p.ToUtf8();
}

// A temporary file beside the target renamed over it: a link at the
// target's place is replaced, never written through.
std::string TemporaryBeside(const std::string& target) {
    // The process id separates processes, the counter successive calls within one.
    static unsigned counter = 0;
    return target + ".~corvale-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) +
           ".tmp";
}

bool RenameOver(const std::string& temp, const std::string& target, bool ok) {
    if (ok && std::rename(temp.c_str(), target.c_str()) == 0)
        return true;
    std::remove(temp.c_str());
    return false;
}

std::string RealPath(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return std::string();
    std::string result(real);
    std::free(real);
    return result;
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
    const std::string target = NativePath(to);
    const std::string temp = TemporaryBeside(target);
    bool ok;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        ok = static_cast<bool>(out);
        // Inserting an empty stream buffer would set the fail bit, so an empty source skips the
        // copy and still gives an empty target.
        if (ok && in.peek() != std::ifstream::traits_type::eof())
            out << in.rdbuf();
        // Flushing here brings out write errors while ok can still record them; the block's end
        // then closes the file before the rename.
        ok = ok && static_cast<bool>(out.flush());
    }
    return RenameOver(temp, target, ok);
}

bool WriteFile(const CString& path, const void* data, size_t size) {
    const std::string target = NativePath(path);
    const std::string temp = TemporaryBeside(target);
    bool ok;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        ok = static_cast<bool>(out);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        ok = ok && static_cast<bool>(out.flush());
    }
    return RenameOver(temp, target, ok);
}

bool StaysInside(const CString& root, const CString& folder) {
    std::string top = RealPath(NativePath(root));
    const std::string inner = RealPath(NativePath(folder));
    if (top.empty() || inner.empty())
        return false;
    if (top.size() > 1 && top.back() == '/')
        top.pop_back();
    // With top "/a/b", the folder "/a/bc" shares the prefix but has 'c' at index 4 and is refused;
    // "/a/b/c" has '/' there and passes.
    return inner == top || (inner.compare(0, top.size(), top) == 0 && inner.size() > top.size() &&
                            (inner[top.size()] == '/' || top == "/"));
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

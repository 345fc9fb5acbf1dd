/*
 * Converts paths between their typed, full, extended and final forms by asking the system and
 * editing prefixes. A typed path passes through Full, then Extended, before it is opened, and the
 * open handle yields the final path. StaysInside compares two such final paths, so links are
 * resolved before the text is compared.
 */
#include "PathForms.h"

#include "CFileHandle.h"

#include <vector>

namespace {
// The longest path the system takes, with its terminator.
constexpr size_t kLongest = 32768;

// The object name of the open file, "\??\C:\..." as Wine gives it (links
// resolved). Wine's GetFinalPathNameByHandleW asks for it in a buffer of
// MAX_PATH characters and fails on longer paths; empty when the name has
// another form (a device path on Windows).
CString ObjectDosName(HANDLE handle) {
    struct Name {
        USHORT length;
        USHORT maximum;
        wchar_t* text;
    };
    using Query = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    auto query = ntdll ? reinterpret_cast<Query>(
                             reinterpret_cast<void*>(::GetProcAddress(ntdll, "NtQueryObject")))
                       : nullptr;
    if (!query)
        return CString();
    std::vector<BYTE> buffer(sizeof(Name) + kLongest * sizeof(wchar_t) * 2);
    ULONG needed = 0;
    const int kObjectNameInformation = 1;
    if (query(handle, kObjectNameInformation, buffer.data(), static_cast<ULONG>(buffer.size()),
              &needed) < 0)
        return CString();
    const auto* name = reinterpret_cast<const Name*>(buffer.data());
    std::wstring text(name->text, name->length / sizeof(wchar_t));
    if (text.compare(0, 4, L"\\??\\") != 0)
        return CString();
    text[1] = L'\\';
    text[2] = L'?';
    return CString::FromWide(text.c_str());
}
} // namespace

namespace PathForms {
CString Full(const CString& path) {
    // With no buffer the call returns the size including the terminator; the second call returns
    // the length without it. A result that no longer fits, as after a change of the current
    // directory, leaves the path as it came.
    DWORD n = ::GetFullPathNameW(path.GetWide(), 0, nullptr, nullptr);
    if (n == 0)
        return path;
    std::vector<wchar_t> buffer(n + 1);
    n = ::GetFullPathNameW(path.GetWide(), static_cast<DWORD>(buffer.size()), buffer.data(),
                           nullptr);
    if (n == 0 || n >= buffer.size())
        return path;
    return CString::FromWide(std::wstring(buffer.data(), n).c_str());
}

CString Extended(const CString& path) {
    // Tested before the plain "\\" case, which these prefixes also match. "\\server\share\a"
    // becomes "\\?\UNC\server\share\a"; a relative path falls through unchanged.
    if (path.Left(4) == u"\\\\?\\" || path.Left(4) == u"\\\\.\\")
        return path;
    if (path.Left(2) == u"\\\\")
        return u"\\\\?\\UNC\\" + path.Mid(2);
    if (path.GetLength() >= 3 && path[1] == u':' && path[2] == u'\\')
        return u"\\\\?\\" + path;
    return path;
}

CString Plain(const CString& extended) {
    // The UNC form must come first: cutting four characters from "\\?\UNC\server\share" would
    // leave the relative path "UNC\server\share".
    if (extended.Left(8).CompareNoCase(u"\\\\?\\UNC\\") == 0)
        return u"\\\\" + extended.Mid(8);
    if (extended.Left(4) == u"\\\\?\\")
        return extended.Mid(4);
    return extended;
}

CString FinalOf(HANDLE handle, DWORD& lastError) {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        DWORD n = ::GetFinalPathNameByHandleW(handle, buffer.data(),
                                              static_cast<DWORD>(buffer.size()), 0);
        if (n == 0) {
            lastError = ::GetLastError();
            // Wine says "more data" instead of the length it needs.
            if (lastError == ERROR_MORE_DATA && buffer.size() < kLongest) {
                buffer.resize(kLongest);
                continue;
            }
            // The largest buffer was refused too, so the object name is the last resort. If that
            // is empty, lastError still holds ERROR_MORE_DATA.
            if (lastError == ERROR_MORE_DATA)
                return Extended(ObjectDosName(handle));
            return CString();
        }
        // A result below the buffer size is the length of the path; otherwise it is the size
        // needed, and the loop asks again.
        if (n < buffer.size())
            return Extended(CString::FromWide(std::wstring(buffer.data(), n).c_str()));
        buffer.resize(n + 1);
    }
}

CString FinalOf(const CString& path) {
    // Backup semantics open folders too; no access is asked for.
    CFileHandle handle(::CreateFileW(Extended(Full(path)).GetWide(), 0,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (handle.get() == INVALID_HANDLE_VALUE)
        return CString();
    DWORD error = 0;
    return FinalOf(handle.get(), error);
}

// False when either path cannot be resolved, so a folder that does not exist yet never counts as
// inside.
bool StaysInside(const CString& root, const CString& folder) {
    CString top = FinalOf(root);
    CString inner = FinalOf(folder);
    if (top.IsEmpty() || inner.IsEmpty())
        return false;
    // A drive root ends in a backslash and other folders do not; trimming both puts the separator
    // at the same index for either.
    top.TrimRight(u"\\");
    inner.TrimRight(u"\\");
    if (inner.CompareNoCase(top) == 0)
        return true;
    // The separator test keeps "C:\site2" out of "C:\site", and the length test comes first so
    // that the index is valid.
    return inner.GetLength() > top.GetLength() && inner[top.GetLength()] == u'\\' &&
           inner.Left(top.GetLength()).CompareNoCase(top) == 0;
}
CString ModuleFile(HMODULE module) {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n =
            ::GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return CString();
        // A truncated name fills the buffer and returns its size, so only a smaller result is
        // complete. The buffer doubles from 260 up to 33280, where a name that still does not fit
        // gives an empty path.
        if (n < buffer.size())
            return CString::FromWide(std::wstring(buffer.data(), n).c_str());
        if (buffer.size() >= kLongest)
            return CString();
        buffer.resize(buffer.size() * 2);
    }
}
} // namespace PathForms

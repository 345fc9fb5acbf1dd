/*
 * Reads, writes and checks files for the commands, makes folders, and puts system error codes into
 * words. A function that fails returns false and fills error with part of a sentence, which the
 * caller reports after the path. Writes go through CFileReplacer: plain ones with Links::kFollow,
 * published ones with Links::kReplace and only after the target's folder is found to lie inside
 * the publish root.
 */
#include "HostFiles.h"

#include "../framework/win32/CFileHandle.h"
#include "../framework/win32/CFileReplacer.h"
#include "../framework/win32/PathForms.h"

namespace {
// "An operation is not supported on a directory"; the mingw-w64 headers do
// not name it.
constexpr DWORD kErrorDirectoryNotSupported = 336;

// Why a replacement did not happen, in words.
CString ReplaceError(const CFileReplacer& replacer) {
    // The named outcomes have a cause the user can act on; the rest are reported as the step that
    // failed and its system error.
    switch (replacer.Result()) {
    case CFileReplacer::Outcome::kReadOnly:
        return u"the file is read-only";
    case CFileReplacer::Outcome::kHardLinks: {
        CString text;
        text.Format(u"the file has %lu hard links: replacing it would leave the other names with "
                    u"the old content",
                    static_cast<unsigned long>(replacer.LinkCount()));
        return text;
    }
    case CFileReplacer::Outcome::kChanged:
        return u"another program changed the file since it was read";
    case CFileReplacer::Outcome::kExists:
        return u"a file of that name exists";
    default:
        return HostFiles::CannotBecause(replacer.FailedStep(), replacer.SystemError());
    }
}

// Callers pass the result of Write or CopyFrom as ok, so the operation has already run when the
// outcome is read from the replacer here.
bool Finish(CFileReplacer& replacer, bool ok, CString& error) {
    if (!ok)
        error = ReplaceError(replacer);
    return ok;
}

// The folder of a path (without its last backslash).
CString FolderOf(const CString& path) {
    // Made full first, so that a bare file name also has a folder: "C:\a\b.txt" gives "C:\a".
    const CString full = PathForms::Full(path);
    return full.Left(full.ReverseFind(u'\\'));
}
} // namespace

namespace HostFiles {
CString ErrorText(unsigned long code) {
    // An HRESULT that carries a system error (as the imaging component
    // passes them on) stands for that error.
    if ((code & 0x80000000ul) && HRESULT_FACILITY(code) == FACILITY_WIN32)
        code = HRESULT_CODE(code);
    static const struct {
        DWORD code;
        const char16_t* text;
    } kOwnWords[] = {
        {ERROR_FILE_NOT_FOUND, u"it does not exist"},
        {ERROR_PATH_NOT_FOUND, u"it does not exist"},
        {ERROR_ACCESS_DENIED, u"access is denied"},
        {ERROR_SHARING_VIOLATION, u"another program is using it"},
        {ERROR_LOCK_VIOLATION, u"another program has locked a part of it"},
        {ERROR_DISK_FULL, u"there is not enough space on the disk"},
        {ERROR_HANDLE_DISK_FULL, u"there is not enough space on the disk"},
        {ERROR_WRITE_PROTECT, u"the disk is write-protected"},
        {ERROR_FILENAME_EXCED_RANGE, u"the path is too long"},
        {ERROR_INVALID_NAME, u"the name is not a valid file name"},
        {kErrorDirectoryNotSupported, u"it is a folder"},
    };
    // These words come before the system's, so the common errors read the same whatever language
    // Windows speaks.
    for (const auto& entry : kOwnWords)
        if (entry.code == code)
            return entry.text;
    wchar_t* message = nullptr;
    // With ALLOCATE_BUFFER the function stores a pointer to its own buffer in message, hence the
    // cast and the LocalFree below. IGNORE_INSERTS is needed because no arguments are passed for
    // messages that contain %1.
    const DWORD n = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    CString text;
    if (n != 0 && message) {
        text = CString::FromWide(message);
        // System messages end with a period and a line break, which would cut the caller's
        // sentence in two.
        text.TrimRight(u" \r\n.");
    }
    ::LocalFree(message);
    // The system has no text for this code: show the number, in hexadecimal when the top bit marks
    // it as an HRESULT.
    if (text.IsEmpty()) {
        if (code & 0x80000000ul)
            text.Format(u"error 0x%08lX", code);
        else
            text.Format(u"system error %lu", code);
        return text;
    }
    // Part of a sentence: "cannot open the file: file not found".
    if (text.GetLength() > 1 && text[0] >= u'A' && text[0] <= u'Z' &&
        !(text[1] >= u'A' && text[1] <= u'Z'))
        text.SetAt(0, static_cast<char16_t>(text[0] - u'A' + u'a'));
    return text;
}

CString CannotBecause(const char16_t* what, unsigned long code) {
    return u"cannot " + CString(what) + u": " + ErrorText(code);
}

CString LastError(const char16_t* what) {
    // Call this straight after the failed call: another system call in between may replace the
    // code.
    return CannotBecause(what, ::GetLastError());
}

bool ReadAll(const CString& path, std::string& bytes, CString& error, const char16_t* kind) {
    // A folder cannot be opened as a file; the system would only say
    // "access is denied".
    const DWORD attributes = ::GetFileAttributesW(PathForms::Extended(FullPath(path)).GetWide());
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing file would
    // pass for a folder.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = CannotBecause(u"open the file", kErrorDirectoryNotSupported);
        return false;
    }
    // Sharing for reading only: the open fails while another program has the file open for
    // writing, and no one can open it for writing until the read is done.
    CFileHandle file(::CreateFileW(PathForms::Extended(FullPath(path)).GetWide(), GENERIC_READ,
                                   FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                   nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        error = LastError(u"open the file");
        return false;
    }
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file.get(), &size)) {
        error = LastError(u"read the file");
        return false;
    }
    // Below 2147483648 bytes the size fits the DWORD that ReadFile takes, so one call can read the
    // whole file. The kind completes the message, as in "too large to be a site structure".
    if (size.QuadPart >= (1LL << 31)) {
        CString bytesText;
        bytesText.Format(u" (%lld bytes, 2 GB or more)", static_cast<long long>(size.QuadPart));
        error = u"the file is too large to be " + CString(kind) + bytesText;
        return false;
    }
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    // An empty file skips the read and succeeds. A short read counts as a failure; bytes has been
    // resized by then, so its content means nothing after false.
    if (!bytes.empty() &&
        (!::ReadFile(file.get(), &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr) ||
         read != bytes.size())) {
        error = LastError(u"read the file");
        return false;
    }
    return true;
}

bool ReadUtf8Text(const CString& path, CString& text, CString& error, const char16_t* kind) {
    std::string bytes;
    if (!ReadAll(path, bytes, error, kind))
        return false;
    // A UTF-8 byte order mark would otherwise become the first character of the text. Files
    // shorter than three bytes simply do not match.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    text = CString::FromUtf8(bytes);
    return true;
}

bool WriteAll(const CString& path, const std::string& bytes, CString& error) {
    CFileReplacer replacer(path, CFileReplacer::Links::kFollow);
    return Finish(replacer, replacer.Write(bytes.data(), bytes.size()), error);
}

bool WriteAllIfUnchanged(const CString& path, const std::string& bytes, const std::string& expected,
                         CString& error, bool& changed) {
    CFileReplacer replacer(path, CFileReplacer::Links::kFollow);
    // Must come before Write, which is where the outcome is decided. The string is handed over by
    // address and has to stay alive until then.
    replacer.ExpectContent(&expected);
    const bool ok = replacer.Write(bytes.data(), bytes.size());
    // Set on success and failure alike, so the caller can tell a conflict with another program
    // from any other error.
    changed = replacer.Result() == CFileReplacer::Outcome::kChanged;
    return Finish(replacer, ok, error);
}

bool WriteNew(const CString& path, const std::string& bytes, CString& error, bool& exists) {
    CFileReplacer replacer(path, CFileReplacer::Links::kFollow);
    replacer.CreateOnly();
    const bool ok = replacer.Write(bytes.data(), bytes.size());
    // Tells a name already taken apart from other failures, which also return false.
    exists = replacer.Result() == CFileReplacer::Outcome::kExists;
    return Finish(replacer, ok, error);
}

namespace {
bool InsidePublish(const CString& root, const CString& path, CString& error) {
    // Tests the folder and not the file itself: a link at the file's own name is left to
    // Links::kReplace.
    if (PathForms::StaysInside(root, FolderOf(path)))
        return true;
    error = u"its folder leads out of the publish folder (a link); nothing is written there";
    return false;
}
} // namespace

bool WritePublished(const CString& root, const CString& path, const std::string& bytes,
                    CString& error) {
    // Checked before the replacer exists, so a refused path is not touched at all.
    if (!InsidePublish(root, path, error))
        return false;
    CFileReplacer replacer(path, CFileReplacer::Links::kReplace);
    return Finish(replacer, replacer.Write(bytes.data(), bytes.size()), error);
}

bool CopyPublished(const CString& root, const CString& from, const CString& to, CString& error) {
    // Only the destination is held to the publish folder; the source may lie anywhere.
    if (!InsidePublish(root, to, error))
        return false;
    CFileReplacer replacer(to, CFileReplacer::Links::kReplace);
    return Finish(replacer, replacer.CopyFrom(from), error);
}

bool MakeFolders(const CString& path, CString& error) {
    CString full = FullPath(path);
    // Otherwise a path ending in a backslash would give its last folder twice.
    full.TrimRight(u"\\");
    // Each prefix ending before a backslash, after the drive ("C:") or the
    // share ("\\server\share").
    const bool share = full.Left(2) == u"\\\\";
    int backslashes = 0;
    // Runs one past the last character so that the whole path counts as a prefix too. "C:\a\b"
    // gives "C:", which is skipped, then "C:\a" and "C:\a\b".
    for (int i = 0; i <= full.GetLength(); ++i) {
        if (i < full.GetLength() && full[i] != u'\\')
            continue;
        ++backslashes;
        CString part = full.Left(i);
        // In "\\server\share\x" the prefixes at the first four backslashes end at or before the
        // share, which cannot be created as a folder; the fifth, at the end of the text, is the
        // first one made.
        if (share ? backslashes <= 4 : (part.IsEmpty() || part.Right(1) == u":"))
            continue;
        const CString extended = PathForms::Extended(part);
        if (::CreateDirectoryW(extended.GetWide(), nullptr))
            continue;
        // Kept now, because the attribute query below may overwrite it.
        const DWORD code = ::GetLastError();
        if (code == ERROR_ALREADY_EXISTS)
            continue;
        // Creating a folder that exists can fail with another code, such as access denied on a
        // parent the user may not write to. An existing folder is good enough.
        DWORD attributes = ::GetFileAttributesW(extended.GetWide());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        error = CannotBecause(u"create the folder", code) + u": " + part;
        // Folders made for earlier prefixes stay in place.
        return false;
    }
    return true;
}

bool Exists(const CString& path) {
    // True for a folder as well as a file.
    return ::GetFileAttributesW(PathForms::Extended(FullPath(path)).GetWide()) !=
           INVALID_FILE_ATTRIBUTES;
}

CString FullPath(const CString& path) {
    return PathForms::Full(path);
}

CString ExecutableFolder() {
    const CString path = PathForms::ModuleFile(nullptr);
    // Keeps the last backslash, so a file name can be appended directly.
    return path.Left(path.ReverseFind(u'\\') + 1);
}
} // namespace HostFiles

/*
 * Saves a file by writing a temporary one in the same folder and renaming it into place. Write and
 * CopyFrom differ only in the fill function they give to Replace, which does the rest: it inspects
 * the old file under kFollow, creates the temporary file, has it filled, compares the old content
 * where that is asked for, and renames. Fail and Refuse record in the object why a save stopped,
 * and their false travels back to the caller, who then asks Result for the cause.
 */
#include "CFileReplacer.h"

#include "CFileHandle.h"
#include "PathForms.h"

#include <aclapi.h>
#include <vector>

namespace {
// Writes size bytes; false with the cause in error. A write that succeeds
// with fewer bytes than asked sets no error: on a file that means the disk
// had no more room.
bool WriteSome(HANDLE file, const void* data, DWORD size, DWORD& written, DWORD& error) {
    written = 0;
    if (!::WriteFile(file, data, size, &written, nullptr)) {
        error = ::GetLastError();
        return false;
    }
    if (written == 0 && size != 0) {
        error = ERROR_HANDLE_DISK_FULL;
        return false;
    }
    return true;
}

// 16 MiB per read or write, which fits the DWORD counts of the system calls however large the data
// is: 40 MiB go as 16, 16 and 8.
constexpr DWORD kChunk = 1u << 24;
constexpr int kMarkerLength = 10; // ".~corvale-"
constexpr int kStemLength = 64;   // of the target's name, so the temporary name stays short

bool IsHex8(const CString& text) {
    if (text.GetLength() != 8)
        return false;
    for (int i = 0; i < 8; ++i) {
        const char16_t c = text[i];
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    }
    return true;
}

// Eight hex digits that differ between processes, calls and attempts.
CString UniquePart(unsigned attempt) {
    static unsigned counter = 0;
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    unsigned long value = ::GetCurrentProcessId() * 2654435761u ^
                          static_cast<unsigned long>(now.QuadPart) ^ (++counter * 40503u) ^
                          (attempt * 2246822519u);
    CString text;
    text.Format(u"%08lx", value & 0xFFFFFFFFul);
    return text;
}

// "\\?\C:\x" as the native path "\??\C:\x" that a rename by handle takes.
std::wstring NativeName(const CString& extended) {
    std::wstring name = extended.GetWide();
    if (name.compare(0, 4, L"\\\\?\\") == 0)
        name[1] = L'?';
    return name;
}
} // namespace

const char16_t* const CFileReplacer::kTempMarker = u".~corvale-";

CFileReplacer::CFileReplacer(const CString& path, Links links) : m_path(path), m_rule(links) {}

CFileReplacer::~CFileReplacer() {
    if (m_security)
        ::LocalFree(m_security);
}

// Returns false so that a caller can record the failure and leave in one statement. The step is
// kept as a pointer, so it must be text that outlives the object, such as a literal.
bool CFileReplacer::Fail(const char16_t* step, DWORD error) {
    m_outcome = Outcome::kFailed;
    m_step = step;
    m_error = error;
    return false;
}

bool CFileReplacer::Refuse(Outcome outcome) {
    m_outcome = outcome;
    return false;
}

int CFileReplacer::RemoveStaleTemporaries(const CString& folder) {
    WIN32_FIND_DATAW found;
    const CString pattern = folder + u"*" + kTempMarker + u"*.tmp";
    HANDLE find = ::FindFirstFileW(pattern.GetWide(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    int removed = 0;
    do {
        const CString name = CString::FromWide(found.cFileName);
        // Counts back from the end over ".tmp", the eight digits and the marker:
        // "a.txt.~corvale-0012abcd.tmp" has 27 characters, so the marker must start at 5. Below 1
        // there is no target name in front of it, and the file is passed over.
        const int marker = name.GetLength() - 4 - 8 - kMarkerLength;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || marker < 1 ||
            name.Mid(marker, kMarkerLength) != kTempMarker ||
            !IsHex8(name.Mid(marker + kMarkerLength, 8)))
            continue;
        // A save under way holds its file open without sharing deletion, so
        // only the files of saves that ended without renaming them go.
        if (::DeleteFileW((folder + name).GetWide()))
            ++removed;
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
    return removed;
}

bool CFileReplacer::InspectTarget(HANDLE& target) {
    // Readers may share it; a program writing it now makes the save fail.
    target = ::CreateFileW(m_target.GetWide(), GENERIC_READ | READ_CONTROL,
                           FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (target == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            return Fail(u"write the file", error);
        // Gone since it was read: another program moved or removed it.
        return m_expected ? Refuse(Outcome::kChanged) : true;
    }
    if (m_createOnly)
        return Refuse(Outcome::kExists);
    DWORD error = 0;
    const CString final = PathForms::FinalOf(target, error);
    if (final.IsEmpty())
        return Fail(u"write the file", error);
    // From here on the path is the one behind any link, so the temporary file and the rename land
    // beside the real file and the link itself is untouched.
    m_target = final;
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(target, &info))
        return Fail(u"write the file", ::GetLastError());
    m_attributes = info.dwFileAttributes;
    if (m_attributes & FILE_ATTRIBUTE_READONLY)
        return Refuse(Outcome::kReadOnly);
    if (info.nNumberOfLinks > 1) {
        m_links = info.nNumberOfLinks;
        return Refuse(Outcome::kHardLinks);
    }
    // Owner, group and access list; a file system without them (FAT) has
    // nothing to keep.
    if (::GetSecurityInfo(target, SE_FILE_OBJECT,
                          OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION |
                              DACL_SECURITY_INFORMATION,
                          nullptr, nullptr, nullptr, nullptr, &m_security) != ERROR_SUCCESS)
        m_security = nullptr;
    return true;
}

// Compares the length first, then the bytes chunk by chunk. InspectTarget opened the handle
// without sharing writes, so no other program can open the file for writing until Replace closes
// it. A read of 0 bytes before the expected end counts as a change.
bool CFileReplacer::StillAsExpected(HANDLE target) {
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(target, &size))
        return Fail(u"read the file", ::GetLastError());
    if (static_cast<unsigned long long>(size.QuadPart) != m_expected->size())
        return Refuse(Outcome::kChanged);
    std::vector<char> chunk(kChunk);
    size_t at = 0;
    while (at < m_expected->size()) {
        DWORD want = static_cast<DWORD>(std::min<size_t>(kChunk, m_expected->size() - at));
        DWORD read = 0;
        if (!::ReadFile(target, chunk.data(), want, &read, nullptr))
            return Fail(u"read the file", ::GetLastError());
        if (read == 0 || m_expected->compare(at, read, chunk.data(), read) != 0)
            return Refuse(Outcome::kChanged);
        at += read;
    }
    return true;
}

// The order of steps matters: the new bytes are complete and flushed before the old content is
// compared, and the comparison comes as late as it can, just before the old file is closed and
// replaced. The outcome is reset first, so that a result from an earlier call does not linger.
bool CFileReplacer::Replace(const Fill& fill) {
    m_outcome = Outcome::kDone;
    m_target = PathForms::Extended(PathForms::Full(m_path));
    CFileHandle target;
    if (m_rule == Links::kFollow && !InspectTarget(*target.Receive()))
        return false;

    // The temporary file shares the target's folder because this rename cannot move a file to
    // another volume. For "\\?\C:\d\a.txt" the last backslash is at 8, which gives the folder
    // "\\?\C:\d\" and the stem "a.txt".
    const int slash = m_target.ReverseFind(u'\\');
    const CString folder = m_target.Left(slash + 1);
    RemoveStaleTemporaries(folder);

    // The old file's attributes (read-only excepted: it is refused) and
    // security descriptor, given to the new file as it is made.
    DWORD attributes = m_attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                       FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    if (attributes == 0)
        attributes = FILE_ATTRIBUTE_NORMAL;
    SECURITY_ATTRIBUTES security = {sizeof(security), m_security, FALSE};
    const CString stem = m_target.Mid(slash + 1).Left(kStemLength);
    CString tempPath;
    CFileHandle temp;
    for (unsigned attempt = 0; temp.get() == INVALID_HANDLE_VALUE; ++attempt) {
        tempPath = folder + stem + kTempMarker + UniquePart(attempt) + u".tmp";
        // Held open, deletion not shared, until renamed: a later save's
        // clean-up passes it over.
        *temp.Receive() =
            ::CreateFileW(tempPath.GetWide(), GENERIC_WRITE | DELETE, FILE_SHARE_READ,
                          m_security ? &security : nullptr, CREATE_NEW, attributes, nullptr);
        if (temp.get() != INVALID_HANDLE_VALUE)
            break;
        const DWORD error = ::GetLastError();
        // A name already taken leads to another try with a new suffix, 17 names in all (attempts 0
        // to 16); any other error ends the save at once.
        if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) || attempt == 16)
            return Fail(u"write the file", error);
    }

    DWORD error = 0;
    bool ok = fill(temp.get(), error);
    if (!ok)
        Fail(u"write the file", error);
    // Flushed before the rename, so that the target's name does not come to stand for data still
    // waiting in the system's cache.
    if (ok && !::FlushFileBuffers(temp.get()))
        ok = Fail(u"write the file", ::GetLastError());
    if (ok && m_expected && target.get() != INVALID_HANDLE_VALUE)
        ok = StillAsExpected(target.get());
    // The system renames nothing over a file that is open.
    target.Close();
    if (ok) {
        const std::wstring name = NativeName(m_target);
        // The structure already has room for one character of the name, so the zeroed buffer keeps
        // a null behind the copy. FileNameLength counts bytes without that null: 8 characters give
        // 16.
        std::vector<BYTE> buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
        auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
        // Under CreateOnly the system itself turns down the rename if a file has appeared since
        // the inspection, which leaves no gap between check and rename.
        rename->ReplaceIfExists = m_createOnly ? FALSE : TRUE;
        rename->RootDirectory = nullptr;
        rename->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
        std::copy(name.begin(), name.end(), rename->FileName);
        if (!::SetFileInformationByHandle(temp.get(), FileRenameInfo, rename,
                                          static_cast<DWORD>(buffer.size()))) {
            error = ::GetLastError();
            ok = m_createOnly && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
                     ? Refuse(Outcome::kExists)
                     : Fail(u"write the file", error);
        }
    }
    // The handle does not share deletion, so it must be closed before DeleteFileW can remove the
    // temporary file.
    temp.Close();
    if (!ok)
        ::DeleteFileW(tempPath.GetWide());
    return ok;
}

bool CFileReplacer::Write(const void* data, size_t size) {
    return Replace([data, size](HANDLE temp, DWORD& error) {
        const char* bytes = static_cast<const char*>(data);
        // A short write only moves the position on, and the rest is asked for again; on a full
        // disk the next write brings 0 bytes, which WriteSome reports. A size of 0 skips the loop
        // and gives an empty file.
        for (size_t at = 0; at < size;) {
            const DWORD want = static_cast<DWORD>(std::min<size_t>(kChunk, size - at));
            DWORD written = 0;
            if (!WriteSome(temp, bytes + at, want, written, error))
                return false;
            at += written;
        }
        return true;
    });
}

bool CFileReplacer::CopyFrom(const CString& source) {
    // Opened before Replace begins, so an unreadable source ends the call with the target not even
    // looked at.
    CFileHandle from(::CreateFileW(PathForms::Extended(PathForms::Full(source)).GetWide(),
                                   GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (from.get() == INVALID_HANDLE_VALUE)
        return Fail(u"read the file", ::GetLastError());
    return Replace([&from](HANDLE temp, DWORD& error) {
        std::vector<char> chunk(kChunk);
        for (;;) {
            DWORD read = 0, written = 0;
            if (!::ReadFile(from.get(), chunk.data(), kChunk, &read, nullptr)) {
                error = ::GetLastError();
                return false;
            }
            if (read == 0)
                return true;
            if (!WriteSome(temp, chunk.data(), read, written, error))
                return false;
            if (written != read) {
                error = ERROR_HANDLE_DISK_FULL;
                return false;
            }
        }
    });
}

// Replaces a file the one way the library and the driver write files: the
// new bytes go to a temporary file beside the target, which takes the old
// file's attributes and security before it is renamed over the target, so
// a failure at any moment leaves the old file whole. Paths of any length
// are passed in extended-length form.
//
// The system's ReplaceFileW is not used: under Wine it copies neither the
// attributes nor the security descriptor and builds a temporary name in a
// buffer of MAX_PATH characters.
#pragma once

#include "../CString.h"

#include <functional>
#include <string>
#include <windows.h>

class CFileReplacer {
public:
    enum class Links {
        // A user's file: a symbolic link is resolved and its target replaced
        // (the link stays); a read-only file and a file of several hard
        // links are refused (replacing would part the names).
        kFollow,
        // A file the writer owns (a published file): whatever is at the
        // place, a link too, is replaced and nothing outside is written.
        kReplace,
    };
    enum class Outcome { kDone, kFailed, kReadOnly, kHardLinks, kChanged, kExists };

    CFileReplacer(const CString& path, Links links);
    CFileReplacer(const CFileReplacer&) = delete;
    CFileReplacer& operator=(const CFileReplacer&) = delete;

    // Replace only while the target holds exactly these bytes (kChanged).
    void ExpectContent(const std::string* bytes) { m_expected = bytes; }
    // Never replace: a file of the name already there gives kExists.
    void CreateOnly() { m_createOnly = true; }

    bool Write(const void* data, size_t size);
    // The source's bytes (read whole, under 2 GB).
    bool CopyFrom(const CString& source);

    Outcome Result() const { return m_outcome; }
    // For kFailed: the step that failed ("create the file") and the system's
    // error code captured at the failing call.
    const char16_t* FailedStep() const { return m_step; }
    DWORD SystemError() const { return m_error; }
    // For kHardLinks: how many names the file has.
    DWORD LinkCount() const { return m_links; }

    // The marker in the name of every temporary file of ours:
    // NAME.~corvale-XXXXXXXX.tmp beside the file NAME.
    static const char16_t* const kTempMarker;
    // Removes the temporary files of ours in the folder that no process
    // holds open (left by a save that was killed); returns how many.
    static int RemoveStaleTemporaries(const CString& folder);

    ~CFileReplacer();

private:
    // Writes the temporary file's bytes; false with the error captured.
    using Fill = std::function<bool(HANDLE temp, DWORD& error)>;
    bool Replace(const Fill& fill);
    bool Fail(const char16_t* step, DWORD error);
    bool Refuse(Outcome outcome);
    bool InspectTarget(HANDLE& target);
    bool StillAsExpected(HANDLE target);

    CString m_path;
    Links m_rule;
    const std::string* m_expected = nullptr;
    bool m_createOnly = false;
    CString m_target;                          // extended-length; links resolved for kFollow
    DWORD m_attributes = 0;                    // the old file's
    PSECURITY_DESCRIPTOR m_security = nullptr; // the old file's (LocalFree)
    Outcome m_outcome = Outcome::kDone;
    const char16_t* m_step = u"";
    DWORD m_error = 0;
    DWORD m_links = 1;
};

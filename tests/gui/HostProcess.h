// corvale-host.exe started as a person starts it, with its output caught in
// files, so a test can drive the windows it opens and read what it printed.
#pragma once

#include "framework/CString.h"

#include <string>
#include <vector>

namespace gui {
class HostProcess {
public:
    explicit HostProcess(const std::vector<CString>& args);
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;
    // Ends the process if it still runs, and removes the output files.
    ~HostProcess();

    bool Started() const { return m_process != nullptr; }
    // Its first visible top-level window of the class ("Prefix*": of a class
    // whose name begins with Prefix), or null on timeout.
    HWND WaitForWindow(const wchar_t* cls, DWORD timeoutMs = 15000) const;
    // Waits for the end; the exit code, or ~0u on timeout.
    DWORD Wait(DWORD timeoutMs = 15000);
    std::string Out() const;
    std::string Err() const;

private:
    HANDLE m_process = nullptr;
    DWORD m_processId = 0;
    CString m_outPath;
    CString m_errPath;
};

// The visible window of the library's classes ("Corvale:...") that the
// window owns (the colour palette, in this process or another), once it is
// sized (it is made 100 pixels wide, then sized to its cells) and its thread
// is back at its messages, so that its creation has returned (it holds the
// capture); null after 5 seconds.
HWND WaitForOwnedPopup(HWND owner);

// The class atom of a button made here, outside the library's activation
// context (the system's classic button) or inside it (Common Controls 6).
// Atoms are shared by the processes of a desktop, so comparing a control's
// atom with these tells its version in another process.
ULONG_PTR ButtonClassAtom(bool libraryContext);

// The folder of this test program (the build's bin folder, beside
// corvale-host.exe), ending in a backslash.
CString TestProgramFolder();

// The bytes of a file; empty when it cannot be read.
std::string ReadFileBytes(const CString& path);

// A file in the temporary folder with the bytes, removed with the object.
class TempFile {
public:
    TempFile(const char16_t* name, const std::string& bytes);
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile();
    const CString& Path() const { return m_path; }

private:
    CString m_path;
};
} // namespace gui

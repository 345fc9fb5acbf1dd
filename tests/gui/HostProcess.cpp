/*
 * Starts corvale-host.exe with its standard output and error going into temporary files, finds its
 * windows by polling, and reads the files back on request. The constructor leaves a process handle
 * and id for the waiting methods; if the start fails it records a test failure and leaves both at
 * zero, so callers still get ordinary "not found" results. The free helpers look for a popup by
 * its owner, read and make files, and fetch a button's class atom for comparison.
 */
#include "HostProcess.h"

#include "framework/win32/CWnd.h"
#include "host/HostCommand.h"
#include "tests/common/StartProcess.h"

#include <gtest/gtest.h>

#include <cwchar>

#include <cstdio>

namespace gui {
namespace {
CString TempPath(const char16_t* name) {
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    CString path = CString::FromWide(folder);
    CString unique;
    unique.Format(u"corvale-gui-%lu-%lu-", ::GetCurrentProcessId(), ::GetTickCount());
    // The folder from GetTempPathW ends in a backslash, so the parts join directly, giving a name
    // such as "corvale-gui-4242-90500-out.txt".
    return path + unique + name;
}

} // namespace

namespace {
struct OwnedSearch {
    HWND owner;
    HWND found;
};

BOOL CALLBACK MatchOwnedPopup(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<OwnedSearch*>(param);
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    RECT r{};
    // The width test passes over a popup still at its initial 100 pixels, so that a later poll
    // finds it sized. The class prefix is 8 characters and is compared with case.
    if (::GetWindow(window, GW_OWNER) == search->owner && ::IsWindowVisible(window) &&
        wcsncmp(name, L"Corvale:", 8) == 0 && ::GetWindowRect(window, &r) &&
        r.right - r.left > 100) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}
} // namespace

HWND WaitForOwnedPopup(HWND owner) {
    OwnedSearch search{owner, nullptr};
    // 200 looks with pauses of 25 ms make up the 5 second limit. Only windows of the owner's own
    // thread are enumerated.
    for (int i = 0; i < 200 && !search.found; ++i, ::Sleep(25))
        ::EnumThreadWindows(::GetWindowThreadProcessId(owner, nullptr), &MatchOwnedPopup,
                            reinterpret_cast<LPARAM>(&search));
    // WM_NULL does nothing itself, but the send returns only when the popup's thread takes
    // messages again or 2 seconds pass. The window is returned either way.
    if (search.found) {
        DWORD_PTR ignored = 0;
        ::SendMessageTimeoutW(search.found, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored);
    }
    return search.found;
}

CString TestProgramFolder() {
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    CString path = CString::FromWide(self);
    // Keeps the last backslash: in "C:\bin\t.exe" it is at index 6, so 7 characters remain.
    return path.Left(path.ReverseFind(u'\\') + 1);
}

std::string ReadFileBytes(const CString& path) {
    std::string bytes;
    // Sharing write access lets the output be read while the host still has the file open for
    // writing.
    HANDLE file = ::CreateFileW(path.GetWide(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char chunk[4096];
    DWORD read = 0;
    // At the end of a file ReadFile succeeds with zero bytes, so the count has to end the loop.
    while (::ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0)
        bytes.append(chunk, read);
    ::CloseHandle(file);
    return bytes;
}

namespace {

HANDLE Inheritable(const CString& path) {
    // TRUE makes the handle inheritable, which the child needs to use it as its standard output or
    // error.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return ::CreateFileW(path.GetWide(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

struct Search {
    DWORD processId;
    const wchar_t* cls;
    HWND found;
};

BOOL CALLBACK Match(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    wchar_t name[128] = {};
    ::GetClassNameW(window, name, 128);
    // "Prefix*" matches every class name that begins with Prefix.
    const size_t length = std::wcslen(search->cls);
    const bool prefix = length > 0 && search->cls[length - 1] == L'*';
    // For L"Corvale*" the length is 8, so the first 7 characters are compared; a lone L"*"
    // compares none and matches any class. Both forms ignore case.
    const bool same = prefix ? _wcsnicmp(name, search->cls, length - 1) == 0
                             : ::lstrcmpiW(name, search->cls) == 0;
    if (process == search->processId && ::IsWindowVisible(window) && same) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}
} // namespace

HostProcess::HostProcess(const std::vector<CString>& args)
    : m_outPath(TempPath(u"out.txt")), m_errPath(TempPath(u"err.txt")) {
    CString line = u"\"" + TestProgramFolder() + u"corvale-host.exe\"";
    for (const CString& arg : args)
        line += u" \"" + arg + u"\"";

    // These handles are closed below whether or not the start succeeds; a running child keeps its
    // inherited ones.
    HANDLE out = Inheritable(m_outPath);
    HANDLE err = Inheritable(m_errPath);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION info{};
    // A separate copy gives StartProcess a writable buffer. The cast relies on wchar_t being 16
    // bits wide, as it is on Windows.
    std::u16string command = line.Str();
    DWORD error = 0;
    if (StartProcess(nullptr, reinterpret_cast<wchar_t*>(&command[0]), startup, info, error)) {
        ::CloseHandle(info.hThread);
        m_process = info.hProcess;
        m_processId = info.dwProcessId;
    } else {
        ADD_FAILURE() << "cannot start corvale-host.exe (error " << error << ")";
    }
    ::CloseHandle(out);
    ::CloseHandle(err);
}

HostProcess::~HostProcess() {
    if (m_process) {
        // Termination completes asynchronously, so the second wait gives the process time to let
        // go of the output files, which cannot be deleted while it holds them open.
        if (::WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(m_process, 99);
            ::WaitForSingleObject(m_process, 5000);
        }
        ::CloseHandle(m_process);
    }
    ::DeleteFileW(m_outPath.GetWide());
    ::DeleteFileW(m_errPath.GetWide());
}

HWND HostProcess::WaitForWindow(const wchar_t* cls, DWORD timeoutMs) const {
    // The unsigned difference from this start stays right even when the tick count wraps to zero.
    const DWORD start = ::GetTickCount();
    do {
        Search search{m_processId, cls, nullptr};
        ::EnumWindows(&Match, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        // This wait is also the 20 ms pause between looks. With the null handle of a failed start
        // it fails instead of timing out, which ends the search too.
        if (::WaitForSingleObject(m_process, 20) != WAIT_TIMEOUT)
            return nullptr; // ended without showing it
    } while (::GetTickCount() - start < timeoutMs);
    return nullptr;
}

DWORD HostProcess::Wait(DWORD timeoutMs) {
    // A failed start and a timeout both give ~0u and skip the crash check below.
    if (!m_process || ::WaitForSingleObject(m_process, timeoutMs) != WAIT_OBJECT_0)
        return ~0u;
    DWORD code = ~0u;
    ::GetExitCodeProcess(m_process, &code);
    // A crash fails the test that ran the driver, whatever else it checks.
    EXPECT_NE(code, static_cast<DWORD>(kInternalErrorExit)) << Err();
    return code;
}

std::string HostProcess::Out() const {
    return ReadFileBytes(m_outPath);
}

std::string HostProcess::Err() const {
    return ReadFileBytes(m_errPath);
}

TempFile::TempFile(const char16_t* name, const std::string& bytes) : m_path(TempPath(name)) {
    // Nobody else can open the file while the bytes go in; the handle is closed before the
    // constructor ends, so the path can be opened afterwards.
    HANDLE file = ::CreateFileW(m_path.GetWide(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        ::CloseHandle(file);
    }
}

TempFile::~TempFile() {
    ::DeleteFileW(m_path.GetWide());
}
ULONG_PTR ButtonClassAtom(bool libraryContext) {
    if (libraryContext) {
        CWnd button; // CreateEx activates the library's context
        button.CreateEx(0, L"BUTTON", L"", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0);
        return ::GetClassLongPtrW(button, GCW_ATOM);
    }
    HWND button = ::CreateWindowExW(0, L"BUTTON", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    nullptr, nullptr);
    // The atom is read through a live window, so this comes before the destroy.
    ULONG_PTR atom = ::GetClassLongPtrW(button, GCW_ATOM);
    ::DestroyWindow(button);
    return atom;
}
} // namespace gui

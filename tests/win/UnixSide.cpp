#include "UnixSide.h"

#include "ProcessRunner.h"

#include <windows.h>

#include <cstdlib>

namespace {
// A shell word: single quotes (the tests' paths hold none).
CString ShellWord(const CString& word) {
    return u"'" + word + u"'";
}

struct UnixRun {
    DWORD status = ~0u;
    std::string out;
};

// Wine starts a Linux program given by its Unix path, but gives no exit
// code for it and its handle is not waited on: the program runs under
// /bin/sh, which writes its output and then its status to files that the
// test waits for.
UnixRun Run(const char16_t* program, const std::vector<CString>& args) {
    UnixRun result;
    TempFolder folder;
    const CString out = folder.File(u"out.txt");
    const CString status = folder.File(u"status.txt");
    CString command = ShellWord(program);
    for (const CString& a : args)
        command += u" " + ShellWord(a);
    const CString unixStatus = ShellWord(UnixPath(status));
    command += u" > " + ShellWord(UnixPath(out)) + u"; echo $? > " + unixStatus + u".part; mv " +
               unixStatus + u".part " + unixStatus;
    // Split by the Windows rules into sh's arguments: -c and the command.
    std::wstring line((u"/bin/sh -c \"" + command + u"\"").GetWide());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(L"/bin/sh", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process))
        return result;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    for (int waited = 0; waited < 20000; waited += 10) {
        const std::vector<BYTE> text = ReadFileBytes(status);
        if (!text.empty()) {
            result.status =
                static_cast<DWORD>(std::atoi(std::string(text.begin(), text.end()).c_str()));
            const std::vector<BYTE> bytes = ReadFileBytes(out);
            result.out.assign(bytes.begin(), bytes.end());
            return result;
        }
        ::Sleep(10);
    }
    return result;
}
} // namespace

CString UnixPath(const CString& windowsPath) {
    using ToUnix = char*(CDECL*)(const wchar_t*);
    auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix)
        return CString();
    char* name = toUnix(windowsPath.GetWide());
    if (!name)
        return CString();
    CString path = CString::FromUtf8(name);
    ::HeapFree(::GetProcessHeap(), 0, name);
    path.TrimRight(u"/");
    return path;
}

DWORD RunUnix(const char16_t* program, const std::vector<CString>& args) {
    return Run(program, args).status;
}

std::string UnixOutput(const char16_t* program, const std::vector<CString>& args) {
    return Run(program, args).out;
}

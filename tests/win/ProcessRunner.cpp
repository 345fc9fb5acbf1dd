/*
 * Runs programs of the build as child processes for the tests and gathers their output, exit code
 * and files. HostOutput builds on RunHost, which finds the executable through BesideTestProgram
 * and hands it to RunProcess; that one quotes the arguments, drains both pipes and fills a
 * ProcessResult. RunProcess reports a failed start only in its result, while RunHost and
 * HostOutput turn bad results into test failures. TempFolder gives a test its own folder, whose
 * path keeps a closing backslash because DeleteTree and File append names to it directly.
 */
#include "ProcessRunner.h"

#include "framework/win32/PathForms.h"
#include "tests/common/StartProcess.h"

#include <shellapi.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>

namespace {
// An empty argument must be quoted too, or it would vanish from the command line and shift the
// ones after it.
CString Quote(const CString& arg) {
    if (!arg.IsEmpty() && arg.FindOneOf(u" \t\"") < 0)
        return arg;
    // The rule of CommandLineToArgvW: backslashes before a quote are doubled.
    CString out(u"\"");
    int backslashes = 0;
    for (int i = 0; i < arg.GetLength(); ++i) {
        char16_t c = arg[i];
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        // One backslash before a quote becomes 1 * 2 + 1 = 3: two stand for the backslash itself,
        // the third escapes the quote.
        if (c == u'"')
            backslashes = backslashes * 2 + 1;
        out += CString(u'\\', backslashes);
        backslashes = 0;
        out += c;
    }
    out += CString(u'\\', backslashes * 2);
    return out + u"\"";
}

// Reads until ReadFile fails, which for a pipe normally means that the last write handle is
// closed. The caller must therefore have closed its own copy first.
std::string Drain(HANDLE pipe) {
    std::string data;
    char buf[4096];
    DWORD n;
    while (::ReadFile(pipe, buf, sizeof buf, &n, nullptr) && n)
        data.append(buf, n);
    return data;
}

// The folder must end in a backslash, since names are appended to it as they are. Contents go
// first because RemoveDirectoryW takes only an empty folder.
void DeleteTree(const CString& folder) {
    WIN32_FIND_DATAW found;
    HANDLE find = ::FindFirstFileW((folder + u"*").GetWide(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            CString name = CString::FromWide(found.cFileName);
            if (name == u"." || name == u"..")
                continue;
            CString path = folder + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                DeleteTree(path + u"\\");
            else
                ::DeleteFileW(path.GetWide());
        } while (::FindNextFileW(find, &found));
        ::FindClose(find);
    }
    ::RemoveDirectoryW(folder.Left(folder.GetLength() - 1).GetWide());
}
} // namespace

ProcessResult RunProcess(const CString& exe, const std::vector<CString>& args) {
    ProcessResult result;
    // Both ends of a pipe are created inheritable; the read ends are then taken out again, as only
    // the write ends are for the child.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE outRead, outWrite, errRead, errWrite;
    ::CreatePipe(&outRead, &outWrite, &inherit, 0);
    ::CreatePipe(&errRead, &errWrite, &inherit, 0);
    ::SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);

    CString command = Quote(exe);
    for (const CString& a : args)
        command += u" " + Quote(a);
    // CreateProcessW may write into its command line, so it gets a modifiable copy.
    std::wstring line(command.GetWide());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = outWrite;
    startup.hStdError = errWrite;
    PROCESS_INFORMATION process{};
    DWORD error = 0;
    // The parent's write ends are closed right after this, started or not. While they were open,
    // Drain would wait forever for the end of the pipe.
    const BOOL started = StartProcess(exe.GetWide(), line.data(), startup, process, error);
    ::CloseHandle(outWrite);
    ::CloseHandle(errWrite);
    if (started) {
        // Both pipes are read at once. Read in turn, a child that filled the second pipe would
        // block, and the first would never end.
        std::thread errThread([&] { result.err = Drain(errRead); });
        result.out = Drain(outRead);
        errThread.join();
        ::WaitForSingleObject(process.hProcess, INFINITE);
        ::GetExitCodeProcess(process.hProcess, &result.exitCode);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    } else {
        // The exit code keeps its initial ~0u here, so a failed start cannot pass for success.
        result.err = "cannot start " + exe.ToUtf8() + " (error " + std::to_string(error) + ")";
    }
    ::CloseHandle(outRead);
    ::CloseHandle(errRead);
    return result;
}

CString BesideTestProgram(const char16_t* name) {
    wchar_t buffer[MAX_PATH];
    DWORD n = ::GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    CString path = CString::FromWide(std::wstring(buffer, n).c_str());
    return path.Left(path.ReverseFind(u'\\') + 1) + name;
}

ProcessResult RunHost(const std::vector<CString>& args) {
    ProcessResult r = RunProcess(BesideTestProgram(u"corvale-host.exe"), args);
    // A crash fails the test that ran the driver, whatever else it checks.
    EXPECT_NE(r.exitCode, static_cast<DWORD>(kInternalErrorExit)) << r.err;
    EXPECT_EQ(r.err.find("internal error"), std::string::npos) << r.err;
    return r;
}

std::string HostOutput(const std::vector<CString>& args) {
    ProcessResult r = RunHost(args);
    EXPECT_EQ(r.exitCode, 0u) << r.err;
    EXPECT_EQ(r.err, "");
    return r.out;
}

TempFolder::TempFolder() {
    wchar_t base[MAX_PATH];
    ::GetTempPathW(MAX_PATH, base);
    static int counter = 0;
    CString name;
    // The process id separates test programs running at once, the counter the folders within one
    // of them.
    name.Format(u"corvale-test-%lu-%d\\", ::GetCurrentProcessId(), ++counter);
    m_path = CString::FromWide(base) + name;
    ::CreateDirectoryW(m_path.GetWide(), nullptr);
}

TempFolder::~TempFolder() {
    DeleteTree(m_path);
}

std::vector<CString> FilesIn(const CString& folder) {
    std::vector<CString> names;
    CString pattern = folder;
    // With or without closing backslashes, the pattern gets exactly one before the star.
    pattern.TrimRight(u"\\");
    WIN32_FIND_DATAW found;
    HANDLE find = ::FindFirstFileW((PathForms::Extended(pattern) + u"\\*").GetWide(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        CString name = CString::FromWide(found.cFileName);
        if (name != u"." && name != u"..")
            names.push_back(name);
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
    std::sort(names.begin(), names.end(),
              [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    return names;
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<BYTE> ReadFileBytes(const CString& path) {
    std::ifstream in(path.GetWide(), std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const CString& path, const std::vector<BYTE>& bytes) {
    std::ofstream out(path.GetWide(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

PluginLibrary& TestLibrary() {
    static PluginLibrary library;
    // Loading is tried once, but the expectation runs on each call, so a failed load is reported
    // in each test that uses the library.
    static bool loaded = library.Load(DefaultLibraryPath());
    EXPECT_TRUE(loaded) << library.Error().ToUtf8();
    return library;
}

::testing::AssertionResult FailedWithOneLine(const ProcessResult& r, const std::string& error) {
    if (r.exitCode == 0)
        return ::testing::AssertionFailure() << "exit code 0, expected a failure";
    if (!r.out.empty())
        return ::testing::AssertionFailure() << "wrote to standard output: " << r.out;
    // The first line feed must also be the last character, which rules out both a second line and
    // an unfinished one.
    if (r.err.rfind("corvale-host: ", 0) != 0 || r.err.find('\n') != r.err.size() - 1)
        return ::testing::AssertionFailure() << "not one corvale-host line: " << r.err;
    if (r.err.find(error) == std::string::npos)
        return ::testing::AssertionFailure() << "no \"" << error << "\" in: " << r.err;
    return ::testing::AssertionSuccess();
}

// Runs a program of the build (corvale-host.exe) and collects what it wrote.
#pragma once

#include "framework/CString.h"
#include "host/HostCommand.h"
#include "host/PluginLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct ProcessResult {
    DWORD exitCode = ~0u;
    std::string out; // standard output, bytes as written
    std::string err; // standard error
};

// Runs the executable with the arguments (quoted as needed) and waits for it.
ProcessResult RunProcess(const CString& exe, const std::vector<CString>& args);

// Path of a file beside the running test program.
CString BesideTestProgram(const char16_t* name);

// corvale-host.exe beside the test program with these arguments. A crash
// report of the driver (status kInternalErrorExit) fails the calling test.
ProcessResult RunHost(const std::vector<CString>& args);

// Standard output of a RunHost that must succeed: a run that failed (to
// start, or with an error) fails the calling test with what it reported,
// instead of leaving a short text to be compared.
std::string HostOutput(const std::vector<CString>& args);

// Corvale.uvlx beside the test program, loaded once for the whole run.
PluginLibrary& TestLibrary();

// The driver failed with nothing on standard output and one line on standard
// error, "corvale-host: ..." holding the expected text.
::testing::AssertionResult FailedWithOneLine(const ProcessResult& r, const std::string& error);

// A fresh empty folder under the system's temporary folder; removed with its
// files when the object goes.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();
    // The folder's path ending in a backslash.
    const CString& Path() const { return m_path; }
    CString File(const char16_t* name) const { return m_path + name; }

private:
    CString m_path;
};

std::vector<BYTE> ReadFileBytes(const CString& path);
// The names of the files and folders in a folder (with or without a closing
// backslash), sorted by code unit; none when it cannot be read.
std::vector<CString> FilesIn(const CString& folder);
void WriteFileBytes(const CString& path, const std::vector<BYTE>& bytes);

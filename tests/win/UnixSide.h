// The Linux side of the Wine prefix, as a user's own tools reach the files
// the driver works on: symbolic and hard links made with ln, modes set with
// chmod, trees removed without following links.
#pragma once

#include "framework/CString.h"

#include <vector>

// The Unix path of a Windows path (Wine's own mapping); empty when it has
// none.
CString UnixPath(const CString& windowsPath);

// Runs a Linux program (such as /bin/ln) with Unix arguments; its exit code,
// or ~0u when it could not be started.
DWORD RunUnix(const char16_t* program, const std::vector<CString>& args);

// A Linux program's standard output.
std::string UnixOutput(const char16_t* program, const std::vector<CString>& args);

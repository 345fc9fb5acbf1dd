// CreateProcessW for the tests that run the driver: Wine fails a process
// start now and then on a busy machine (seen once on two cores, with a build
// running beside the tests), so a start is tried three times before the test
// hears of it. On failure, error holds the last start's error code.
#pragma once

#include <windows.h>

inline BOOL StartProcess(const wchar_t* application, wchar_t* commandLine, STARTUPINFOW& startup,
                         PROCESS_INFORMATION& process, DWORD& error) {
    error = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt)
            ::Sleep(250);
        if (::CreateProcessW(application, commandLine, nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                             &startup, &process))
            return TRUE;
        error = ::GetLastError();
    }
    return FALSE;
}

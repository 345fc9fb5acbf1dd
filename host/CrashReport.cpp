// The driver's last word on a crash: one line on standard error and a
// status of its own, instead of whatever the system makes of it.
#include "HostCommand.h"

#include <cstdio>

namespace {
LONG WINAPI ReportCrash(EXCEPTION_POINTERS* info) {
    // The process is in an unknown state: format on the stack and write
    // straight to the handle, without the C runtime's buffers.
    char line[128];
    const EXCEPTION_RECORD* record = info ? info->ExceptionRecord : nullptr;
    const int length = std::snprintf(
        line, sizeof line, "corvale-host: internal error: exception 0x%08lX at 0x%p\n",
        record ? static_cast<unsigned long>(record->ExceptionCode) : 0ul,
        record ? record->ExceptionAddress : nullptr);
    DWORD written = 0;
    if (length > 0)
        ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), line, static_cast<DWORD>(length), &written,
                    nullptr);
    ::ExitProcess(kInternalErrorExit);
}
} // namespace

void InstallCrashReport() {
    // No "program has stopped" box either: the report is the line above.
    ::SetErrorMode(::GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    ::SetUnhandledExceptionFilter(&ReportCrash);
}

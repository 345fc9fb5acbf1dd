// Commands of corvale-host. Each command file registers itself with a
// static HostCommand, so adding a command touches only its own file.
#pragma once

#include "../framework/CString.h"
#include "PluginLibrary.h"

#include <string>
#include <vector>

struct HostContext {
    PluginLibrary& library;
    std::vector<CString> args; // the words after the command name, options included

    // Takes "--name VALUE" out of args; false when absent. Sets error on a
    // missing value.
    bool TakeOption(const char16_t* name, CString& value);
    bool TakeFlag(const char16_t* name);

    // UTF-8 on standard output, bytes as they are (CR LF stays CR LF).
    static void Print(const CString& text);
    static void PrintLine(const CString& text) { Print(text + u"\n"); }
    // "corvale-host: WHAT: WHY" on standard error; returns the exit code 1.
    static int Fail(const CString& what, const CString& why);
    // A whole decimal 32-bit integer, nothing before or after it.
    static bool ParseInt(const CString& text, int& value);

    bool optionError = false;
};

// Exit status of a crash inside the library or the driver, distinct from a
// failure a command reports (1) and a usage error (2).
constexpr int kInternalErrorExit = 70;

// Makes any crash of the process print "corvale-host: internal error:
// exception 0x... at 0x..." and exit with kInternalErrorExit, so that it
// never passes for success (under Wine, with the crash dialog off, a crashed
// process could end with status 0).
void InstallCrashReport();

struct HostCommand {
    using Run = int (*)(HostContext&);
    HostCommand(const char16_t* name, const char* usage, Run run);

    const char16_t* name;
    const char* usage;
    Run run;
    HostCommand* next;

    static HostCommand* First();
};

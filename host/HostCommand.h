// Commands of corvale-host. The table in CommandTable.cpp declares each
// command's arguments and options; the parser (CommandLine) checks a command
// line against it and the usage texts are written from it, so that --help,
// the errors and what a command accepts cannot disagree.
#pragma once

#include "../framework/CString.h"
#include "PluginLibrary.h"

#include <string>
#include <utility>
#include <vector>

// Exit statuses: every command ends with one of these.
constexpr int kDoneExit = 0;
constexpr int kFailedExit = 1; // the command failed; standard error says why
constexpr int kUsageExit = 2;  // the command line is wrong; standard error says where
// A crash inside the library or the driver, distinct from the two above.
constexpr int kInternalErrorExit = 70;

// How the parser checks a value before the command runs. A value it refuses
// is a usage error: "corvale-host: VALUE: REFUSAL".
struct ValueRule {
    const char* choices = nullptr; // "a|b|c": one of these words exactly
    bool (*accepts)(const CString& value) = nullptr;
    const char* refusal = nullptr; // "not an item number"
};

struct ArgumentSpec {
    const char* name; // "PROJECT"
    const char* help;
    ValueRule rule;
};

struct OptionSpec {
    const char* name;  // "--rect"
    const char* value; // "L,T,R,B"; nullptr for a flag, which takes no value
    const char* help;
    ValueRule rule;
};

struct HostContext;

// One command: every argument it takes is required, in order; options may
// come anywhere after the command name, each at most once.
struct HostCommand {
    using Run = int (*)(HostContext&);
    const char* name;
    const char* summary; // one line of the command list
    std::vector<ArgumentSpec> arguments;
    std::vector<OptionSpec> options;
    Run run;
};

// The table, in the order of the command list.
const std::vector<HostCommand>& HostCommands();
// The options every command takes (--library, --help); --version besides.
const std::vector<OptionSpec>& GlobalOptions();
// What each exit status means, for the help text.
const std::vector<std::pair<int, const char*>>& ExitStatuses();

struct HostContext {
    PluginLibrary& library;
    std::vector<CString> args; // the arguments, checked against the command's table entry
    // The options given, each checked against the table; a flag's value is empty.
    std::vector<std::pair<std::string, CString>> options;

    // The value of option "--name" when it was given.
    bool TakeOption(const char16_t* name, CString& value) const;
    bool TakeFlag(const char16_t* name) const;

    // UTF-8 on standard output, bytes as they are (CR LF stays CR LF).
    static void Print(const CString& text);
    static void PrintLine(const CString& text) { Print(text + u"\n"); }
    // "corvale-host: WHAT: WHY" on standard error; returns kFailedExit.
    static int Fail(const CString& what, const CString& why);
    // The same line for a warning: the command goes on.
    static void Warn(const CString& what, const CString& why) { Fail(what, why); }
    // A whole decimal 32-bit integer: an optional minus and digits, nothing
    // before, between or after them.
    static bool ParseInt(const CString& text, int& value);
};

// Makes any crash of the process print "corvale-host: internal error:
// exception 0x... at 0x..." and exit with kInternalErrorExit, so that it
// never passes for success (under Wine, with the crash dialog off, a crashed
// process could end with status 0).
void InstallCrashReport();

// The commands, each in its own file.
int RunInfo(HostContext& ctx);
int RunNew(HostContext& ctx);
int RunUrls(HostContext& ctx);
int RunCheck(HostContext& ctx);
int RunSetUrl(HostContext& ctx);
int RunText(HostContext& ctx);
int RunPublish(HostContext& ctx);
int RunDemo(HostContext& ctx);
int RunPreview(HostContext& ctx);
int RunSelectPage(HostContext& ctx);
int RunEditItem(HostContext& ctx);
int RunEdit(HostContext& ctx);
int RunPickColor(HostContext& ctx);
int RunControls(HostContext& ctx);

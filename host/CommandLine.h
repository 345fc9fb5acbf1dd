// The driver's command line read against the command table: what to do, the
// command's checked arguments and options, or the usage error, and the usage
// texts written from the same table.
#pragma once

#include "../framework/CString.h"
#include "HostCommand.h"

#include <string>
#include <utility>
#include <vector>

class CommandLine {
public:
    enum class Action { Run, Help, Version, UsageError };

    // The words after the program's name.
    explicit CommandLine(const std::vector<CString>& words);

    Action GetAction() const { return m_action; }
    // The command to run, whose help was asked for, or in whose words the
    // usage error is; null for the program's own help and errors before a
    // command.
    const HostCommand* Command() const { return m_command; }
    const CString& Library() const { return m_library; } // empty when not given
    const std::vector<CString>& Arguments() const { return m_arguments; }
    const std::vector<std::pair<std::string, CString>>& Options() const { return m_options; }

    // The help for the action Help, the lines for standard error for UsageError.
    std::string HelpText() const;
    std::string UsageErrorText() const;

    // The program's help: usage, commands, options and exit statuses.
    static std::string ProgramHelp();
    // A command's help: its usage line, summary, arguments and options.
    static std::string CommandHelp(const HostCommand& command);
    // "corvale-host 1.0.0", the release.
    static std::string VersionText();
    // "set-url PROJECT N URL" or "new PROJECT [--rect L,T,R,B]".
    static std::string UsageLine(const HostCommand& command);

private:
    void Read(const std::vector<CString>& words);
    void CheckValues();
    const OptionSpec* FindOption(const std::string& name) const;
    void Refuse(const std::string& message);

    Action m_action = Action::Run;
    const HostCommand* m_command = nullptr;
    CString m_library;
    std::vector<CString> m_arguments;
    std::vector<std::pair<std::string, CString>> m_options;
    std::string m_error;
    bool m_help = false;
};

/*
 * Reads the words of the command line against the table of commands and writes the help and error
 * texts from that same table. The constructor does all the work: Read sorts the words into
 * command, arguments and options, CheckValues applies the table's rules to the values, and the
 * constructor then settles the action. The first error met is the one kept in m_error, and a
 * non-empty m_error also switches Read to looking only for a request for help. The text functions
 * afterwards work from m_command and m_error, or from the table alone.
 */
#include "CommandLine.h"

#include "../resources/ReleaseVersion.h"

namespace {
// A word that names an option: "-" or "--" and a name. "-" alone and a
// negative number ("-1") are values.
bool IsOptionWord(const std::string& word) {
    // The size test comes first so that word[1] exists. "--" passes as an option word too, which
    // is why Read deals with it before it asks here.
    return word.size() > 1 && word[0] == '-' && !(word[1] >= '0' && word[1] <= '9');
}

std::string Quoted(const std::string& word) {
    return "'" + word + "'";
}

std::vector<std::string> Choices(const char* choices) {
    std::vector<std::string> words;
    const std::string list = choices;
    size_t start = 0;
    // Each turn takes the word before a bar; the last word has no bar after it and is added below,
    // so a list without bars is one word.
    for (size_t end; (end = list.find('|', start)) != std::string::npos; start = end + 1)
        words.push_back(list.substr(start, end - start));
    words.push_back(list.substr(start));
    return words;
}

bool IsChoice(const char* choices, const std::string& value) {
    for (const std::string& word : Choices(choices))
        if (word == value)
            return true;
    return false;
}

// "html|header|css" as a sentence's list: "html, header or css".
std::string ChoiceList(const char* choices) {
    const std::vector<std::string> words = Choices(choices);
    std::string list;
    // The first word is tested before the last, so that a list of one word gets no "or".
    for (size_t i = 0; i < words.size(); ++i)
        list += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
    return list;
}

// Rows of "  NAME  help" with the helps in one column.
std::string Rows(const std::vector<std::pair<std::string, std::string>>& rows) {
    // The widest name must be known before a row is written. Beside "--rect L,T,R,B" (14
    // characters), "--help" (6) gets 14 - 6 + 2 = 10 spaces, and the widest name itself gets 2.
    size_t width = 0;
    for (const auto& row : rows)
        width = row.first.size() > width ? row.first.size() : width;
    std::string text;
    for (const auto& row : rows)
        text +=
            "  " + row.first + std::string(width - row.first.size() + 2, ' ') + row.second + "\n";
    return text;
}

std::string OptionWords(const OptionSpec& option) {
    std::string words = option.name;
    // A null value marks a flag, such as "--force", which is shown by its name alone.
    if (option.value)
        words += std::string(" ") + option.value;
    return words;
}

std::vector<std::pair<std::string, std::string>>
OptionRows(const std::vector<OptionSpec>& options) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const OptionSpec& option : options) {
        std::string help = option.help;
        if (option.rule.choices)
            help += ": " + ChoiceList(option.rule.choices);
        rows.push_back({OptionWords(option), help});
    }
    return rows;
}

const char* const kProgram = "corvale-host";
} // namespace

CommandLine::CommandLine(const std::vector<CString>& words) {
    // Values are checked only when the words themselves were in order. Read may already have
    // chosen Version or UsageError, and the tests for Run below leave such a choice alone.
    Read(words);
    if (m_action == Action::Run && m_error.empty())
        CheckValues();
    // A request for help wins over what else is wrong with the line.
    if (m_action == Action::Run && m_help)
        m_action = Action::Help;
    else if (m_action == Action::Run && !m_error.empty())
        m_action = Action::UsageError;
}

void CommandLine::Refuse(const std::string& message) {
    // Later messages are often only consequences of the first, so the first one stays.
    if (m_error.empty())
        m_error = message;
}

const OptionSpec* CommandLine::FindOption(const std::string& name) const {
    // Until the command is known only the global options can be found, so "--rect 0,0,9,9 new P"
    // is refused as an unknown option while "new P --rect 0,0,9,9" is read.
    if (m_command)
        for (const OptionSpec& option : m_command->options)
            if (name == option.name)
                return &option;
    for (const OptionSpec& option : GlobalOptions())
        if (name == option.name)
            return &option;
    return nullptr;
}

void CommandLine::Read(const std::vector<CString>& words) {
    bool optionsEnd = false; // after "--" every word is an argument
    bool helpWord = false;   // "help" in place of the command
    bool sawLibrary = false;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string word = words[i].ToUtf8();
        // After the first wrong word the rest is only looked at for a
        // request for help: what follows an unknown option may be its value.
        if (!m_error.empty()) {
            if (!optionsEnd && (word == "-h" || word == "--help"))
                m_help = true;
            continue;
        }
        if (!optionsEnd && word == "--") {
            optionsEnd = true;
            continue;
        }
        if (optionsEnd || !IsOptionWord(word)) {
            // Only in place of the command is "help" special. The next word is then looked up as
            // the command, so "help new" gives the same text as "new --help"; in "new help" it is
            // the project's name.
            if (!m_command && !helpWord && word == "help" && m_arguments.empty()) {
                helpWord = true;
                m_help = true;
                continue;
            }
            if (!m_command) {
                for (const HostCommand& command : HostCommands())
                    if (word == command.name)
                        m_command = &command;
                if (!m_command) {
                    m_error = "unknown command " + Quoted(word);
                    // Settled here and not through Refuse alone: with the action no longer Run,
                    // the constructor cannot turn it into help, so "--help nosuch" still reports
                    // the unknown command.
                    m_action = Action::UsageError;
                    return;
                }
                continue;
            }
            if (helpWord) {
                Refuse("unexpected argument " + Quoted(word));
                continue;
            }
            m_arguments.push_back(words[i]);
            continue;
        }
        if (word == "-h" || word == "--help") {
            m_help = true;
            continue;
        }
        if (word == "--version") {
            // Reading stops here, and later words are not looked at. Since the action leaves Run,
            // this wins over an earlier --help, but a wrong word before it keeps this line from
            // being reached.
            m_action = Action::Version;
            return;
        }
        // "--name=value" or "--name value".
        const size_t equals = word.find('=');
        // Only the first "=" divides: "--link=a=b" gives the name "--link" and the value "a=b".
        // Without one, equals is npos and the name is the whole word.
        const std::string name = word.substr(0, equals);
        const OptionSpec* option = FindOption(name);
        if (!option) {
            Refuse("unknown option " + Quoted(name));
            continue;
        }
        CString value;
        if (!option->value) {
            if (equals != std::string::npos)
                Refuse("option " + Quoted(name) + " takes no value");
        } else if (equals != std::string::npos) {
            value = CString::FromUtf8(word.substr(equals + 1));
        } else if (i + 1 < words.size()) {
            // The next word is taken whatever it looks like: "--text --help" sets the text to
            // "--help" and asks for no help. The index moves on so that the word is not read
            // again.
            value = words[++i];
        } else {
            Refuse("option " + Quoted(name) + " needs a value (" + option->value + ")");
            continue;
        }
        if (name == "--library") {
            if (sawLibrary)
                Refuse("option " + Quoted(name) + " is given twice");
            // A flag of its own is needed because "--library=" gives an empty value, which
            // m_library cannot tell from an option never given. The path stays out of m_options,
            // the command's own list.
            sawLibrary = true;
            m_library = value;
            continue;
        }
        // A second use is refused even with the same value, so a name stands for one value when
        // the command runs.
        for (const auto& given : m_options)
            if (given.first == name)
                Refuse("option " + Quoted(name) + " is given twice");
        m_options.push_back({name, value});
    }
    // With help asked for, a missing command or argument is no error; "--help" alone and "new
    // --help" both end here.
    if (m_help || !m_error.empty())
        return;
    if (!m_command) {
        Refuse("no command given");
        return;
    }
    // Every argument in the table is required, and their order gives them their meaning. The
    // message names the first word too many or the first one lacking: "set-url P" answers "missing
    // N".
    const auto& specs = m_command->arguments;
    if (m_arguments.size() > specs.size())
        Refuse("unexpected argument " + Quoted(m_arguments[specs.size()].ToUtf8()));
    else if (m_arguments.size() < specs.size())
        Refuse(std::string("missing ") + specs[m_arguments.size()].name);
}

void CommandLine::CheckValues() {
    auto check = [this](const ValueRule& rule, const CString& value) {
        // A rule without choices or test accepts everything. For "text P foo" the choices fail and
        // the message becomes "foo: not a kind of text (html, header, css, script or
        // breakpoint-css)".
        const bool ok = (!rule.choices || IsChoice(rule.choices, value.ToUtf8())) &&
                        (!rule.accepts || rule.accepts(value));
        if (!ok) {
            std::string why = rule.refusal ? rule.refusal : "not accepted";
            if (rule.choices)
                why += " (" + ChoiceList(rule.choices) + ")";
            Refuse(value.ToUtf8() + ": " + why);
        }
    };
    for (size_t i = 0; i < m_arguments.size(); ++i)
        check(m_command->arguments[i].rule, m_arguments[i]);
    // The lookup cannot give null: Read stored these names only after finding them, and the
    // command does not change once set. Options that were not given are not checked.
    for (const auto& given : m_options)
        check(FindOption(given.first)->rule, given.second);
}

std::string CommandLine::HelpText() const {
    return m_command ? CommandHelp(*m_command) : ProgramHelp();
}

std::string CommandLine::UsageErrorText() const {
    std::string text = std::string(kProgram) + ": " + m_error + "\n";
    if (m_command)
        text +=
            std::string("Try '") + kProgram + " " + m_command->name + " --help' for its usage.\n";
    else
        text += std::string("Try '") + kProgram + " --help' for the commands.\n";
    return text;
}

std::string CommandLine::UsageLine(const HostCommand& command) {
    std::string line = command.name;
    // Choices stand in the line themselves, so that "text" shows
    // "html|header|css|script|breakpoint-css" where KIND would be.
    for (const ArgumentSpec& argument : command.arguments)
        line += std::string(" ") + (argument.rule.choices ? argument.rule.choices : argument.name);
    for (const OptionSpec& option : command.options)
        line += " [" + OptionWords(option) + "]";
    return line;
}

std::string CommandLine::ProgramHelp() {
    std::string text = std::string("usage: ") + kProgram +
                       " [--library PATH] COMMAND ARGUMENTS...\n" + "       " + kProgram +
                       " COMMAND --help\n" + "       " + kProgram +
                       " --help | --version\n\n"
                       "Plays the host's part for the plug-in library Corvale.uvlx: loads it and "
                       "calls its object by slot.\n\ncommands:\n";
    std::vector<std::pair<std::string, std::string>> rows;
    for (const HostCommand& command : HostCommands())
        rows.push_back({command.name, command.summary});
    text += Rows(rows) + "\noptions:\n";
    auto options = OptionRows(GlobalOptions());
    // This option is not in GlobalOptions because Read handles the word before any lookup; it is
    // added here so that the help still lists it.
    options.push_back({"--version", "prints the release and exits"});
    text += Rows(options) + "\nexit status:\n";
    rows.clear();
    for (const auto& status : ExitStatuses())
        rows.push_back({std::to_string(status.first), status.second});
    text += Rows(rows);
    return text;
}

std::string CommandLine::CommandHelp(const HostCommand& command) {
    std::string summary = command.summary; // a sentence of its own here
    // The summaries start in lower case because ProgramHelp uses them as table rows.
    if (!summary.empty() && summary[0] >= 'a' && summary[0] <= 'z')
        summary[0] = static_cast<char>(summary[0] - 'a' + 'A');
    std::string text =
        std::string("usage: ") + kProgram + " " + UsageLine(command) + "\n\n" + summary + ".\n";
    if (!command.arguments.empty()) {
        std::vector<std::pair<std::string, std::string>> rows;
        for (const ArgumentSpec& argument : command.arguments) {
            std::string help = argument.help;
            if (argument.rule.choices)
                help += ": " + ChoiceList(argument.rule.choices);
            rows.push_back({argument.name, help});
        }
        text += "\narguments:\n" + Rows(rows);
    }
    auto rows = OptionRows(command.options);
    // Both kinds of option go into one set of rows so that their helps share a column.
    for (const auto& row : OptionRows(GlobalOptions()))
        rows.push_back(row);
    text += "\noptions:\n" + Rows(rows);
    return text;
}

std::string CommandLine::VersionText() {
    // The version macro must be a string literal, since it is joined to its neighbours at compile
    // time.
    return std::string(kProgram) + " " CORVALE_VERSION_TEXT "\n";
}

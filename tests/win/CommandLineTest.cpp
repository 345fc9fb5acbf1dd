// corvale-host's command line as a person tries it, wrong usage first: each
// row a command line, the exit status, and what standard output and
// standard error hold.
#include "ProcessRunner.h"
#include "resources/ReleaseVersion.h"
#include "tests/common/RepositoryPath.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {
// What a stream must hold: all of it, or its start.
struct Text {
    std::string text;
    // Set by Is and cleared by StartsWith; Holds reads it to choose between comparing the whole
    // stream and comparing its start.
    bool whole = true;
};
Text Is(const std::string& text) {
    return {text, true};
}
Text StartsWith(const std::string& text) {
    return {text, false};
}

bool Holds(const std::string& stream, const Text& expected) {
    // Searching backwards from position 0 can match at the very start and nowhere else, which
    // makes rfind a test of the prefix. An empty prefix would match any stream, so silence has to
    // be asked for with Is("").
    return expected.whole ? stream == expected.text : stream.rfind(expected.text, 0) == 0;
}

// Builds the two lines of an error found within a known command: Usage("missing URL", "set-url")
// gives "corvale-host: missing URL" and then the hint to try 'corvale-host set-url --help'. Errors
// found before a command is known end in a different hint, so their rows spell the text out.
std::string Usage(const std::string& line, const char* command) {
    return "corvale-host: " + line + "\nTry 'corvale-host " + command + " --help' for its usage.\n";
}

struct Row {
    std::vector<CString> args;
    DWORD status;
    Text out;
    Text err;
};

// The rows run in order, each in a process of its own, but on the same files. A row can therefore
// rely on what an earlier one saved. A failing row does not stop those after it, so one failure
// may bring on others.
void CheckRows(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        // Each argument stands in brackets in the failure text, so that blanks show: " 1" and "1 "
        // print as [ 1] and [1 ].
        std::string line;
        for (const CString& arg : row.args)
            line += " [" + arg.ToUtf8() + "]";
        ProcessResult r = RunHost(row.args);
        EXPECT_EQ(r.exitCode, row.status) << line << "\n" << r.err;
        EXPECT_TRUE(Holds(r.out, row.out)) << line << "\nstandard output:\n" << r.out;
        EXPECT_TRUE(Holds(r.err, row.err)) << line << "\nstandard error:\n" << r.err;
    }
}

// The names whose help is tried one by one. The list is kept by hand and not read from the
// program, so a new command is covered by that loop once it is added here.
const char* const kCommands[] = {"info",    "new",        "urls",    "set-url",     "text",
                                 "publish", "demo",       "preview", "select-page", "edit-item",
                                 "edit",    "pick-color", "controls"};

// Holds a file open with no sharing, as another program may.
class LockedFile {
public:
    // CREATE_ALWAYS makes the file, so the path need not exist before. The share mode 0 then makes
    // other attempts to open it fail for as long as the handle lives.
    explicit LockedFile(const CString& path)
        : m_h(::CreateFileW(path.GetWide(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    // A copy would own the same handle, and it would be closed twice.
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;
    ~LockedFile() {
        if (m_h != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_h);
    }
    // The constructor cannot report a failure, so a test has to ask here before it relies on the
    // lock.
    bool Held() const { return m_h != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_h;
};

// A file that cannot be opened gives an empty string, which the caller has to check for. Binary
// mode leaves the line ends as they are stored, so a search for text between two "\n" needs a
// document with plain line feeds.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

// A request for help or the version is answered before anything else is done. The row with a
// library path under C:\nowhere still exits with 0, and "info --version" prints the program's
// version instead of running info.
TEST(CommandLine, HelpAndVersionGoToStandardOutputWithStatusZero) {
    const std::string help = "usage: corvale-host [--library PATH] COMMAND ARGUMENTS...\n";
    CheckRows({
        {{u"--help"}, 0, StartsWith(help), Is("")},
        {{u"-h"}, 0, StartsWith(help), Is("")},
        {{u"help"}, 0, StartsWith(help), Is("")},
        {{u"--library", u"C:\\nowhere\\Corvale.uvlx", u"--help"}, 0, StartsWith(help), Is("")},
        {{u"--version"}, 0, Is("corvale-host " CORVALE_VERSION_TEXT "\n"), Is("")},
        {{u"info", u"--version"}, 0, Is("corvale-host " CORVALE_VERSION_TEXT "\n"), Is("")},
        {{u"set-url", u"--help"},
         0,
         Is("usage: corvale-host set-url PROJECT N URL\n"
            "\n"
            "Replaces the link of item N and saves the project.\n"
            "\n"
            "arguments:\n"
            "  PROJECT  the project file\n"
            "  N        the item's number, as urls prints it\n"
            "  URL      the new link\n"
            "\n"
            "options:\n"
            "  --library PATH  the plug-in library (default: Corvale.uvlx beside corvale-host)\n"
            "  --help          prints the usage and exits (also -h)\n"),
         Is("")},
        {{u"new", u"-h"},
         0,
         StartsWith("usage: corvale-host new PROJECT [--rect L,T,R,B]\n"),
         Is("")},
        {{u"help", u"demo"},
         0,
         StartsWith("usage: corvale-host demo PROJECT [--variant VARIANT] [--force]\n\nWrites a "
                    "built-in demo project"),
         Is("")},
        {{u"text", u"--help"},
         0,
         StartsWith("usage: corvale-host text PROJECT html|header|css|script|breakpoint-css "
                    "[--breakpoint N] [--publish-folders LIST] [--id ID]\n"),
         Is("")},
        // Help wins over what else is wrong with the line.
        {{u"set-url", u"x", u"--recct", u"--help"},
         0,
         StartsWith("usage: corvale-host set-url PROJECT N URL\n"),
         Is("")},
    });
    // Every command has its help, and the program's help lists every one.
    const std::string program = HostOutput({u"--help"});
    for (const char* command : kCommands) {
        SCOPED_TRACE(command);
        ProcessResult r = RunHost({CString::FromUtf8(command), u"--help"});
        EXPECT_EQ(r.exitCode, 0u);
        // The usage must be the very start of the output, so no other line may come before it.
        EXPECT_EQ(r.out.rfind(std::string("usage: corvale-host ") + command, 0), 0u) << r.out;
        EXPECT_NE(r.out.find("\noptions:\n"), std::string::npos) << r.out;
        EXPECT_EQ(r.err, "");
        // The line break and indent in front and the blank behind make this match a whole entry of
        // the list; without the blank, "edit" would be found in the line of "edit-item".
        EXPECT_NE(program.find(std::string("\n  ") + command + " "), std::string::npos);
    }
    // The wording and the layout both matter: the last test of this file cuts these lines apart
    // and looks for them in the documents.
    EXPECT_NE(program.find("\nexit status:\n"
                           "  0   done\n"
                           "  1   failed: standard error says why\n"
                           "  2   usage error: standard error names the word that is wrong\n"
                           "  70  internal error: a crash inside the library or the driver\n"),
              std::string::npos)
        << program;
}

TEST(CommandLine, UsageErrorsExitTwoAndNameTheWord) {
    TempFolder folder;
    const CString project = folder.File(u"p.cvlh");
    // A project that can be read, so that in the rows below the word under test is the one thing
    // wrong with the line.
    ASSERT_EQ(RunHost({u"new", project}).exitCode, 0u);
    // Kept for the comparison after the rows, several of which name this project in commands that
    // would save it.
    const std::vector<BYTE> good = ReadFileBytes(project);
    // A name that must still be unused at the end: the rows of new and demo that would write it
    // all fail on an argument.
    const CString fresh = folder.File(u"fresh.cvlh");
    // A line whose command is missing or unknown, or that has an option of a command in front of
    // it, fails before the command's own arguments are read. The other rows fail on one word
    // within a command. Several stand just past a limit: 2147483648 is one more than an int holds,
    // and scale 33 is one above the largest. The rectangle 40,40,0,0 has its right edge left of
    // its left one, while in 0,40,40,0 just the bottom and top are the wrong way round.
    CheckRows({
        {{u"frobnicate"},
         2,
         Is(""),
         Is("corvale-host: unknown command 'frobnicate'\nTry 'corvale-host --help' for the "
            "commands.\n")},
        {{},
         2,
         Is(""),
         Is("corvale-host: no command given\nTry 'corvale-host --help' for the commands.\n")},
        {{u"--rect", u"1,2,3,4", u"new", fresh},
         2,
         Is(""),
         StartsWith("corvale-host: unknown option '--rect'\n")},
        {{u"urls"}, 2, Is(""), Is(Usage("missing PROJECT", "urls"))},
        {{u"demo"}, 2, Is(""), Is(Usage("missing PROJECT", "demo"))},
        {{u"set-url", project, u"1"}, 2, Is(""), Is(Usage("missing URL", "set-url"))},
        {{u"text", project, u"html", u"extra"},
         2,
         Is(""),
         Is(Usage("unexpected argument 'extra'", "text"))},
        {{u"text", project, u"markup"},
         2,
         Is(""),
         Is(Usage("markup: not a kind of text (html, header, css, script or breakpoint-css)",
                  "text"))},
        {{u"set-url", project, u"abc", u"x.html"},
         2,
         Is(""),
         Is(Usage("abc: not an item number", "set-url"))},
        // Numbers are decimal digits with an optional minus, nothing else.
        {{u"set-url", project, u"+1", u"x.html"},
         2,
         Is(""),
         Is(Usage("+1: not an item number", "set-url"))},
        {{u"set-url", project, u" 1", u"x.html"},
         2,
         Is(""),
         Is(Usage(" 1: not an item number", "set-url"))},
        {{u"set-url", project, u"1 ", u"x.html"},
         2,
         Is(""),
         Is(Usage("1 : not an item number", "set-url"))},
        {{u"set-url", project, u"0x1", u"x.html"},
         2,
         Is(""),
         Is(Usage("0x1: not an item number", "set-url"))},
        {{u"set-url", project, u"1.0", u"x.html"},
         2,
         Is(""),
         Is(Usage("1.0: not an item number", "set-url"))},
        {{u"set-url", project, u"--1", u"x.html"},
         2,
         Is(""),
         StartsWith("corvale-host: unknown option '--1'\n")},
        {{u"set-url", project, u"2147483648", u"x.html"},
         2,
         Is(""),
         Is(Usage("2147483648: not an item number", "set-url"))},
        {{u"set-url", project, u"\u0663", u"x.html"}, // an Arabic-Indic digit
         2,
         Is(""),
         Is(Usage("\xD9\xA3: not an item number", "set-url"))},
        {{u"new", fresh, u"--recct", u"1,2,3,4"},
         2,
         Is(""),
         Is(Usage("unknown option '--recct'", "new"))},
        {{u"new", fresh, u"--rect", u"40,40,0,0"},
         2,
         Is(""),
         Is(Usage("40,40,0,0: not a rectangle L,T,R,B (right not left of left, bottom not above "
                  "top)",
                  "new"))},
        {{u"new", fresh, u"--rect", u"0,40,40,0"},
         2,
         Is(""),
         StartsWith("corvale-host: 0,40,40,0: not a rectangle")},
        {{u"new", fresh, u"--rect", u"1,2,3"},
         2,
         Is(""),
         StartsWith("corvale-host: 1,2,3: not a rectangle")},
        {{u"new", fresh, u"--rect", u"1,2,3,4,5"},
         2,
         Is(""),
         StartsWith("corvale-host: 1,2,3,4,5: not a rectangle")},
        {{u"new", fresh, u"--rect"},
         2,
         Is(""),
         Is(Usage("option '--rect' needs a value (L,T,R,B)", "new"))},
        {{u"new", fresh, u"--rect", u"1,2,3,4", u"--rect=1,2,3,4"},
         2,
         Is(""),
         Is(Usage("option '--rect' is given twice", "new"))},
        {{u"urls", project, u"--scale", u"2"},
         2,
         Is(""),
         Is(Usage("unknown option '--scale'", "urls"))},
        {{u"info", u"--edit"}, 2, Is(""), Is(Usage("unknown option '--edit'", "info"))},
        {{u"edit-item", u"--edit=yes"},
         2,
         Is(""),
         Is(Usage("option '--edit' takes no value", "edit-item"))},
        {{u"demo", fresh, u"--variant", u"fancy"},
         2,
         Is(""),
         Is(Usage("fancy: not a demo variant (showcase, plain, instant or webfont)", "demo"))},
        {{u"preview", project, folder.File(u"p.jpq")},
         2,
         Is(""),
         Is(Usage(folder.File(u"p.jpq").ToUtf8() +
                      ": not a picture file name (.png, .bmp, .jpg, .jpeg, .tif, .tiff or .gif)",
                  "preview"))},
        {{u"preview", project, folder.File(u"png")},
         2,
         Is(""),
         StartsWith("corvale-host: " + folder.File(u"png").ToUtf8() + ": not a picture file name")},
        {{u"preview", project, folder.File(u"p.png"), u"--scale", u"33"},
         2,
         Is(""),
         Is(Usage("33: not a scale from 1 to 32", "preview"))},
        {{u"text", project, u"css", u"--breakpoint", u"wide"},
         2,
         Is(""),
         Is(Usage("wide: not a breakpoint number", "text"))},
        {{u"publish", project, folder.File(u"o"), u"--breakpoints", u"1;x"},
         2,
         Is(""),
         Is(Usage("1;x: not a list of breakpoint numbers", "publish"))},
        {{u"publish", project, folder.File(u"o"), u"--id", u"a b"},
         2,
         Is(""),
         Is(Usage("a b: not an element identifier", "publish"))},
        {{u"pick-color", u"--color", u"red"},
         2,
         Is(""),
         Is(Usage("red: not a colour of the form #RRGGBB", "pick-color"))},
    });
    // The arguments are checked before any file is touched: the project has kept its bytes, and
    // neither the new project nor the output folder of publish has appeared.
    EXPECT_EQ(ReadFileBytes(project), good);
    EXPECT_FALSE(::GetFileAttributesW(fresh.GetWide()) != INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(::GetFileAttributesW(folder.File(u"o").GetWide()) != INVALID_FILE_ATTRIBUTES);
}

TEST(CommandLine, OptionsAndArgumentsAreReadWhereverTheyStand) {
    TempFolder folder;
    const CString project = folder.File(u"p.cvlh");
    // The real library, named by its full path, so the rows that pass it succeed just as those
    // that leave the option out.
    const CString library = BesideTestProgram(u"Corvale.uvlx");
    // The order counts. The first row creates the project, the second gives item 0 a link, and the
    // third reads it back among the five items of a new menu. "--" ends the options, so
    // "-dash.html" can be an argument. "-1" needs no such help: it is read as a number, and the
    // command then fails with status 1 because there is no such item, whereas "--1" in the test
    // above is an unknown option with status 2.
    CheckRows({
        // --library before or after the command, never ignored.
        {{u"new", project, u"--library", library, u"--rect=5,6,45,66"}, 0, Is(""), Is("")},
        {{u"--library", library, u"set-url", project, u"0", u"--", u"-dash.html"},
         0,
         Is(""),
         Is("")},
        {{u"urls", project}, 0, Is("0 -dash.html\n1 \n2 \n3 \n4 \n"), Is("")},
        {{u"set-url", project, u"-1", u"x.html"},
         1,
         Is(""),
         Is("corvale-host: " + project.ToUtf8() + ": no item -1 (the menu has 5)\n")},
        {{u"info", u"--library", u"C:\\nowhere\\nosuch.dll"},
         1,
         Is(""),
         StartsWith("corvale-host: C:\\nowhere\\nosuch.dll: cannot load the library: ")},
        {{u"--library", u"C:\\nowhere\\nosuch.dll", u"info"},
         1,
         Is(""),
         StartsWith("corvale-host: C:\\nowhere\\nosuch.dll: cannot load the library: ")},
        {{u"info", u"--library", library, u"--library", library},
         2,
         Is(""),
         Is(Usage("option '--library' is given twice", "info"))},
    });
    const std::vector<BYTE> bytes = ReadFileBytes(project);
    // Guards the four reads below, the last of which lies in the four bytes from 20 to 23.
    ASSERT_GE(bytes.size(), 24u);
    // The rectangle given as --rect=5,6,45,66 is stored as four numbers of four bytes, lowest byte
    // first. Each value is below 256, so its first byte is enough to compare. The project was
    // saved again by set-url in between, so this also shows that changing a link keeps the
    // rectangle.
    EXPECT_EQ(bytes[8], 5);
    EXPECT_EQ(bytes[12], 6);
    EXPECT_EQ(bytes[16], 45);
    EXPECT_EQ(bytes[20], 66);
}

// The causes differ in how the system reports them, but each must come out as plain words after
// the path, with status 1 and nothing on standard output.
TEST(CommandLine, FilesThatCannotBeReadAreNamedWithTheCauseInWords) {
    TempFolder folder;
    const CString missing = folder.File(u"nosuch.cvlh");
    // Here the folder is missing and not just the file. Windows has a separate error code for
    // that, yet the message must be the same as for a missing file.
    const CString inFolder = folder.File(u"nowhere\\p.cvlh");
    const CString sub = folder.File(u"sub");
    ASSERT_TRUE(::CreateDirectoryW(sub.GetWide(), nullptr));
    const CString locked = folder.File(u"locked.cvlh");
    // Declared after the temporary folder and therefore destroyed before it, so the handle is
    // closed by the time the folder goes out of scope. It has to live through all the rows, or the
    // one for the locked file would find it free.
    LockedFile lock(locked);
    ASSERT_TRUE(lock.Held());
    // Builds the whole expected message, so a row passes only if nothing else is printed, such as
    // a second line or a bare error number.
    auto failed = [](const CString& path, const char* why) {
        return Is("corvale-host: " + path.ToUtf8() + ": cannot open the file: " + why + "\n");
    };
    CheckRows({
        {{u"urls", missing}, 1, Is(""), failed(missing, "it does not exist")},
        {{u"urls", inFolder}, 1, Is(""), failed(inFolder, "it does not exist")},
        {{u"urls", sub}, 1, Is(""), failed(sub, "it is a folder")},
        {{u"urls", locked}, 1, Is(""), failed(locked, "another program is using it")},
        {{u"text", sub, u"css"}, 1, Is(""), failed(sub, "it is a folder")},
    });
}

TEST(CommandLine, TheDocumentsGiveTheExitStatusesOfTheHelp) {
    // Each status line of the help ("  2   usage error: ...") is a row of the
    // table in the README, the driver's reference and the manual.
    const std::string help = HostOutput({u"--help"});
    const size_t start = help.find("\nexit status:\n");
    ASSERT_NE(start, std::string::npos);
    // Skips the heading that was searched for, which is 14 characters long with its two line
    // breaks, and so starts at the first status line.
    std::istringstream lines(help.substr(start + 14));
    std::vector<std::string> rows;
    // The status lines are indented by two blanks; the first line that is not, or the end of the
    // text, ends the table.
    for (std::string line; std::getline(lines, line) && line.rfind("  ", 0) == 0;) {
        // For "  2   usage error: ..." the number starts at 2, the gap at 3 and the meaning at 6,
        // which gives the row "| 2 | usage error: ... |". The width of the gap does not matter, so
        // "  70  internal error" is cut in the same way.
        const size_t number = line.find_first_not_of(' ');
        const size_t gap = line.find(' ', number);
        const size_t meaning = line.find_first_not_of(' ', gap);
        rows.push_back("| " + line.substr(number, gap - number) + " | " + line.substr(meaning) +
                       " |");
    }
    // Without this check, a change in the layout of the help could leave the list empty, and the
    // loop below would pass without comparing anything.
    ASSERT_EQ(rows.size(), 4u);
    for (const char* document : {"README.md", "docs/driver.md", "docs/manual/manual.md"}) {
        const std::string text = ReadText(RepositoryPath(document));
        // An empty text means that the document could not be read; stopping here gives one clear
        // message instead of one for each row.
        ASSERT_FALSE(text.empty()) << document;
        // The line breaks on both sides require the row to be a complete line of the document, so
        // a longer meaning or an extra column there counts as a difference.
        for (const std::string& row : rows)
            EXPECT_NE(text.find("\n" + row + "\n"), std::string::npos) << document << ": " << row;
    }
}

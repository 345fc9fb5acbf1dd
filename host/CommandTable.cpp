// The driver's commands: their arguments and options, the checks of their
// values, and the words of the usage texts. A new command is one entry here
// and its run function in a file of its own.
#include "ArgumentValues.h"
#include "HostCommand.h"
#include "PictureWriter.h"

namespace {
// The table needs a plain yes or no for a text, so this and the tests like it parse the value and
// drop the result.
bool IsInteger(const CString& text) {
    int ignored;
    return HostContext::ParseInt(text, ignored);
}

bool IsRect(const CString& text) {
    RECT ignored;
    return ArgumentValues::ParseRect(text, ignored);
}

bool IsScale(const CString& text) {
    int scale;
    // The range is tested only after ParseInt has succeeded, so an unset number is not read. Both
    // ends count: 1 and 32 pass, 0 and 33 do not.
    return HostContext::ParseInt(text, scale) && scale >= 1 && scale <= 32;
}

bool IsColor(const CString& text) {
    COLORREF ignored;
    return ArgumentValues::ParseColor(text, ignored);
}

bool IsBreakpointList(const CString& text) {
    std::vector<int> ignored;
    return ArgumentValues::ParseBreakpoints(text, ignored);
}

bool IsPictureName(const CString& text) {
    // FormatOf decides, with null meaning that the name gives no known format; the list of
    // extensions in the table's refusal text has to agree with it.
    return PictureWriter::FormatOf(text) != nullptr;
}

// Entries shared by several commands are named once, so that their wording is the same in each
// help. The empty rule at the end means that CheckValues passes any text, and a wrong path shows
// only when the command uses it.
const ArgumentSpec kProject{"PROJECT", "the project file", {}};
const OptionSpec kPublishFolders{
    "--publish-folders",
    "LIST",
    "the host's publish folders: extension|folder entries separated by ';'",
    {}};
const OptionSpec kSite{"--site", "SITE.xml", "the site structure (UTF-8)", {}};
const OptionSpec kAssets{"--assets", "DIR", "the node_modules folder of the page files", {}};
} // namespace

// The table is built at the first call and lives until the program ends. CommandLine keeps a
// pointer to an entry, so the vector must not change after that. Names have to be unique: Read
// goes through the whole list without stopping, and with two equal names the later entry would
// win. The order here is the order in the program's help.
const std::vector<HostCommand>& HostCommands() {
    // An entry holds name, summary, arguments, options and run function. Arguments are required
    // and positional, options may be left out, and an option whose value name is nullptr is a
    // flag. A summary starts in lower case and has no full stop, because CommandHelp adds both. A
    // rule holds choices, test and refusal text: "--rect 5,0,1,9" reaches IsRect, fails because 1
    // is less than 5, and is reported with the text beside it. Defaults appear only in the help
    // words; nothing here applies them, so a change must be made in the run function too.
    static const std::vector<HostCommand> commands = {
        {"info", "prints what the host reads from the library", {}, {}, RunInfo},
        {"new",
         "writes a project holding a new object",
         {kProject},
         {{"--rect",
           "L,T,R,B",
           "the object's rectangle (default 0,0,40,40)",
           {nullptr, IsRect,
            "not a rectangle L,T,R,B (right not left of left, bottom not above top)"}}},
         RunNew},
        {"urls", "prints the number and link of every item of the tree", {kProject}, {}, RunUrls},
        {"check",
         "prints the items whose links lead nowhere; exits with 1 when there is any",
         {kProject},
         {kSite},
         RunCheck},
        {"set-url",
         "replaces the link of item N and saves the project",
         {kProject,
          {"N", "the item's number, as urls prints it", {nullptr, IsInteger, "not an item number"}},
          {"URL", "the new link", {}}},
         {},
         RunSetUrl},
        {"text",
         "prints one text of the object as UTF-8, exactly",
         {kProject,
          {"KIND",
           "the text to print",
           {"html|header|css|script|breakpoint-css", nullptr, "not a kind of text"}}},
         {{"--breakpoint",
           "N",
           "calls LoadBreakpointData with N first (default -1)",
           {nullptr, IsInteger, "not a breakpoint number"}},
          kPublishFolders,
          {"--id",
           "ID",
           "puts ID in place of $ID$",
           {nullptr, ArgumentValues::IsElementId, "not an element identifier"}}},
         RunText},
        {"publish",
         "publishes the object as the host does, to OUTDIR/index.html",
         {kProject, {"OUTDIR", "the publish folder", {}}},
         {{"--id",
           "ID",
           "the object's element identifier (default corvale1)",
           {nullptr, ArgumentValues::IsElementId, "not an element identifier"}},
          kPublishFolders,
          {"--breakpoints",
           "LIST",
           "breakpoint numbers separated by ';' or ',' (default -1)",
           {nullptr, IsBreakpointList, "not a list of breakpoint numbers"}},
          kAssets,
          {"--fonts", "DIR", "a folder of font files for families that are not web-safe", {}},
          kSite},
         RunPublish},
        {"demo",
         "writes a built-in demo project, and the local files its links point to",
         {kProject},
         {{"--variant",
           "VARIANT",
           "which demo (default showcase)",
           {"showcase|plain|instant|webfont", nullptr, "not a demo variant"}},
          {"--force",
           nullptr,
           "writes over local files of the same names that hold other bytes",
           {}}},
         RunDemo},
        {"preview",
         "draws the object as the design canvas shows it and saves the picture",
         {kProject,
          {"PICTURE",
           "the picture file; its extension names the format",
           {nullptr, IsPictureName,
            "not a picture file name (.png, .bmp, .jpg, .jpeg, .tif, .tiff or .gif)"}}},
         {{"--scale",
           "N",
           "makes each pixel an N x N square (1 to 32)",
           {nullptr, IsScale, "not a scale from 1 to 32"}}},
         RunPreview},
        {"select-page",
         "opens the Select Page dialog on a site structure",
         {{"SITE.xml", "the site structure (UTF-8)", {}}},
         {{"--page", "NAME", "the page selected first", {}}},
         RunSelectPage},
        {"edit-item",
         "opens the menu item dialog",
         {},
         {kSite,
          {"--text", "T", "the item's text", {}},
          {"--link", "L", "the item's link", {}},
          {"--target", "X", "the item's target window", {}},
          {"--icon", "NAME", "the item's icon", {}},
          {"--edit", nullptr, "opens it in Edit mode, not Add mode", {}}},
         RunEditItem},
        {"edit",
         "opens the object's properties sheet and saves the project when it changed",
         {kProject},
         {kSite},
         RunEdit},
        {"pick-color",
         "opens a colour picker with its palette and prints the colour chosen",
         {},
         {{"--color",
           "#RRGGBB",
           "the colour it starts with",
           {nullptr, IsColor, "not a colour of the form #RRGGBB"}}},
         RunPickColor},
        {"controls",
         "opens a window with the library's colour picker, font list and icon list",
         {},
         {kAssets},
         RunControls},
    };
    // A choice list such as "showcase|plain|instant|webfont" serves the check, the usage line and
    // the help at once, so a word added there is accepted immediately and the run function must
    // know it.
    return commands;
}

// CommandLine looks here after the command's own options, and both help texts list these. Read
// acts on "--help" and "-h" before any lookup, so the "--help" entry serves the help text and the
// refusal of "--help=x", which takes no value.
const std::vector<OptionSpec>& GlobalOptions() {
    static const std::vector<OptionSpec> options = {
        {"--library",
         "PATH",
         "the plug-in library (default: Corvale.uvlx beside corvale-host)",
         {}},
        {"--help", nullptr, "prints the usage and exits (also -h)", {}},
    };
    return options;
}

// ProgramHelp prints these rows in this order and takes the numbers from the constants, so a
// changed constant shows in the help without an edit here.
const std::vector<std::pair<int, const char*>>& ExitStatuses() {
    static const std::vector<std::pair<int, const char*>> statuses = {
        {kDoneExit, "done"},
        {kFailedExit, "failed: standard error says why"},
        {kUsageExit, "usage error: standard error names the word that is wrong"},
        {kInternalErrorExit, "internal error: a crash inside the library or the driver"},
    };
    return statuses;
}

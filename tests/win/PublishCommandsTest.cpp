// corvale-host text, publish and demo, run as a person or a script runs them.
#include "ProcessRunner.h"
#include "framework/CStringArray.h"
#include "host/PluginLibrary.h"
#include "host/Slots.h"
#include "tests/common/RepositoryPath.h"

#include <gtest/gtest.h>

namespace {
// The repository's npm packages.
CString NodeModules() {
    return CString::FromUtf8(RepositoryPath("node_modules"));
}

// A missing file reads as an empty string, so comparing two files that are both missing would
// succeed.
std::string Read(const CString& path) {
    std::vector<BYTE> bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// True for folders as well as files, which the tests use to check that no stray folder was made.
bool Exists(const CString& path) {
    return ::GetFileAttributesW(path.GetWide()) != INVALID_FILE_ATTRIBUTES;
}

// Searches from the start after each replacement, so the identifier must not itself contain $ID$,
// or the loop would not end.
std::string Replaced(std::string text, const std::string& id) {
    for (size_t at; (at = text.find("$ID$")) != std::string::npos;)
        text.replace(at, 4, id);
    return text;
}

// The texts of a new object as the library gives them through its slots.
struct NewObjectTexts {
    std::string html, css, script;
    NewObjectTexts() {
        PluginLibrary library;
        EXPECT_TRUE(library.Load(BesideTestProgram(u"Corvale.uvlx")));
        // Declared after the library and so destroyed before it, while the library's code is still
        // loaded. The texts are copied into UTF-8 strings that outlive both.
        PluginObjectPtr object(library, library.CreateExtensionObject());
        CallSlot<void>(object.get(), kSlotMove, 0, 0, 40, 40);
        html = CallSlot<CString, const char16_t*>(object.get(), kSlotGetHtml, u"").ToUtf8();
        css = CallSlot<CString>(object.get(), kSlotGetCSS).ToUtf8();
        script = CallSlot<CString>(object.get(), kSlotGetDocumentReadyScript).ToUtf8();
    }
};
} // namespace

// Compares what the text command prints with the texts of an object made in this process. Line
// ends are part of the comparison, so a translation of \r\n on the way to standard output would
// show.
TEST(PublishCommands, TextPrintsTheSlotsTextExactly) {
    TempFolder folder;
    CString project = folder.File(u"p.cvlh");
    ASSERT_EQ(RunHost({u"new", project}).exitCode, 0u);
    NewObjectTexts expected;

    ProcessResult r = RunHost({u"text", project, u"html"});
    EXPECT_EQ(r.exitCode, 0u) << r.err;
    EXPECT_EQ(r.out, "<div id=\"$ID$-button\"><div class=\"menu-icon\"></div></div>\r\n"
                     "<div id=\"$ID$-menu\">\r\n"
                     "<input type=\"text\" placeholder=\"Search...\" id=\"$ID$-input\">\r\n"
                     "<a href=\"#\">Home</a>\r\n"
                     "<a href=\"#\">Blog</a>\r\n"
                     "<a href=\"#\">Contact</a>\r\n"
                     "<a href=\"#\">Work</a>\r\n"
                     "<a href=\"#\">About</a>\r\n"
                     "</div>\r\n");
    EXPECT_EQ(HostOutput({u"text", project, u"css"}), expected.css);
    EXPECT_EQ(HostOutput({u"text", project, u"script"}), expected.script);
    r = RunHost({u"text", project, u"header"});
    EXPECT_EQ(r.exitCode, 0u);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(HostOutput({u"text", project, u"breakpoint-css"}),
              "#$ID$-input, #$ID$-menu\r\n{\r\n   font-size: 13px;\r\n}\r\n");

    // With --id the placeholder is filled in; without it, as in the calls above, $ID$ is printed
    // as it stands.
    EXPECT_EQ(HostOutput({u"text", project, u"script", u"--id", u"m7"}),
              Replaced(expected.script, "m7"));
    // The extension matches in any case and the folder comes out in lower case: PNG|Pics turns
    // url(searchicon.png) into url(pics/searchicon.png). The empty entry between the two
    // semicolons does no harm.
    r = RunHost({u"text", project, u"css", u"--publish-folders", u"gif|x;PNG|Pics;;pdf|files"});
    std::string withFolder = expected.css;
    // The 4 is the length of "url(", so the folder lands right before the file name. Only the
    // first url( is changed, and the rest of the sheet must stay equal.
    withFolder.insert(withFolder.find("url(") + 4, "pics/");
    EXPECT_EQ(r.out, withFolder);
}

// Checks which stored font size a breakpoint selects, first in the breakpoint's own rule and then
// in the main style sheet.
TEST(PublishCommands, TextWithABreakpoint) {
    TempFolder folder;
    CString project = folder.File(u"show.cvlh");
    ASSERT_EQ(RunHost({u"demo", project}).exitCode, 0u);
    // The showcase stores 11 points for -1 and 14 for 480.
    const struct {
        std::vector<CString> options;
        const char* css;
    } cases[] = {
        {{}, "15"},
        {{u"--breakpoint", u"-1"}, "15"},
        {{u"--breakpoint", u"480"}, "19"},
        {{u"--breakpoint", u"768"}, "15"},
    };
    for (const auto& c : cases) {
        std::vector<CString> args = {u"text", project, u"breakpoint-css"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ProcessResult r = RunHost(args);
        EXPECT_EQ(r.exitCode, 0u) << r.err;
        EXPECT_EQ(r.out, std::string("#$ID$-input, #$ID$-menu\r\n{\r\n   font-size: ") + c.css +
                             "px;\r\n}\r\n");
    }
    // Loading the breakpoint sets the font size the style sheet uses.
    ProcessResult r = RunHost({u"text", project, u"css", u"--breakpoint", u"480"});
    EXPECT_NE(r.out.find("   font-size: 19px;\r\n"), std::string::npos) << r.out;
    // A second run without the option must give 15 again: choosing a breakpoint for one text does
    // not change the project file.
    r = RunHost({u"text", project, u"css"});
    EXPECT_NE(r.out.find("   font-size: 15px;\r\n"), std::string::npos) << r.out;
}

// Follows one publish run through to its results: the page's markup, styles and scripts first,
// then the files copied beside it from the npm packages and from the project's folder.
TEST(PublishCommands, PublishWritesThePageAndItsFiles) {
    TempFolder folder;
    CString project = folder.File(u"show.cvlh");
    ASSERT_EQ(RunHost({u"demo", project, u"--variant", u"showcase"}).exitCode, 0u);
    CString out = folder.File(u"site");
    // The breakpoints are given with the narrow one first on purpose; the order in the page is
    // checked further down.
    ProcessResult r = RunHost({u"publish", project, out, u"--id", u"m1", u"--assets", NodeModules(),
                               u"--breakpoints", u"480,-1"});
    ASSERT_EQ(r.exitCode, 0u) << r.err;
    EXPECT_EQ(r.out, (out + u"\\index.html\n").ToUtf8());
    EXPECT_EQ(r.err, "");

    std::string page = Read(out + u"\\index.html");
    // The links in the markup depend on the publish folders. Publish puts pdf and zip files in
    // "files" without being told, so the text command needs that list to give the same links.
    const std::string html = HostOutput(
        {u"text", project, u"html", u"--id", u"m1", u"--publish-folders", u"pdf|files;zip|files"});
    const std::string script = HostOutput({u"text", project, u"script", u"--id", u"m1"});
    // The object's markup is placed unchanged in a positioned element that carries the bare
    // identifier, and the page ends right after it.
    EXPECT_NE(page.find("<div id=\"m1\" style=\"position:absolute;left:24px;top:24px;width:48px;"
                        "height:48px;\">\r\n" +
                        html + "</div>\r\n</body>\r\n</html>\r\n"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<script>\r\n$(document).ready(function()\r\n{\r\n" + script +
                        "});\r\n</script>\r\n"),
              std::string::npos)
        << page;
    EXPECT_EQ(page.find("$ID$"), std::string::npos);
    // Both rules address the same elements with equal weight, so in the browser the later one
    // wins. With the 480 block first, the default's 15px would override its 19px on narrow screens
    // too.
    size_t all = page.find("@media all\r\n{\r\n#m1-input, #m1-menu\r\n{\r\n   font-size: 15px;");
    size_t narrow = page.find("@media (max-width: 480px)\r\n{\r\n#m1-input, #m1-menu\r\n{\r\n"
                              "   font-size: 19px;\r\n}\r\n}\r\n");
    EXPECT_NE(all, std::string::npos);
    EXPECT_NE(narrow, std::string::npos);
    EXPECT_LT(all, narrow) << "the default layout first";
    // One string holds both tags, so the order is checked as well: jQuery UI's effects extend
    // jQuery and need it loaded before them.
    EXPECT_NE(page.find("<script src=\"scripts/jquery-1.12.4.min.js\"></script>\r\n"
                        "<script src=\"scripts/jquery.ui.effect.min.js\"></script>\r\n"),
              std::string::npos);
    EXPECT_NE(page.find("<link rel=\"stylesheet\" href=\"styles/font-awesome.min.css\">"),
              std::string::npos);

    EXPECT_EQ(Read(out + u"\\scripts\\jquery-1.12.4.min.js"),
              Read(NodeModules() + u"/jquery/dist/jquery.min.js"));
    // The effects script must run from a plain script tag, where a browser offers no require
    // function.
    std::string effects = Read(out + u"\\scripts\\jquery.ui.effect.min.js");
    EXPECT_EQ(effects.find("require("), std::string::npos);
    EXPECT_NE(effects.find("jQuery UI Effects 1.10"), std::string::npos);
    EXPECT_EQ(Read(out + u"\\fonts\\fontawesome-webfont.ttf"),
              Read(NodeModules() + u"/font-awesome/fonts/fontawesome-webfont.ttf"));
    std::string styles = Read(out + u"\\styles\\font-awesome.min.css");
    // Addresses in a style sheet are relative to the sheet, so from styles/ the font is reached
    // through ../fonts/.
    EXPECT_NE(styles.find("@font-face{font-family:'FontAwesome';src:url('../fonts/"
                          "fontawesome-webfont.ttf') format('truetype');"),
              std::string::npos);
    EXPECT_EQ(styles.find("woff"), std::string::npos) << "only the published font is named";
    EXPECT_NE(styles.find(".fa-home:before{content:\"\\f015\"}"), std::string::npos);
    // CopyFiles: the icon and the linked files of the whole tree.
    EXPECT_TRUE(Exists(out + u"\\images\\searchicon.png"));
    // The demo wrote the price list beside the project, and publish must copy it from there
    // unchanged.
    EXPECT_EQ(Read(out + u"\\files\\corvale-price-list.pdf"),
              Read(folder.File(u"corvale-price-list.pdf")));
    EXPECT_TRUE(Exists(out + u"\\files\\corvale-gallery.zip"));
    EXPECT_TRUE(Exists(out + u"\\corvale-notes.txt")) << "two levels down, no folder for txt";
}

// The counterpart of the showcase: what the object does not use is neither named in the page nor
// copied. It also covers an output folder given with a closing backslash.
TEST(PublishCommands, PublishOfANewObjectNeedsOnlyJQuery) {
    TempFolder folder;
    CString project = folder.File(u"p.cvlh");
    // The rectangle is left, top, right, bottom: 5,6,45,66 gives a width of 45 - 5 = 40 and a
    // height of 66 - 6 = 60.
    ASSERT_EQ(RunHost({u"new", project, u"--rect", u"5,6,45,66"}).exitCode, 0u);
    // Neither "out" nor "deeper" exists yet, so publish has to create both levels.
    CString out = folder.File(u"out\\deeper\\");
    ProcessResult r =
        RunHost({u"publish", project, out, u"--assets", NodeModules(), u"--publish-folders", u""});
    ASSERT_EQ(r.exitCode, 0u) << r.err;
    std::string page = Read(out + u"index.html");
    EXPECT_NE(page.find("<div id=\"corvale1\" style=\"position:absolute;left:5px;top:6px;"
                        "width:40px;height:60px;\">"),
              std::string::npos);
    EXPECT_NE(page.find("   background-image: url(searchicon.png);\r\n"), std::string::npos);
    EXPECT_NE(page.find("<script src=\"jquery-1.12.4.min.js\"></script>"), std::string::npos);
    // No part of the effects file's name may appear, whichever folder a script tag would put
    // before it.
    EXPECT_EQ(page.find("jquery.ui.effect"), std::string::npos);
    EXPECT_EQ(page.find("font-awesome"), std::string::npos);
    EXPECT_TRUE(Exists(out + u"jquery-1.12.4.min.js"));
    EXPECT_TRUE(Exists(out + u"searchicon.png"));
    EXPECT_FALSE(Exists(out + u"fontawesome-webfont.ttf"));
    EXPECT_FALSE(Exists(out + u"jquery.ui.effect.min.js"));
}

// Runs the command with one mistake at a time and checks the exit code, the message and that
// nothing was written.
TEST(PublishCommands, BadInputIsReported) {
    TempFolder folder;
    CString project = folder.File(u"p.cvlh");
    ASSERT_EQ(RunHost({u"new", project}).exitCode, 0u);
    // Usage errors exit with 2, failures with 1.
    const struct {
        std::vector<CString> args;
        DWORD status;
        // Looked for anywhere in standard error, so a message that begins with a temporary path is
        // given from the colon after it.
        const char* error;
    } cases[] = {
        {{u"text", project, u"markup"}, 2, "corvale-host: markup: not a kind of text ("},
        {{u"text", project}, 2, "corvale-host: missing KIND\n"},
        {{u"text", project, u"css", u"--breakpoint", u"wide"},
         2,
         "corvale-host: wide: not a breakpoint number\n"},
        {{u"text", folder.File(u"none.cvlh"), u"css"},
         1,
         ": cannot open the file: it does not exist\n"},
        {{u"publish", project, folder.File(u"o"), u"--assets", folder.File(u"nothing")},
         1,
         "(run npm ci in the repository)\n"},
        {{u"publish", project, folder.File(u"o"), u"--breakpoints", u"1;x"},
         2,
         "corvale-host: 1;x: not a list of breakpoint numbers\n"},
        {{u"publish", project, folder.File(u"o"), u"--breakpoints", u"480;"},
         2,
         "corvale-host: 480;: not a list of breakpoint numbers\n"},
        {{u"publish", project, folder.File(u"o"), u"--id", u"a b"},
         2,
         "corvale-host: a b: not an element identifier\n"},
        {{u"publish", project}, 2, "corvale-host: missing OUTDIR\n"},
        {{u"demo", folder.File(u"d.cvlh"), u"--variant", u"fancy"},
         2,
         "corvale-host: fancy: not a demo variant (showcase, plain, instant or webfont)\n"},
    };
    for (const auto& c : cases) {
        // RunHost adds its own check here: a bad argument that ended in an internal error would
        // fail even if the text matched.
        ProcessResult r = RunHost(c.args);
        EXPECT_EQ(r.exitCode, c.status) << c.error;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // Several cases share the output folder "o", so this one check after the loop covers them
    // together: no refused run left a page behind.
    EXPECT_FALSE(Exists(folder.File(u"o\\index.html")));
    EXPECT_FALSE(Exists(folder.File(u"d.cvlh")));
}

// Reads the demos back through the urls command, which prints a line with the item's number, a
// space and its address. An item without an address keeps its line, so the numbers have no gaps.
TEST(PublishCommands, DemoProjectsLoadIntoTheLibrary) {
    TempFolder folder;
    const struct {
        const char16_t* variant;
        const char* urls;
    } cases[] = {
        {u"plain", "0 \n1 \n2 \n3 \n4 \n"},
        {u"instant", "0 #alpha\n1 #beta\n2 #gamma\n"},
    };
    for (const auto& c : cases) {
        CString project = folder.File(c.variant) + u".cvlh";
        ProcessResult r = RunHost({u"demo", project, u"--variant", c.variant});
        ASSERT_EQ(r.exitCode, 0u) << r.err;
        EXPECT_EQ(HostOutput({u"urls", project}), c.urls);
    }
    // The plain demo is a new object, byte for byte.
    ASSERT_EQ(RunHost({u"new", folder.File(u"new.cvlh")}).exitCode, 0u);
    EXPECT_EQ(Read(folder.File(u"plain.cvlh")), Read(folder.File(u"new.cvlh")));

    CString show = folder.File(u"show.cvlh");
    ASSERT_EQ(RunHost({u"demo", show}).exitCode, 0u);
    // Path() ends in a backslash, so the file names follow it directly in the expected addresses.
    CString base = folder.Path();
    // The numbering runs on through nested items: the notes file, linked two levels down, is
    // number 5, and an item without an address follows as 6.
    EXPECT_EQ(HostOutput({u"urls", show}),
              ("0 ./index.html\n1 https://example.com/blog\n2 file://" + base.ToUtf8() +
               "corvale-price-list.pdf\n3 \n4 file://" + base.ToUtf8() +
               "corvale-gallery.zip\n5 file://" + base.ToUtf8() + "corvale-notes.txt\n6 \n"));
    // Eight characters are the length of the PDF header compared here. A missing file would give
    // an empty string, which fails the comparison without an exception.
    EXPECT_EQ(Read(folder.File(u"corvale-price-list.pdf")).substr(0, 8), "%PDF-1.4");
}

// Publishes the same project with and without a folder of font files. A family without a file is a
// warning and not a failure, so the exit code is 0 both times.
TEST(PublishCommands, FontFamiliesThatAreNotWebSafe) {
    TempFolder folder;
    CString project = folder.File(u"font.cvlh");
    ASSERT_EQ(RunHost({u"demo", project, u"--variant", u"webfont"}).exitCode, 0u);
    CString fonts = folder.File(u"my fonts\\");
    ASSERT_TRUE(::CreateDirectoryW(fonts.GetWide(), nullptr));
    // The contents are no real fonts; the bytes only have to arrive unchanged. Both files match
    // the family name, to see which one is taken.
    WriteFileBytes(fonts + u"Corvale Sans.ttf", {1, 2, 3});
    WriteFileBytes(fonts + u"Corvale Sans.otf", {4});

    // With a font file: published in the folder of its extension, with a rule.
    CString out = folder.File(u"with\\");
    ProcessResult r =
        RunHost({u"publish", project, out, u"--assets", NodeModules(), u"--fonts", fonts});
    ASSERT_EQ(r.exitCode, 0u) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadFileBytes(out + u"fonts\\Corvale Sans.ttf"), (std::vector<BYTE>{1, 2, 3}));
    EXPECT_FALSE(Exists(out + u"fonts\\Corvale Sans.otf")) << "one file per family";
    std::string page = Read(out + u"index.html");
    // The @font-face rule opens the style element, ahead of the first rule of the object, and its
    // address is relative to the page.
    EXPECT_NE(page.find("<style>\r\n@font-face\r\n{\r\n   font-family: 'Corvale Sans';\r\n"
                        "   src: url('fonts/Corvale Sans.ttf') format('truetype');\r\n}\r\n"
                        "#corvale1-input\r\n"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("   font-family: Corvale Sans;\r\n"), std::string::npos);

    // Without one: said on standard error, the page names the family as it is.
    out = folder.File(u"without\\");
    r = RunHost({u"publish", project, out, u"--assets", NodeModules()});
    EXPECT_EQ(r.exitCode, 0u) << r.err;
    EXPECT_NE(r.err.find("corvale-host: Corvale Sans: not a web-safe font family"),
              std::string::npos)
        << r.err;
    page = Read(out + u"index.html");
    EXPECT_EQ(page.find("@font-face"), std::string::npos);
    // The family name stays in the style sheet, so a visitor who has the font installed still sees
    // it.
    EXPECT_NE(page.find("   font-family: Corvale Sans;\r\n"), std::string::npos);
}

TEST(PublishCommands, DemoFontSizesAgreeWithTheirBreakpointData) {
    // The main style sheet and the breakpoint's own rule give one size: the
    // demos are built as the sheet's OK builds an object.
    TempFolder folder;
    // The pixel count is the expected result for both texts, so a size that differs between the
    // main sheet and the breakpoint's rule fails one of the checks.
    const struct {
        const char16_t* variant;
        const char16_t* breakpoint; // nullptr: the layout the project was saved in
        const char* pixels;
    } cases[] = {
        {u"webfont", nullptr, "16"},  {u"webfont", u"-1", "16"},   {u"plain", nullptr, "13"},
        {u"showcase", nullptr, "15"}, {u"showcase", u"480", "19"}, {u"showcase", u"-1", "15"},
    };
    for (const auto& c : cases) {
        CString project = folder.File(c.variant) + u".cvlh";
        ASSERT_EQ(RunHost({u"demo", project, u"--variant", c.variant}).exitCode, 0u);
        std::vector<CString> css{u"text", project, u"css"};
        std::vector<CString> rule{u"text", project, u"breakpoint-css"};
        // A null breakpoint adds no option at all, which is a different case from -1 even where
        // both give the same size.
        if (c.breakpoint) {
            // Both commands get the same option, or the two sizes would belong to different
            // breakpoints.
            for (auto* args : {&css, &rule}) {
                args->push_back(u"--breakpoint");
                args->push_back(c.breakpoint);
            }
        }
        const std::string line = std::string("   font-size: ") + c.pixels + "px;\r\n";
        ProcessResult r = RunHost(css);
        ASSERT_EQ(r.exitCode, 0u) << r.err;
        int sizes = 0; // the input's and the panel's
        // The found position is at the "f"; going back 3 takes in the indentation that the
        // expected line starts with. This relies on no "font-size" standing within the first three
        // characters of the sheet.
        for (size_t at = r.out.find("font-size"); at != std::string::npos;
             at = r.out.find("font-size", at + 1), ++sizes)
            EXPECT_EQ(r.out.compare(at - 3, line.size(), line), 0) << r.out.substr(at - 3, 30);
        // The loop would also pass if it found nothing, so the count makes sure that both sizes
        // were really compared.
        EXPECT_EQ(sizes, 2) << CString(c.variant).ToUtf8();
        EXPECT_EQ(HostOutput(rule), "#$ID$-input, #$ID$-menu\r\n{\r\n" + line + "}\r\n")
            << CString(c.variant).ToUtf8();
    }
}

namespace {
// The UTF-16LE bytes of text in bytes replaced by those of an equally long
// text (the record's length prefix stays right).
void ReplaceText(std::vector<BYTE>& bytes, const std::u16string& from, const std::u16string& to) {
    // The ASSERT macros need a function that returns void, and they leave only this helper. After
    // a failure here the calling test runs on with the bytes unchanged.
    ASSERT_EQ(from.size(), to.size());
    // Each char16_t is two bytes, low byte first on Windows, which is the order in the project
    // file.
    std::string f(reinterpret_cast<const char*>(from.data()), from.size() * 2);
    std::string t(reinterpret_cast<const char*>(to.data()), to.size() * 2);
    std::string all(bytes.begin(), bytes.end());
    // Only the first occurrence is replaced, and its absence is a failure, so a changed demo
    // cannot make the test pass without its altered name.
    size_t at = all.find(f);
    ASSERT_NE(at, std::string::npos);
    std::copy(t.begin(), t.end(), bytes.begin() + static_cast<long>(at));
}
} // namespace

TEST(PublishCommands, AFontFamilyIsNeverAPath) {
    // "..\..\x\evil" once copied --fonts DIR\..\..\x\evil.ttf to OUTDIR\..\x.
    TempFolder folder;
    CString project = folder.File(u"evil.cvlh");
    ASSERT_EQ(RunHost({u"demo", project, u"--variant", u"webfont"}).exitCode, 0u);
    std::vector<BYTE> bytes = ReadFileBytes(project);
    // Both names have 12 characters, or 24 bytes, as ReplaceText demands.
    ReplaceText(bytes, u"Corvale Sans", u"..\\..\\x\\evil");
    WriteFileBytes(project, bytes);
    ASSERT_TRUE(::CreateDirectoryW(folder.File(u"f1").GetWide(), nullptr));
    ASSERT_TRUE(::CreateDirectoryW(folder.File(u"f1\\f2").GetWide(), nullptr));
    ASSERT_TRUE(::CreateDirectoryW(folder.File(u"x").GetWide(), nullptr));
    WriteFileBytes(folder.File(u"x\\evil.ttf"), {6, 6, 6});

    CString out = folder.File(u"o1\\o2\\");
    ProcessResult r = RunHost({u"publish", project, out, u"--assets", NodeModules(), u"--fonts",
                               folder.File(u"f1\\f2\\")});
    EXPECT_EQ(r.exitCode, 0u) << r.err;
    EXPECT_EQ(r.err, "corvale-host: ..\\..\\x\\evil: a font family with a path separator, \"..\", "
                     "a drive or a character a file name cannot hold is not published from "
                     "--fonts DIR; the page names it as it is\n");
    // From o1\o2\fonts, two levels up is o1, so a copy that followed the name would have landed in
    // o1\x.
    EXPECT_FALSE(Exists(folder.File(u"o1\\x")));
    // With its only font refused, publish does not even create the fonts folder.
    EXPECT_FALSE(Exists(out + u"fonts"));
    std::string page = Read(out + u"index.html");
    EXPECT_EQ(page.find("@font-face"), std::string::npos);
    EXPECT_NE(page.find("jquery-1.12.4.min.js"), std::string::npos) << "the rest is published";
}

// A folder that would lead out of the output folder is dropped for its extension alone: the file
// is still published, directly in the output folder, and the page points to it there.
TEST(PublishCommands, PublishFoldersThatClimbOutPutFilesInTheOutputFolder) {
    TempFolder folder;
    CString project = folder.File(u"showcase.cvlh");
    ASSERT_EQ(RunHost({u"demo", project}).exitCode, 0u);
    // Two levels below the temporary folder, so that ..\..\x and ..\..\y would end up inside it,
    // where the checks can see them and the destructor removes them.
    CString out = folder.File(u"o1\\o2\\");
    ProcessResult r =
        RunHost({u"publish", project, out, u"--assets", NodeModules(), u"--publish-folders",
                 u"txt|..\\..\\x;js|..\\..\\y;png|C:\\z;pdf|files"});
    ASSERT_EQ(r.exitCode, 0u) << r.err;
    EXPECT_FALSE(Exists(folder.File(u"x")));
    EXPECT_FALSE(Exists(folder.File(u"y")));
    EXPECT_FALSE(Exists(u"C:\\z"));
    EXPECT_TRUE(Exists(out + u"corvale-notes.txt"));
    EXPECT_TRUE(Exists(out + u"jquery-1.12.4.min.js"));
    EXPECT_TRUE(Exists(out + u"searchicon.png"));
    EXPECT_TRUE(Exists(out + u"files\\corvale-price-list.pdf")) << "safe entries still count";
    std::string page = Read(out + u"index.html");
    // The opening quote belongs to the text searched for, so a folder before the file name would
    // make it fail.
    EXPECT_NE(page.find("\"jquery-1.12.4.min.js\""), std::string::npos) << page;
    EXPECT_NE(page.find("href=\"./files/corvale-price-list.pdf\""), std::string::npos) << page;

    // The same list handed straight to the library's text.
    r = RunHost({u"text", project, u"css", u"--publish-folders", u"png|..\\up"});
    ASSERT_EQ(r.exitCode, 0u) << r.err;
    // A slash is expected here although the list has a backslash, because addresses in a style
    // sheet use slashes. The next check makes sure the image is still named.
    EXPECT_EQ(r.out.find("up/searchicon.png"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("searchicon.png"), std::string::npos);
}

// Entries that are not pairs cost only themselves: publish names them, goes on with the others and
// still exits with 0.
TEST(PublishCommands, PublishFolderEntriesThatAreNoPairsAreNamedAndLeftOut) {
    TempFolder folder;
    CString project = folder.File(u"p.cvlh");
    ASSERT_EQ(RunHost({u"new", project}).exitCode, 0u);
    CString out = folder.File(u"o\\");
    // "garbage" has no bar and "|lost" has no extension, so each gets a message, in the order of
    // the list. The empty entry between the semicolons is passed over without one.
    ProcessResult r = RunHost({u"publish", project, out, u"--assets", NodeModules(),
                               u"--publish-folders", u"garbage;png|img;;|lost;js|code"});
    ASSERT_EQ(r.exitCode, 0u) << r.err;
    // The messages go to standard error alone; a script that reads the page's path from standard
    // output is not disturbed.
    EXPECT_EQ(r.out, (out + u"index.html\n").ToUtf8());
    EXPECT_EQ(r.err, "corvale-host: --publish-folders: 'garbage' is not an extension|folder pair; "
                     "it is left out\n"
                     "corvale-host: --publish-folders: '|lost' is not an extension|folder pair; "
                     "it is left out\n");
    // The pairs still count.
    EXPECT_TRUE(Exists(out + u"img\\searchicon.png"));
    EXPECT_TRUE(Exists(out + u"code\\jquery-1.12.4.min.js"));
    EXPECT_FALSE(Exists(out + u"lost"));

    // An equals sign does not make a pair. As this is the only entry, no folder is left for png
    // and the image is named without one.
    r = RunHost({u"text", project, u"css", u"--publish-folders", u"png=img"});
    ASSERT_EQ(r.exitCode, 0u) << r.err;
    EXPECT_EQ(r.err, "corvale-host: --publish-folders: 'png=img' is not an extension|folder pair; "
                     "it is left out\n");
    EXPECT_NE(r.out.find("url(searchicon.png)"), std::string::npos) << r.out;
}

// Runs the demo command over files that already exist. The cases build on each other in one
// folder: refused, forced, then repeated.
TEST(PublishCommands, DemoListsWhatItWritesAndKeepsTheUsersFiles) {
    TempFolder folder;
    CString project = folder.File(u"show.cvlh");
    const CString notes = folder.File(u"corvale-notes.txt");
    const std::vector<BYTE> mine = {'m', 'i', 'n', 'e'};
    WriteFileBytes(notes, mine);
    // The linked files come first and the project last, which is the order the command is expected
    // to print.
    const std::string listing =
        (folder.File(u"corvale-price-list.pdf") + u"\n" + folder.File(u"corvale-gallery.zip") +
         u"\n" + notes + u"\n" + project + u"\n")
            .ToUtf8();

    // Another file of that name: nothing is written, the file is named.
    ProcessResult r = RunHost({u"demo", project});
    EXPECT_EQ(r.exitCode, 1u);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "corvale-host: " + notes.ToUtf8() +
                         ": a file of this name holds other content; --force writes over it\n");
    EXPECT_EQ(ReadFileBytes(notes), mine);
    EXPECT_FALSE(Exists(project));
    // The price list comes before the notes in the listing, yet it is not there: the files are
    // compared before the first one is written.
    EXPECT_FALSE(Exists(folder.File(u"corvale-price-list.pdf")));

    r = RunHost({u"demo", project, u"--force"});
    ASSERT_EQ(r.exitCode, 0u) << r.err;
    EXPECT_EQ(r.out, listing);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(Read(notes), "Notes linked from a nested menu item.\r\n");

    // The demo's own files again are no one else's: written without --force.
    const std::vector<BYTE> projectBytes = ReadFileBytes(project);
    // The files now hold exactly what the demo would write, so this run is accepted without
    // --force. It depends on the demo giving the same bytes each time, which the last check
    // confirms for the project.
    r = RunHost({u"demo", project});
    ASSERT_EQ(r.exitCode, 0u) << r.err;
    EXPECT_EQ(r.out, listing);
    EXPECT_EQ(ReadFileBytes(project), projectBytes);

    // A folder of that name cannot be read to compare, nor written over.
    TempFolder other;
    ASSERT_TRUE(::CreateDirectoryW(other.File(u"corvale-gallery.zip").GetWide(), nullptr));
    r = RunHost({u"demo", other.File(u"d.cvlh"), u"--force"});
    EXPECT_EQ(r.exitCode, 1u);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The wording after the path is left open for the forced run and fixed only for the one below.
    EXPECT_EQ(r.err.rfind("corvale-host: " + other.File(u"corvale-gallery.zip").ToUtf8() + ": ", 0),
              0u)
        << r.err;
    r = RunHost({u"demo", other.File(u"d.cvlh")});
    EXPECT_EQ(r.exitCode, 1u);
    EXPECT_EQ(r.err, "corvale-host: " + other.File(u"corvale-gallery.zip").ToUtf8() +
                         ": cannot open the file: it is a folder\n");
    // Neither run left a project file, so a demo that fails does not leave a project whose links
    // lead nowhere.
    EXPECT_FALSE(Exists(other.File(u"d.cvlh")));

    // Variants without local files list the project alone.
    r = RunHost({u"demo", other.File(u"plain.cvlh"), u"--variant", u"plain"});
    ASSERT_EQ(r.exitCode, 0u) << r.err;
    EXPECT_EQ(r.out, (other.File(u"plain.cvlh") + u"\n").ToUtf8());
}

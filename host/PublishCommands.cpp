// corvale-host text / publish: the object's page texts, and a published page
// made the way the host publishes one.
#include "../framework/CStringArray.h"
#include "../output/PublishPaths.h"
#include "ArgumentValues.h"
#include "HostCommand.h"
#include "HostFiles.h"
#include "LinkWarnings.h"
#include "PageAssets.h"
#include "ProjectFile.h"
#include "PublishFolderList.h"
#include "PublishedPage.h"
#include "Slots.h"

#include <cstdlib>

namespace {
// The list of --publish-folders; each entry it leaves out is named on
// standard error, and the command goes on without it.
PublishFolderList ReadPublishFolders(const CString& text) {
    // From "png|images;pdf" the first entry is kept and "pdf" is refused and named in a warning.
    PublishFolderList folders(text);
    for (int i = 0; i < folders.Refused().GetSize(); ++i)
        HostContext::Warn(u"--publish-folders", u"'" + folders.Refused()[i] +
                                                    u"' is not an extension|folder pair; it is "
                                                    u"left out");
    return folders;
}

// Has to run before the object is asked for its page texts or files, so that these can follow the
// folders.
void SetPublishFolders(PluginObject* object, const PublishFolderList& folders) {
    CallSlot<void, const CStringArray&>(object, kSlotSetPublishFolders, folders.Entries());
}

// Web-safe families are on every visitor's machine; the page needs no file.
bool IsWebSafeFamily(const CString& family) {
    static const char16_t* const kFamilies[] = {u"Arial",
                                                u"Arial Black",
                                                u"Helvetica",
                                                u"Verdana",
                                                u"Tahoma",
                                                u"Trebuchet MS",
                                                u"Times New Roman",
                                                u"Times",
                                                u"Georgia",
                                                u"Garamond",
                                                u"Palatino Linotype",
                                                u"Courier New",
                                                u"Courier",
                                                u"Lucida Console",
                                                u"Lucida Sans Unicode",
                                                u"Impact",
                                                u"Comic Sans MS",
                                                u"Segoe UI",
                                                u"sans-serif",
                                                u"serif",
                                                u"monospace",
                                                u"cursive",
                                                u"fantasy",
                                                u"system-ui"};
    // Whole names are compared without regard to case: "arial" matches, "Arial Narrow" does not.
    for (const char16_t* f : kFamilies)
        if (family.CompareNoCase(f) == 0)
            return true;
    return false;
}

// Supplies a family that is not web-safe from a folder of font files
// (FAMILY.woff2, .woff, .ttf or .otf) with an @font-face rule; without one
// the page names the family and the browser falls back when it is missing.
bool SupplyFontFamily(const CString& family, const CString& fontFolder,
                      const CString& publishFolder, const PublishFolderList& folders,
                      CString& rules) {
    // True means that publishing can go on, even if no file was supplied; false is kept for a font
    // file that was found but could not be copied.
    if (family.IsEmpty() || IsWebSafeFamily(family))
        return true;
    // The family becomes a file name below --fonts DIR and the publish
    // folder: a name such as "..\\..\\x" would reach outside both.
    if (!PublishPaths::IsFileName(family)) {
        // Fail is used here for its message only. The family stays in the page, so the command
        // goes on.
        HostContext::Fail(family, u"a font family with a path separator, \"..\", a drive or a "
                                  u"character a file name cannot hold is not published from "
                                  u"--fonts DIR; the page names it as it is");
        return true;
    }
    // File extension and the name that the CSS format() takes for it. The order is the preference:
    // with both FAMILY.woff2 and FAMILY.ttf present, only the .woff2 is copied and named in the
    // rule.
    static const char16_t* const kTypes[][2] = {
        {u".woff2", u"woff2"}, {u".woff", u"woff"}, {u".ttf", u"truetype"}, {u".otf", u"opentype"}};
    if (!fontFolder.IsEmpty()) {
        for (const auto& type : kTypes) {
            CString name = family + type[0];
            // Plain joining: RunPublish has made sure that a folder that is not empty ends in a
            // backslash.
            CString source = fontFolder + name;
            if (!HostFiles::Exists(source))
                continue;
            // With the default folders, "Lato.woff2" is copied to "fonts\Lato.woff2" below the
            // publish folder, and the rule names it "fonts/Lato.woff2". Both come from the same
            // list, so address and file agree.
            CString target = publishFolder + folders.PathOf(name);
            CString why;
            // The folder of the extension may not exist yet, so it is made before the copy; the
            // text up to the last backslash is that folder.
            if (!HostFiles::MakeFolders(target.Left(target.ReverseFind(u'\\')), why) ||
                !HostFiles::CopyPublished(publishFolder, source, target, why)) {
                HostContext::Fail(target, why);
                return false;
            }
            // Added only after the copy succeeded, so no rule points to a font file that was not
            // published.
            rules += u"@font-face\r\n{\r\n   font-family: '" + family + u"';\r\n   src: url('" +
                     folders.UrlOf(name) + u"') format('" + type[1] + u"');\r\n}\r\n";
            return true;
        }
    }
    // Reached when --fonts was not given or when none of the four files is in its folder.
    HostContext::Fail(family, u"not a web-safe font family and no font file for it (--fonts "
                              u"DIR); the page names it as it is");
    return true;
}

} // namespace

// The values of options and arguments are checked by the command table.
int RunText(HostContext& ctx) {
    CString breakpointText, foldersText, id;
    bool hasBreakpoint = ctx.TakeOption(u"--breakpoint", breakpointText);
    bool hasFolders = ctx.TakeOption(u"--publish-folders", foldersText);
    bool hasId = ctx.TakeOption(u"--id", id);
    // Stays -1 without --breakpoint; the object's breakpoint data is then not loaded.
    int breakpoint = -1;
    if (hasBreakpoint)
        HostContext::ParseInt(breakpointText, breakpoint);

    ProjectFile project;
    PluginObjectPtr object(ctx.library, ctx.library.CreateExtensionObject());
    if (!object)
        return HostContext::Fail(u"text", u"the library created no object");
    if (!project.Read(ctx.args[0]) || !project.LoadInto(object.get()))
        return HostContext::Fail(ctx.args[0], project.Error());
    // Folders and breakpoint data are set on the loaded object before a text is asked for, since
    // loading afterwards could replace them and the text is made from the object's state at that
    // moment.
    if (hasFolders)
        SetPublishFolders(object.get(), ReadPublishFolders(foldersText));
    if (hasBreakpoint)
        CallSlot<void, int, int>(object.get(), kSlotLoadBreakpointData, breakpoint, 0);

    const CString& kind = ctx.args[1];
    CString text;
    if (kind == u"html")
        text = CallSlot<CString, const char16_t*>(object.get(), kSlotGetHtml, u"");
    else if (kind == u"header")
        text = CallSlot<CString>(object.get(), kSlotGetHeaderHtml);
    else if (kind == u"css")
        text = CallSlot<CString>(object.get(), kSlotGetCSS);
    else if (kind == u"script")
        text = CallSlot<CString>(object.get(), kSlotGetDocumentReadyScript);
    else // breakpoint-css
        text = CallSlot<CString, int, int, int, int>(object.get(), kSlotGetBreakPointCSS, 0, 0,
                                                     breakpoint, 0);
    // Without --id the text is printed just as the object returned it.
    HostContext::Print(hasId ? WithId(text, id) : text);
    return 0;
}

int RunPublish(HostContext& ctx) {
    // These defaults stand for options that are not given; the folder and site options start
    // empty.
    CString id(u"corvale1"), foldersText(PublishFolderList::kDefault), breakpointsText(u"-1");
    CString assetsFolder, fontFolder, sitePath;
    ctx.TakeOption(u"--id", id);
    ctx.TakeOption(u"--publish-folders", foldersText);
    ctx.TakeOption(u"--breakpoints", breakpointsText);
    ctx.TakeOption(u"--assets", assetsFolder);
    ctx.TakeOption(u"--fonts", fontFolder);
    const bool hasSite = ctx.TakeOption(u"--site", sitePath);
    std::vector<int> breakpoints;
    ArgumentValues::ParseBreakpoints(breakpointsText, breakpoints);
    // An empty folder stays empty, which SupplyFontFamily takes as no --fonts. Any other becomes a
    // full path with a closing backslash, so that "D:\fonts" and "Lato.woff2" join correctly.
    if (!fontFolder.IsEmpty()) {
        fontFolder = HostFiles::FullPath(fontFolder);
        if (fontFolder.Right(1) != u"\\")
            fontFolder += u"\\";
    }

    ProjectFile project;
    PluginObjectPtr object(ctx.library, ctx.library.CreateExtensionObject());
    if (!object)
        return HostContext::Fail(u"publish", u"the library created no object");
    if (!project.Read(ctx.args[0]) || !project.LoadInto(object.get()))
        return HostContext::Fail(ctx.args[0], project.Error());
    // Filled only with --site; otherwise the link check gets a null pointer in its place.
    CXmlDocument site;
    CString siteError;
    if (hasSite && !LinkWarnings::ReadSite(sitePath, site, siteError))
        return HostContext::Fail(sitePath, siteError);
    // Links that lead nowhere are published all the same, with a warning.
    for (const CString& line : LinkWarnings::Lines(project, hasSite ? &site : nullptr))
        HostContext::Fail(u"warning", line);
    // Located before the publish folder is made: a project, site or assets folder that cannot be
    // used ends the command before MakeFolders runs.
    PageAssets assets;
    if (!assets.Locate(assetsFolder))
        return HostContext::Fail(u"publish", assets.Error());

    // The publish folder as the host hands it over: a full path ending in a
    // backslash.
    CString root = HostFiles::FullPath(ctx.args[1]);
    if (root.Right(1) != u"\\")
        root += u"\\";
    CString why;
    if (!HostFiles::MakeFolders(root, why))
        return HostContext::Fail(root, why);

    // One list serves the object, the assets and the fonts, so the addresses in the page and the
    // places of the copied files follow the same rules. The object has to have it before the calls
    // below.
    const PublishFolderList folders = ReadPublishFolders(foldersText);
    SetPublishFolders(object.get(), folders);
    // The object names the files and font families its page needs; the driver supplies them
    // further down.
    CStringArray files, fonts;
    CallSlot<void, CStringArray&>(object.get(), kSlotIncludeResource, files);
    CallSlot<void, CStringArray&>(object.get(), kSlotIncludeFonts, fonts);

    PublishedPage page;
    page.rect = project.m_rect;
    page.id = id;
    page.html = CallSlot<CString, const char16_t*>(object.get(), kSlotGetHtml, u"");
    page.css = CallSlot<CString>(object.get(), kSlotGetCSS);
    page.script = CallSlot<CString>(object.get(), kSlotGetDocumentReadyScript);
    // One style text per breakpoint, kept with its number in the order of the option.
    for (int number : breakpoints)
        page.breakpoints.push_back(
            {number, CallSlot<CString, int, int, int, int>(object.get(), kSlotGetBreakPointCSS, 0,
                                                           0, number, 0)});

    // The first file that cannot be supplied ends the command, before index.html is written.
    for (int i = 0; i < files.GetSize(); ++i)
        if (!assets.Supply(files[i], root, folders))
            return HostContext::Fail(u"publish", assets.Error());
    // Taken after the loop, when all the files have been through Supply.
    page.styleSheets = assets.StyleSheets();
    page.scripts = assets.Scripts();
    // SupplyFontFamily has already printed the reason, so only the exit code is left to return. It
    // also fills the font rules that the page text needs.
    for (int i = 0; i < fonts.GetSize(); ++i)
        if (!SupplyFontFamily(fonts[i], fontFolder, root, folders, page.fontRules))
            return 1;

    // The page is written after its assets and fonts, so a failure among those leaves an
    // index.html from an earlier run as it was.
    CString pagePath = root + u"index.html";
    if (!HostFiles::WritePublished(root, pagePath, page.Text().ToUtf8(), why))
        return HostContext::Fail(pagePath, why);
    // The object copies its own files last, into the same root with its closing backslash.
    CallSlot<int, const char16_t*, const char16_t*>(object.get(), kSlotCopyFiles, root.GetString(),
                                                    u"");
    // Printed only at the end, so the path does not appear when an earlier step has stopped the
    // command.
    HostContext::PrintLine(pagePath);
    return 0;
}

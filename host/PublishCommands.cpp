// corvale-host text / publish: the object's page texts, and a published page
// made the way the host publishes one.
#include "../framework/CStringArray.h"
#include "../output/PublishPaths.h"
#include "HostCommand.h"
#include "HostFiles.h"
#include "PageAssets.h"
#include "ProjectFile.h"
#include "PublishFolderList.h"
#include "PublishedPage.h"
#include "Slots.h"

#include <cstdlib>

namespace {
// Breakpoint numbers separated by ";" or ",".
bool ParseBreakpoints(const CString& text, std::vector<int>& numbers) {
    CString list(text);
    list.Replace(u",", u";");
    PublishFolderList parts(list); // the same splitting, empty parts left out
    for (int i = 0; i < parts.Entries().GetSize(); ++i) {
        int n;
        CString part = parts.Entries()[i];
        if (!HostContext::ParseInt(part.Trim(), n))
            return false;
        numbers.push_back(n);
    }
    return !numbers.empty();
}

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
    if (family.IsEmpty() || IsWebSafeFamily(family))
        return true;
    // The family becomes a file name below --fonts DIR and the publish
    // folder: a name such as "..\\..\\x" would reach outside both.
    if (!PublishPaths::IsFileName(family)) {
        HostContext::Fail(family, u"a font family with a path separator, \"..\", a drive or a "
                                  u"character a file name cannot hold is not published from "
                                  u"--fonts DIR; the page names it as it is");
        return true;
    }
    static const char16_t* const kTypes[][2] = {
        {u".woff2", u"woff2"}, {u".woff", u"woff"}, {u".ttf", u"truetype"}, {u".otf", u"opentype"}};
    if (!fontFolder.IsEmpty()) {
        for (const auto& type : kTypes) {
            CString name = family + type[0];
            CString source = fontFolder + name;
            if (!HostFiles::Exists(source))
                continue;
            CString target = publishFolder + folders.PathOf(name);
            CString why;
            if (!HostFiles::MakeFolders(target.Left(target.ReverseFind(u'\\')), why) ||
                !HostFiles::CopyPublished(publishFolder, source, target, why)) {
                HostContext::Fail(target, why);
                return false;
            }
            rules += u"@font-face\r\n{\r\n   font-family: '" + family + u"';\r\n   src: url('" +
                     folders.UrlOf(name) + u"') format('" + type[1] + u"');\r\n}\r\n";
            return true;
        }
    }
    HostContext::Fail(family, u"not a web-safe font family and no font file for it (--fonts "
                              u"DIR); the page names it as it is");
    return true;
}

int RunText(HostContext& ctx) {
    CString breakpointText, foldersText, id;
    bool hasBreakpoint = ctx.TakeOption(u"--breakpoint", breakpointText);
    bool hasFolders = ctx.TakeOption(u"--publish-folders", foldersText);
    bool hasId = ctx.TakeOption(u"--id", id);
    if (ctx.optionError)
        return 2;
    const char16_t* usage =
        u"usage: text PROJECT html|header|css|script|breakpoint-css [--breakpoint N] "
        u"[--publish-folders LIST] [--id ID]";
    if (ctx.args.size() != 2)
        return HostContext::Fail(u"text", usage);
    int breakpoint = -1;
    if (hasBreakpoint && !HostContext::ParseInt(breakpointText, breakpoint))
        return HostContext::Fail(breakpointText, u"not a breakpoint number");

    ProjectFile project;
    PluginObjectPtr object(ctx.library, ctx.library.CreateExtensionObject());
    if (!object)
        return HostContext::Fail(u"text", u"the library created no object");
    if (!project.Read(ctx.args[0]) || !project.LoadInto(object.get()))
        return HostContext::Fail(ctx.args[0], project.Error());
    if (hasFolders)
        SetPublishFolders(object.get(), PublishFolderList(foldersText));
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
    else if (kind == u"breakpoint-css")
        text = CallSlot<CString, int, int, int, int>(object.get(), kSlotGetBreakPointCSS, 0, 0,
                                                     breakpoint, 0);
    else
        return HostContext::Fail(kind, usage);
    HostContext::Print(hasId ? WithId(text, id) : text);
    return 0;
}

int RunPublish(HostContext& ctx) {
    CString id(u"corvale1"), foldersText(PublishFolderList::kDefault), breakpointsText(u"-1");
    CString assetsFolder, fontFolder;
    ctx.TakeOption(u"--id", id);
    ctx.TakeOption(u"--publish-folders", foldersText);
    ctx.TakeOption(u"--breakpoints", breakpointsText);
    ctx.TakeOption(u"--assets", assetsFolder);
    ctx.TakeOption(u"--fonts", fontFolder);
    if (ctx.optionError)
        return 2;
    if (ctx.args.size() != 2)
        return HostContext::Fail(u"publish", u"usage: publish PROJECT OUTDIR [--id ID] "
                                             u"[--publish-folders LIST] [--breakpoints LIST] "
                                             u"[--assets DIR] [--fonts DIR]");
    if (id.IsEmpty() || id.FindOneOf(u" \t\r\n\"'<>&") >= 0)
        return HostContext::Fail(id, u"not an element identifier");
    std::vector<int> breakpoints;
    if (!ParseBreakpoints(breakpointsText, breakpoints))
        return HostContext::Fail(breakpointsText, u"not a list of breakpoint numbers");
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

    PublishFolderList folders(foldersText);
    SetPublishFolders(object.get(), folders);
    CStringArray files, fonts;
    CallSlot<void, CStringArray&>(object.get(), kSlotIncludeResource, files);
    CallSlot<void, CStringArray&>(object.get(), kSlotIncludeFonts, fonts);

    PublishedPage page;
    page.rect = project.m_rect;
    page.id = id;
    page.html = CallSlot<CString, const char16_t*>(object.get(), kSlotGetHtml, u"");
    page.css = CallSlot<CString>(object.get(), kSlotGetCSS);
    page.script = CallSlot<CString>(object.get(), kSlotGetDocumentReadyScript);
    for (int number : breakpoints)
        page.breakpoints.push_back(
            {number, CallSlot<CString, int, int, int, int>(object.get(), kSlotGetBreakPointCSS, 0,
                                                           0, number, 0)});

    for (int i = 0; i < files.GetSize(); ++i)
        if (!assets.Supply(files[i], root, folders))
            return HostContext::Fail(u"publish", assets.Error());
    page.styleSheets = assets.StyleSheets();
    page.scripts = assets.Scripts();
    for (int i = 0; i < fonts.GetSize(); ++i)
        if (!SupplyFontFamily(fonts[i], fontFolder, root, folders, page.fontRules))
            return 1;

    CString pagePath = root + u"index.html";
    if (!HostFiles::WritePublished(root, pagePath, page.Text().ToUtf8(), why))
        return HostContext::Fail(pagePath, why);
    CallSlot<int, const char16_t*, const char16_t*>(object.get(), kSlotCopyFiles, root.GetString(),
                                                    u"");
    HostContext::PrintLine(pagePath);
    return 0;
}

HostCommand textCommand(u"text",
                        "text PROJECT html|header|css|script|breakpoint-css [--breakpoint N] "
                        "[--publish-folders LIST] [--id ID]",
                        RunText);
HostCommand publishCommand(u"publish",
                           "publish PROJECT OUTDIR [--id ID] [--publish-folders LIST] "
                           "[--breakpoints LIST] [--assets DIR] [--fonts DIR]",
                           RunPublish);
} // namespace

// corvale-host demo: writes a built-in demonstration project, and the local
// files its links point to beside it, and prints the path of each file it
// writes. A file of the user's with one of those names is not written over
// unless --force is given.
#include "DemoProject.h"
#include "HostCommand.h"
#include "HostFiles.h"
#include "ProjectFile.h"
#include "Slots.h"

namespace {
// A one-page PDF with one line of text; the offsets of its cross-reference
// table are counted as it is written.
std::string SmallPdf(const std::string& line) {
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    auto object = [&](const std::string& body) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    std::string content = "BT /F1 24 Tf 72 720 Td (" + line + ") Tj ET";
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
           "/Resources << /Font << /F1 5 0 R >> >> >>");
    object("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
           "\nendstream");
    object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// An empty ZIP archive: its end record alone.
std::string EmptyZip() {
    return std::string("PK\x05\x06", 4) + std::string(18, '\0');
}

struct LocalFile {
    const char16_t* name;
    std::string bytes;
};

// A few items with icons, a local file, nested items (the deepest linking to
// another local file), close on click and a jQuery UI easing.
DemoProject Showcase(const CString& folder) {
    DemoProject p;
    p.rect = RECT{24, 24, 72, 72};
    p.items = {
        {u"Home", u"./index.html", u"", u"home", {}},
        {u"Blog", u"https://example.com/blog", u"_blank", u"rss", {}},
        {u"Price list",
         u"file://" + folder + u"corvale-price-list.pdf",
         u"_blank",
         u"file-pdf-o",
         {}},
        {u"Work",
         u"",
         u"",
         u"briefcase",
         {{u"Gallery",
           u"file://" + folder + u"corvale-gallery.zip",
           u"",
           u"picture-o",
           {{u"Sketches", u"file://" + folder + u"corvale-notes.txt", u"", u"", {}}}}}},
        {u"Contact", u"", u"", u"", {}},
    };
    p.style.m_fontName = u"Verdana";
    p.style.m_fontSize = 11;
    p.style.m_menuBorderWidth = 1;
    p.style.m_menuBackColor = RGB(0xFA, 0xFA, 0xFA);
    p.style.m_backHoverColor = RGB(0xE3, 0xF2, 0xE4);
    p.style.m_textHoverColor = RGB(0x1B, 0x5E, 0x20);
    p.style.m_duration = 400;
    p.style.m_easing = 32; // easeInOutBounce
    p.style.m_placeholder = u"Filter the menu...";
    p.style.m_buttonBorderRadius = 500;
    p.style.m_closeOnClick = 1;
    // Larger type on narrow screens.
    p.breakpointFontSizes = {{480, 14}};
    return p;
}

// A new object as it is: default settings and items, linear easing.
DemoProject Plain() {
    DemoProject p;
    p.textCopies = false;
    for (const char16_t* text : {u"Home", u"Blog", u"Contact", u"Work", u"About"})
        p.items.push_back({text, u"", u"", u"", {}});
    return p;
}

// No animation, a square button with a border, bold italic type.
DemoProject Instant() {
    DemoProject p;
    p.rect = RECT{100, 40, 150, 90};
    p.items = {{u"Alpha", u"#alpha", u"", u"", {}},
               {u"Beta", u"#beta", u"", u"star", {}},
               {u"Gamma", u"#gamma", u"", u"", {}}};
    p.style.m_animation = 0;
    p.style.m_easing = 5;
    p.style.m_fontStyle = 3;
    p.style.m_buttonBorderWidth = 3;
    p.style.m_buttonBorderColor = RGB(0x1B, 0x5E, 0x20);
    p.style.m_iconSize = 25;
    p.style.m_dropShadow = 0;
    p.style.m_minWidth = u"12em";
    return p;
}

// A font family that is not web-safe, which the page needs a font file for.
DemoProject WebFont() {
    DemoProject p = Plain();
    p.style.m_fontName = u"Corvale Sans";
    p.style.m_fontSize = 12;
    return p;
}

// True when the file is missing or holds these bytes already.
bool FreeFor(const CString& path, const std::string& bytes, CString& why) {
    if (!HostFiles::Exists(path))
        return true;
    std::string old;
    if (!HostFiles::ReadAll(path, old, why))
        return false;
    why = u"a file of this name holds other content; --force writes over it";
    return old == bytes;
}
} // namespace

int RunDemo(HostContext& ctx) {
    CString variant(u"showcase");
    ctx.TakeOption(u"--variant", variant); // one of the four: checked by the command table
    const bool force = ctx.TakeFlag(u"--force");
    CString path = HostFiles::FullPath(ctx.args[0]);
    CString folder = path.Left(path.ReverseFind(u'\\') + 1);

    DemoProject demo;
    std::vector<LocalFile> files;
    if (variant == u"showcase") {
        demo = Showcase(folder);
        files = {{u"corvale-price-list.pdf", SmallPdf("Corvale price list")},
                 {u"corvale-gallery.zip", EmptyZip()},
                 {u"corvale-notes.txt", "Notes linked from a nested menu item.\r\n"}};
    } else if (variant == u"plain") {
        demo = Plain();
    } else if (variant == u"instant") {
        demo = Instant();
    } else {
        demo = WebFont();
    }
    // Every file is looked at before any is written, so a refusal leaves
    // all of them as they were.
    CString why;
    for (const LocalFile& f : files)
        if (!force && !FreeFor(folder + f.name, f.bytes, why))
            return HostContext::Fail(folder + f.name, why);
    CString written;
    for (const LocalFile& f : files) {
        if (!HostFiles::WriteAll(folder + f.name, f.bytes, why))
            return HostContext::Fail(folder + f.name, why);
        written += folder + f.name + u"\n";
    }

    // Through the object once, so that the project holds exactly what the
    // object stores.
    ProjectFile project;
    project.m_rect = demo.rect;
    project.m_record = demo.Record();
    PluginObjectPtr object(ctx.library, ctx.library.CreateExtensionObject());
    if (!object)
        return HostContext::Fail(u"demo", u"the library created no object");
    if (!project.LoadInto(object.get()))
        return HostContext::Fail(u"demo", project.Error());
    project.StoreFrom(object.get());
    if (!project.Write(path)) {
        HostContext::Print(written);
        return HostContext::Fail(path, project.Error());
    }
    HostContext::Print(written + path + u"\n");
    return 0;
}

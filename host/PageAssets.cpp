/*
 * Copies a page's scripts and icon font from a node_modules folder into the publish folder and
 * records the URLs the page has to link. Locate must succeed first, since its folder is the prefix
 * of every later read. Supply then maps one published name to its package file, checks or adapts
 * the content where needed, and writes it to the place the folder list gives. Read and Write leave
 * their reason in the shared m_error, so callers only pass the false on.
 */
#include "PageAssets.h"

#include "HostFiles.h"

const char16_t* const PageAssets::kFontAwesomeStyles = u"font-awesome.min.css";

namespace {
bool EndsWith(const CString& text, const char16_t* tail) {
    CString t(tail);
    return text.GetLength() >= t.GetLength() && text.Right(t.GetLength()) == t;
}

// The npm package of jQuery UI 1.10 wraps each file for CommonJS with a first
// line that requires "jquery"; in a page jQuery is a global, so the line goes.
std::string WithoutRequireLine(const std::string& script) {
    // Only a script that begins with exactly this text is changed. The whole first line goes,
    // including anything after the statement, and a script without a line break becomes empty.
    const std::string wrapper = "var jQuery = require('jquery');";
    if (script.compare(0, wrapper.size(), wrapper) != 0)
        return script;
    size_t end = script.find('\n');
    return end == std::string::npos ? std::string() : script.substr(end + 1);
}
} // namespace

// A given folder is taken or refused as it is, with no search above it. Only an empty argument
// starts the climb from the executable's folder.
bool PageAssets::Locate(const CString& given) {
    if (!given.IsEmpty()) {
        m_folder = HostFiles::FullPath(given);
        // The package paths are appended directly to m_folder, so it has to end in a backslash.
        if (!m_folder.IsEmpty() && m_folder.Right(1) != u"\\")
            m_folder += u"\\";
        if (!HostFiles::Exists(m_folder + u"jquery")) {
            m_error = u"no npm packages in " + m_folder + u" (run npm ci in the repository)";
            return false;
        }
        return true;
    }
    CString folder = HostFiles::ExecutableFolder();
    for (;;) {
        if (HostFiles::Exists(folder + u"node_modules\\jquery")) {
            m_folder = folder + u"node_modules\\";
            return true;
        }
        CString parent = folder.Left(folder.GetLength() - 1);
        int slash = parent.ReverseFind(u'\\');
        if (slash < 0)
            break;
        folder = parent.Left(slash + 1);
    }
    m_error = u"no node_modules folder beside the executable or above it; pass --assets DIR";
    return false;
}

bool PageAssets::Read(const char16_t* relative, std::string& bytes) {
    CString path = m_folder + relative;
    CString why;
    if (HostFiles::ReadAll(path, bytes, why))
        return true;
    m_error = path + u": " + why;
    return false;
}

bool PageAssets::Write(const CString& publishFolder, const CString& path,
                       const std::string& bytes) {
    CString why;
    // The folders are made first because the file is written into them; the path is cut just
    // before its last backslash.
    int slash = path.ReverseFind(u'\\');
    if (!HostFiles::MakeFolders(path.Left(slash), why) ||
        !HostFiles::WritePublished(publishFolder, path, bytes, why)) {
        m_error = path + u": " + why;
        return false;
    }
    return true;
}

bool PageAssets::Supply(const CString& name, const CString& publishFolder,
                        const PublishFolderList& folders) {
    std::string bytes;
    if (name == u"jquery-1.12.4.min.js") {
        if (!Read(u"jquery\\dist\\jquery.min.js", bytes))
            return false;
        // The published name promises this version, so a package of another version is refused
        // before anything is written.
        if (bytes.find("jQuery v1.12.4") == std::string::npos) {
            m_error = m_folder + u"jquery is not jQuery 1.12.4";
            return false;
        }
    } else if (name == u"jquery.ui.effect.min.js") {
        // The package ships the effects core unminified only; it is published
        // under the name the plug-in asks for.
        if (!Read(u"jquery-ui\\effect.js", bytes))
            return false;
        if (bytes.find("jQuery UI Effects 1.10") == std::string::npos) {
            m_error = m_folder + u"jquery-ui holds no jQuery UI 1.10 effects core";
            return false;
        }
        bytes = WithoutRequireLine(bytes);
    } else if (name == u"fontawesome-webfont.ttf") {
        if (!Read(u"font-awesome\\fonts\\fontawesome-webfont.ttf", bytes))
            return false;
        std::string rules;
        if (!Read(u"font-awesome\\css\\font-awesome.min.css", rules))
            return false;
        // Only the TrueType font is published: the font rule names it alone,
        // at its published place, so the browser asks for nothing missing.
        size_t start = rules.find("@font-face{");
        // A missing rule carries npos over into end, so the one test below covers both a missing
        // start and a missing closing brace.
        size_t end = start == std::string::npos ? start : rules.find('}', start);
        if (end == std::string::npos) {
            m_error = m_folder + u"font-awesome's style sheet has no font rule";
            return false;
        }
        // A browser resolves a url() against the style sheet's own address, so the font's address
        // is made relative to the folder of the style sheet, not to the page.
        CString url = RelativeUrl(folders.FolderOf(kFontAwesomeStyles), folders.UrlOf(name));
        rules.replace(start, end + 1 - start,
                      "@font-face{font-family:'FontAwesome';src:url('" + url.ToUtf8() +
                          "') format('truetype');font-weight:normal;font-style:normal}");
        if (!Write(publishFolder, publishFolder + folders.PathOf(kFontAwesomeStyles), rules))
            return false;
        // Listed only once the sheet is written, so a failed write leaves no link to it.
        m_styleSheets.push_back(folders.UrlOf(kFontAwesomeStyles));
    } else {
        m_error = name + u": the driver has no source for this file";
        return false;
    }
    if (!Write(publishFolder, publishFolder + folders.PathOf(name), bytes))
        return false;
    // The font is not listed: the page reaches it through the style sheet recorded above.
    if (EndsWith(name, u".js"))
        m_scripts.push_back(folders.UrlOf(name));
    return true;
}

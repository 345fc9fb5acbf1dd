// Publish folders and a link from a project or a host (UTF-8 lines: the
// entries "extension|folder", then the link after an empty line): no path
// the object forms below the publish folder leaves it. Checked against
// Windows' own reading of a path: "\" and "/" separate names, a name of dots
// and spaces only steps up or stays, ":" names a drive or a stream, and a
// leading separator starts at the root.
#include "framework/CStringArray.h"
#include "output/PageOutput.h"
#include "output/PublishPaths.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
[[noreturn]] void Finding(const char* what, const CString& path) {
    std::fprintf(stderr, "FuzzPublishPaths: %s: %s\n", what, path.ToUtf8().c_str());
    std::abort();
}

// A path below the publish folder, as Windows would take it.
void CheckStaysBelow(const CString& path, const char* what) {
    if (path.IsEmpty())
        return;
    if (path[0] == u'\\' || path[0] == u'/' || path.Find(u':') >= 0)
        Finding(what, path);
    int start = 0;
    for (int i = 0; i <= path.GetLength(); ++i) {
        if (i < path.GetLength() && path[i] != u'\\' && path[i] != u'/')
            continue;
        const CString part = path.Mid(start, i - start);
        bool dotsAndSpaces = !part.IsEmpty();
        for (int k = 0; k < part.GetLength(); ++k)
            dotsAndSpaces = dotsAndSpaces && (part[k] == u'.' || part[k] == u' ');
        if (dotsAndSpaces)
            Finding(what, path);
        start = i + 1;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CStringArray folders;
    size_t at = 0;
    CString link;
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(at, end - at);
        if (line.empty()) {
            link = CString::FromUtf8(text.substr(end < text.size() ? end + 1 : end));
            break;
        }
        folders.Add(CString::FromUtf8(line));
        at = end + 1;
    }

    // The folder of every file the object publishes or names.
    CheckStaysBelow(PageOutput::PublishSubFolder(folders, u"x.png"), "search icon folder");
    CheckStaysBelow(PageOutput::PublishSubFolder(folders, link), "sub-folder of the link");
    // The copy of a linked local file.
    CheckStaysBelow(PageOutput::PublishedFilePath(folders, link), "copy of a linked file");
    // The page's link to it: "./" and a path below the page's folder.
    const CString url = PageOutput::RealURL(folders, link);
    if (url != link) {
        if (!PublishPaths::IsLocalFileLink(link) || url.Left(2) != u"./")
            Finding("a link that is no local file was rewritten", url);
        CheckStaysBelow(url.Mid(2), "published link");
    }
    return 0;
}

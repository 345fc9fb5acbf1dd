#include "PublishPaths.h"

namespace {
const char16_t kFileScheme[] = u"file://";
constexpr int kFileSchemeLength = 7;

bool IsDeviceName(const CString& name) {
    // Windows opens a device for these names, whatever extension follows.
    CString base = name;
    const int dot = base.Find(u'.');
    if (dot >= 0)
        base = base.Left(dot);
    base.TrimRight(u" ");
    static const char16_t* const kDevices[] = {u"CON", u"PRN",    u"AUX",
                                               u"NUL", u"CONIN$", u"CONOUT$"};
    for (const char16_t* device : kDevices)
        if (base.CompareNoCase(device) == 0)
            return true;
    // COM1 to COM9 and LPT1 to LPT9.
    return base.GetLength() == 4 && base[3] >= u'1' && base[3] <= u'9' &&
           (base.Left(3).CompareNoCase(u"COM") == 0 || base.Left(3).CompareNoCase(u"LPT") == 0);
}

// One name of a path: no separator, drive, stream, character a file name
// cannot hold or device, and not only dots and spaces (".", "..", ". .":
// Windows reads those as this folder or the one above).
bool IsPathPart(const CString& name) {
    if (name.IsEmpty() || name.FindOneOf(u"\\/:*?\"<>|") >= 0 || IsDeviceName(name))
        return false;
    bool onlyDotsAndSpaces = true;
    for (int i = 0; i < name.GetLength(); ++i) {
        if (name[i] < 0x20)
            return false;
        if (name[i] != u'.' && name[i] != u' ')
            onlyDotsAndSpaces = false;
    }
    return !onlyDotsAndSpaces;
}
} // namespace

namespace PublishPaths {
bool IsLocalFileLink(const CString& link) {
    // Compared where the link lies: asked once per item of every page text.
    return link.View().substr(0, kFileSchemeLength) == kFileScheme;
}

CString LocalPath(const CString& link) {
    return link.Mid(kFileSchemeLength);
}

bool IsFileName(const CString& name) {
    return IsPathPart(name) && name.Find(u"..") < 0;
}

bool StaysInFolder(const CString& path) {
    int start = 0;
    for (int i = 0; i <= path.GetLength(); ++i) {
        const bool end = i == path.GetLength();
        if (!end && path[i] != u'\\' && path[i] != u'/')
            continue;
        // Every part a name; only the last may be empty (a trailing
        // separator), and not when it is the only one.
        const CString part = path.Mid(start, i - start);
        if (!IsPathPart(part) && !(end && part.IsEmpty() && start > 0))
            return false;
        start = i + 1;
    }
    return true;
}
} // namespace PublishPaths

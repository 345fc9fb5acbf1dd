// corvale-host info: what the host reads from the library to offer it.
#include "FileVersion.h"
#include "HostCommand.h"
#include "Slots.h"

// Values are printed as soon as they are read, so a failure part-way leaves the lines before it
// already on the output.
int RunInfo(HostContext& ctx) {
    PluginLibrary& lib = ctx.library;
    wchar_t text[256];
    lib.GetToolbarText(text, 256);
    HostContext::PrintLine(u"name: " + CString::FromWide(text));
    lib.GetDescription(text, 256);
    HostContext::PrintLine(u"description: " + CString::FromWide(text));

    // The wrapper hands the object back through the library's DeleteExtensionObject on every
    // return below, so no path needs its own cleanup.
    PluginObjectPtr object(lib, lib.CreateExtensionObject());
    if (!object)
        return HostContext::Fail(u"info", u"the library created no object");
    CString line;
    line.Format(u"version: %d", CallSlot<int>(object.get(), kSlotGetVersion));
    HostContext::PrintLine(line);

    HBITMAP bitmap = lib.GetToolbarBitmap();
    BITMAP info{};
    // GetObjectW returns 0 when the handle is no bitmap it can describe, which ends the command
    // just as a null handle does.
    if (!bitmap || !::GetObjectW(bitmap, sizeof info, &info))
        return HostContext::Fail(u"info", u"the library has no toolbar bitmap");
    // The sizes are formatted into the line first, so the bitmap can be deleted before the line is
    // printed.
    line.Format(u"toolbar bitmap: %d x %d, %d bits per pixel", static_cast<int>(info.bmWidth),
                static_cast<int>(info.bmHeight), static_cast<int>(info.bmBitsPixel));
    ::DeleteObject(bitmap);
    HostContext::PrintLine(line);

    line.Format(u"url count: %d", CallSlot<int>(object.get(), kSlotGetURLCount));
    HostContext::PrintLine(line);
    // The release, as the library's file properties show it.
    CString release = FileVersionOf(lib.Module());
    if (release.IsEmpty())
        return HostContext::Fail(u"info", u"the library has no version resource");
    HostContext::PrintLine(u"release: " + release);
    return 0;
}

// corvale-host edit PROJECT [--site SITE.xml]: the object's properties
// sheet (slot 3) over a window of the driver, as the host opens it. Saves
// the project only when the object's stored record changed.
#include "HostCommand.h"
#include "HostFiles.h"
#include "ProjectFile.h"
#include "SiteStructureCheck.h"
#include "Slots.h"

namespace {
// A top-level window of the driver that owns the sheet, as the host's main
// window does; destroyed with its owner.
class DriverWindow {
public:
    DriverWindow()
        : m_hWnd(::CreateWindowExW(0, L"STATIC", L"corvale-host", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                                   100, nullptr, nullptr, nullptr, nullptr)) {}
    DriverWindow(const DriverWindow&) = delete;
    DriverWindow& operator=(const DriverWindow&) = delete;
    ~DriverWindow() {
        if (m_hWnd)
            ::DestroyWindow(m_hWnd);
    }
    HWND Get() const { return m_hWnd; }

private:
    HWND m_hWnd;
};

} // namespace

int RunEdit(HostContext& ctx) {
    CString sitePath;
    const bool hasSite = ctx.TakeOption(u"--site", sitePath);
    CString site;
    CString error;
    if (hasSite && !HostFiles::ReadUtf8Text(sitePath, site, error, u"a site structure"))
        return HostContext::Fail(sitePath, error);
    if (hasSite)
        SiteStructureCheck::Warn(sitePath, site);
    ProjectFile project;
    PluginObjectPtr object(ctx.library, ctx.library.CreateExtensionObject());
    if (!object)
        return HostContext::Fail(u"edit", u"the library created no object");
    if (!project.Read(ctx.args[0]) || !project.LoadInto(object.get()))
        return HostContext::Fail(ctx.args[0], project.Error());
    if (hasSite)
        CallSlot<void, const char16_t*>(object.get(), kSlotSetSiteStructure, site.GetString());

    const std::vector<BYTE> before = project.m_record;
    {
        DriverWindow owner;
        if (!owner.Get())
            return HostContext::Fail(u"edit", HostFiles::LastError(u"create the driver's window"));
        CallSlot<void, HWND>(object.get(), kSlotProperties, owner.Get());
    }
    project.StoreFrom(object.get());
    if (project.m_record == before) {
        HostContext::PrintLine(u"unchanged");
        return 0;
    }
    if (!project.Write(ctx.args[0]))
        return HostContext::Fail(ctx.args[0], project.Error());
    HostContext::PrintLine(u"saved");
    return 0;
}

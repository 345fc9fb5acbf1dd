// corvale-host check PROJECT [--site SITE.xml]: the items whose links lead
// nowhere, so a site can be checked before it is published. Exits 1 when
// there is any.
#include "HostCommand.h"
#include "LinkWarnings.h"
#include "ProjectFile.h"

int RunCheck(HostContext& ctx) {
    CString sitePath;
    const bool hasSite = ctx.TakeOption(u"--site", sitePath);
    CXmlDocument site;
    CString error;
    if (hasSite && !LinkWarnings::ReadSite(sitePath, site, error))
        return HostContext::Fail(sitePath, error);
    ProjectFile project;
    PluginObjectPtr object(ctx.library, ctx.library.CreateExtensionObject());
    if (!object)
        return HostContext::Fail(u"check", u"the library created no object");
    if (!project.Read(ctx.args[0]) || !project.LoadInto(object.get()))
        return HostContext::Fail(ctx.args[0], project.Error());

    CString out;
    const std::vector<CString> lines = LinkWarnings::Lines(project, hasSite ? &site : nullptr);
    for (const CString& line : lines)
        out += line + u"\n";
    HostContext::Print(out);
    return lines.empty() ? 0 : 1;
}

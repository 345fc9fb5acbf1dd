// corvale-host new / urls / set-url: project files and the links of the tree.
#include "../framework/CString.h"
#include "../output/ValueFormat.h"
#include "HostCommand.h"
#include "ProjectFile.h"
#include "Slots.h"

#include <cstdlib>

namespace {
bool ParseRect(const CString& text, RECT& rect) {
    int v[4];
    int start = 0;
    for (int i = 0; i < 4; ++i) {
        int comma = text.Find(u',', start);
        if ((i < 3) != (comma >= 0))
            return false;
        CString part = i < 3 ? text.Mid(start, comma - start) : text.Mid(start);
        if (!HostContext::ParseInt(part, v[i]))
            return false;
        start = comma + 1;
    }
    rect = RECT{v[0], v[1], v[2], v[3]};
    return true;
}

int RunNew(HostContext& ctx) {
    CString rectText;
    bool hasRect = ctx.TakeOption(u"--rect", rectText);
    if (ctx.optionError)
        return 2;
    if (ctx.args.size() != 1)
        return HostContext::Fail(u"new", u"usage: new PROJECT [--rect L,T,R,B]");
    ProjectFile project;
    if (hasRect && !ParseRect(rectText, project.m_rect))
        return HostContext::Fail(rectText, u"not a rectangle L,T,R,B");
    PluginObjectPtr object(ctx.library, ctx.library.CreateExtensionObject());
    if (!object)
        return HostContext::Fail(u"new", u"the library created no object");
    const RECT& r = project.m_rect;
    CallSlot<void>(object.get(), kSlotMove, static_cast<int>(r.left), static_cast<int>(r.top),
                   static_cast<int>(r.right), static_cast<int>(r.bottom));
    project.StoreFrom(object.get());
    if (!project.Write(ctx.args[0]))
        return HostContext::Fail(ctx.args[0], project.Error());
    return 0;
}

int RunUrls(HostContext& ctx) {
    if (ctx.args.size() != 1)
        return HostContext::Fail(u"urls", u"usage: urls PROJECT");
    ProjectFile project;
    PluginObjectPtr object(ctx.library, ctx.library.CreateExtensionObject());
    if (!project.Read(ctx.args[0]) || !project.LoadInto(object.get()))
        return HostContext::Fail(ctx.args[0], project.Error());
    // One write of the whole list: a flush per line costs a system call
    // (and under Wine far more) per item.
    int count = CallSlot<int>(object.get(), kSlotGetURLCount);
    CString out;
    for (int i = 0; i < count; ++i) {
        AppendInt(out, i);
        out += u' ';
        out += CallSlot<CString>(object.get(), kSlotGetURL, i);
        out += u'\n';
    }
    HostContext::Print(out);
    return 0;
}

int RunSetUrl(HostContext& ctx) {
    int number;
    if (ctx.args.size() != 3 || !HostContext::ParseInt(ctx.args[1], number))
        return HostContext::Fail(u"set-url", u"usage: set-url PROJECT N URL");
    ProjectFile project;
    PluginObjectPtr object(ctx.library, ctx.library.CreateExtensionObject());
    if (!project.Read(ctx.args[0]) || !project.LoadInto(object.get()))
        return HostContext::Fail(ctx.args[0], project.Error());
    int count = CallSlot<int>(object.get(), kSlotGetURLCount);
    if (number < 0 || number >= count) {
        CString why;
        why.Format(u"no item %d (the menu has %d)", number, count);
        return HostContext::Fail(ctx.args[0], why);
    }
    CallSlot<void, int, const char16_t*>(object.get(), kSlotSetURL, number,
                                         ctx.args[2].GetString());
    project.StoreFrom(object.get());
    if (!project.Write(ctx.args[0]))
        return HostContext::Fail(ctx.args[0], project.Error());
    return 0;
}

HostCommand newCommand(u"new", "new PROJECT [--rect L,T,R,B]", RunNew);
HostCommand urlsCommand(u"urls", "urls PROJECT", RunUrls);
HostCommand setUrlCommand(u"set-url", "set-url PROJECT N URL", RunSetUrl);
} // namespace

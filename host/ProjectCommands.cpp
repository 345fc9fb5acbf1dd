// corvale-host new / urls / set-url: project files and the links of the tree.
#include "../framework/CString.h"
#include "../output/ValueFormat.h"
#include "ArgumentValues.h"
#include "HostCommand.h"
#include "ProjectFile.h"
#include "Slots.h"

// Without --rect the project keeps the default rectangle of ProjectFile, 0, 0, 40, 40. The object
// is moved there before StoreFrom takes its record, so header and record describe the same
// placement.
int RunNew(HostContext& ctx) {
    CString rectText;
    ProjectFile project;
    if (ctx.TakeOption(u"--rect", rectText))
        ArgumentValues::ParseRect(rectText, project.m_rect); // checked by the command table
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

// Loads the project, changes one link and writes back to the path it was read from, which makes
// Write check that the file is unchanged. When another program saved it meanwhile, the command
// reports failure even though the edited project may have been saved beside it.
int RunSetUrl(HostContext& ctx) {
    int number = 0;
    HostContext::ParseInt(ctx.args[1], number); // checked by the command table
    ProjectFile project;
    PluginObjectPtr object(ctx.library, ctx.library.CreateExtensionObject());
    if (!project.Read(ctx.args[0]) || !project.LoadInto(object.get()))
        return HostContext::Fail(ctx.args[0], project.Error());
    int count = CallSlot<int>(object.get(), kSlotGetURLCount);
    // Items count from 0, as RunUrls prints them: a menu of 3 takes 0 to 2. The count is known
    // only once the object is loaded.
    if (number < 0 || number >= count) {
        CString why;
        why.Format(u"no item %d (the menu has %d)", number, count);
        return HostContext::Fail(ctx.args[0], why);
    }
    CallSlot<void, int, const char16_t*>(object.get(), kSlotSetURL, number,
                                         ctx.args[2].GetString());
    // Write saves the stored record, not the object, so without this step the old link would be
    // written again. A failed store shows up in Write.
    project.StoreFrom(object.get());
    if (!project.Write(ctx.args[0]))
        return HostContext::Fail(ctx.args[0], project.Error());
    return 0;
}

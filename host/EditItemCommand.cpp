// corvale-host edit-item [--site SITE.xml] [--text T] [--link L] [--target X]
// [--icon NAME] [--edit]: the menu item dialog as the General page opens it,
// so a person can try it. Prints the four results after OK.
#include "../dialogs/CMenuItemDialog.h"
#include "../framework/win32/ExtensionModule.h"
#include "../model/CXmlDocument.h"
#include "HostCommand.h"
#include "HostFiles.h"
#include "PageAssets.h"
#include "PrivateFont.h"
#include "SiteStructureCheck.h"

int RunEditItem(HostContext& ctx) {
    CString site;
    CMenuItemDialog dialog;
    ctx.TakeOption(u"--site", site);
    ctx.TakeOption(u"--text", dialog.m_text);
    ctx.TakeOption(u"--link", dialog.m_link);
    ctx.TakeOption(u"--target", dialog.m_target);
    ctx.TakeOption(u"--icon", dialog.m_icon);
    dialog.m_bAddMode = !ctx.TakeFlag(u"--edit");

    CXmlDocument document;
    if (!site.IsEmpty()) {
        CString text;
        CString error;
        if (!HostFiles::ReadUtf8Text(site, text, error, u"a site structure"))
            return HostContext::Fail(site, error);
        SiteStructureCheck::Warn(site, text);
        document.Parse(text);
        dialog.m_pSiteStructure = &document;
    }

    PageAssets assets;
    PrivateFont font(assets.Locate(CString()) ? assets.IconFontPath() : CString());
    if (!font.Added())
        HostContext::Fail(u"edit-item",
                          u"the FontAwesome font is not registered; the icon list shows no glyphs");

    // The dialog's template is the library's: register it as the host's
    // resource module, as the library registers itself when the host loads it.
    AFX_EXTENSION_MODULE module;
    if (!AfxInitExtensionModule(module, ctx.library.Module()))
        return HostContext::Fail(u"edit-item", u"the library has no module handle");
    CDynLinkLibrary resources(module);

    INT_PTR result = dialog.DoModal();
    if (result == -1)
        return HostContext::Fail(u"edit-item", u"the library has no menu item dialog");
    if (result != IDOK)
        return 1;
    HostContext::PrintLine(u"text: " + dialog.m_text);
    HostContext::PrintLine(u"link: " + dialog.m_link);
    HostContext::PrintLine(u"target: " + dialog.m_target);
    HostContext::PrintLine(u"icon: " + dialog.m_icon);
    return 0;
}

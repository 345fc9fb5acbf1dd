// corvale-host select-page SITE.xml [--page NAME]: the Select Page dialog on
// a site structure, as the menu item dialog opens it, so a person can try
// it. Prints the chosen page's name and url.
#include "../dialogs/CSelectPageDialog.h"
#include "../framework/win32/ExtensionModule.h"
#include "../model/CXmlDocument.h"
#include "HostCommand.h"
#include "HostFiles.h"
#include "SiteStructureCheck.h"

int RunSelectPage(HostContext& ctx) {
    CString pageName;
    ctx.TakeOption(u"--page", pageName);
    CString text;
    CString error;
    if (!HostFiles::ReadUtf8Text(ctx.args[0], text, error, u"a site structure"))
        return HostContext::Fail(ctx.args[0], error);
    SiteStructureCheck::Warn(ctx.args[0], text);
    CXmlDocument document;
    document.Parse(text);

    // The dialog's template and images are the library's: register it as
    // the host's resource module, as the library registers itself when the
    // host loads it.
    AFX_EXTENSION_MODULE module;
    if (!AfxInitExtensionModule(module, ctx.library.Module()))
        return HostContext::Fail(u"select-page", u"the library has no module handle");
    CDynLinkLibrary resources(module);

    CSelectPageDialog dialog;
    dialog.m_document = &document;
    dialog.m_pageName = pageName;
    INT_PTR result = dialog.DoModal();
    if (result == -1)
        return HostContext::Fail(u"select-page", u"the library has no Select Page dialog");
    if (result != IDOK || !dialog.m_selected)
        return HostContext::Fail(u"select-page", u"cancelled");
    HostContext::PrintLine(u"name: " + CXmlDocument::GetAttribute(dialog.m_selected, u"name"));
    HostContext::PrintLine(u"url: " + CXmlDocument::GetAttribute(dialog.m_selected, u"url"));
    return 0;
}

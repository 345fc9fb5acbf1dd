// Slot 3: the modal properties sheet. The pages work on copies of the
// object's items and settings; only OK writes them back.
#include "../core/CVelmoraExtension.h"
#include "../framework/win32/CPropertySheet.h"
#include "CGeneralPage.h"
#include "CStylePage.h"

#include <utility>

void CVelmoraExtension::Properties(HWND parent) {
    // Nothing may unwind into the host; a failure leaves the object as it was.
    try {
        CWnd parentWindow(parent);
        CPropertySheet sheet(u"Corvale", &parentWindow, 0);
        sheet.m_psh.dwFlags |= PSH_HASHELP | PSH_NOAPPLYNOW;

        CGeneralPage general;
        CStylePage style;
        for (CPropertyPage* page :
             {static_cast<CPropertyPage*>(&general), static_cast<CPropertyPage*>(&style)}) {
            page->m_psp.dwFlags |= PSP_HASHELP;
            sheet.AddPage(page);
        }

        general.m_items = m_items; // deep copy: texts, flags and every level below
        general.m_pSiteStructure = &m_siteStructure;
        style.m_style = m_style;

        if (sheet.DoModal() != IDOK)
            return;
        // Copied first and then moved in, so that running out of memory on
        // the way leaves the object as it was rather than half written.
        CMenuItemArray items(general.m_items);
        CStyleSettings settings(style.m_style);
        m_items = std::move(items);
        m_style = std::move(settings);
        StoreBreakpointData(); // the font size for the breakpoint being edited
    } catch (...) {
    }
}

// Slot 3: the modal properties sheet. The pages work on copies of the
// object's items and settings; only OK writes them back.
#include "../core/CVelmoraExtension.h"
#include "../framework/win32/CPropertySheet.h"
#include "CGeneralPage.h"

void CVelmoraExtension::Properties(HWND parent) {
    // Nothing may unwind into the host; a failure leaves the object as it was.
    try {
        CWnd parentWindow(parent);
        CPropertySheet sheet(u"Corvale", &parentWindow, 0);
        sheet.m_psh.dwFlags |= PSH_HASHELP | PSH_NOAPPLYNOW;

        CGeneralPage general;
        general.m_psp.dwFlags |= PSP_HASHELP;
        sheet.AddPage(&general);

        general.m_items = m_items; // deep copy: texts, flags and every level below
        general.m_pSiteStructure = &m_siteStructure;

        if (sheet.DoModal() != IDOK)
            return;
        m_items = general.m_items;
        StoreBreakpointData();
    } catch (...) {
    }
}

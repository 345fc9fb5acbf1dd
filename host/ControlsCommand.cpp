// corvale-host controls [--assets DIR]: one window with the library's colour
// picker, font list and icon list, for a person to try them. The icon list
// draws its glyphs with the icon font of the npm package (font-awesome),
// registered for this process only. Closing the window prints the choices.
#include "../framework/win32/CloseKey.h"
#include "../framework/win32/ExtensionModule.h"
#include "../output/ValueFormat.h"
#include "ControlsWindow.h"
#include "HostCommand.h"
#include "PageAssets.h"
#include "PrivateFont.h"

namespace {
const COLORREF kStartColor = RGB(0x4C, 0xAF, 0x50); // the trigger button's default
const char16_t* const kStartFont = u"Liberation Sans";
} // namespace

int RunControls(HostContext& ctx) {
    CString assets;
    ctx.TakeOption(u"--assets", assets);

    // Without the font the list still works; the system then decides what
    // the glyph boxes show.
    PageAssets packages;
    const CString path = packages.Locate(assets) ? packages.IconFontPath() : CString();
    PrivateFont font(path);
    if (!font.Added())
        HostContext::Fail(u"controls", u"no icon font (" +
                                           (path.IsEmpty() ? packages.Error() : path) +
                                           u"): the icons show as the system maps them");

    // The library's manifest gives its windows the themed common controls:
    // register it as the host's resource module, as it registers itself when
    // the host loads it.
    AFX_EXTENSION_MODULE module;
    if (!AfxInitExtensionModule(module, ctx.library.Module()))
        return HostContext::Fail(u"controls", u"the library has no module handle");
    CDynLinkLibrary resources(module);

    ControlsWindow window;
    if (!window.Create(kStartColor, kStartFont))
        return HostContext::Fail(u"controls", u"the window cannot be created");
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (CloseOnAltF4(msg))
            continue; // also from the lists, which swallow system keys
        if (window.m_hWnd && ::IsDialogMessageW(window.m_hWnd, &msg))
            continue; // Tab moves between the controls
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    HostContext::PrintLine(u"color: " + ColorToHex(window.m_color));
    HostContext::PrintLine(u"font: " + window.m_fontName);
    HostContext::PrintLine(u"icon: " + window.m_iconName);
    return 0;
}

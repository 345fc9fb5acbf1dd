/*
 * Loads the plug-in library and fills the public function pointers from its exports, which callers
 * may use only after Load has returned true. The pointers lead into the module that the destructor
 * frees, so plug-in objects must be deleted before their PluginLibrary goes.
 */
#include "PluginLibrary.h"

#include "../framework/win32/PathForms.h"
#include "HostFiles.h"

PluginLibrary::~PluginLibrary() {
    if (m_module)
        ::FreeLibrary(m_module);
}

bool PluginLibrary::Load(const CString& path) {
    m_module = ::LoadLibraryW(path.GetWide());
    if (!m_module) {
        m_error = HostFiles::LastError(u"load the library");
        return false;
    }
    struct Export {
        const char* name;
        FARPROC* target;
    };
    const Export exports[] = {
        {"GetToolbarBitmap", reinterpret_cast<FARPROC*>(&GetToolbarBitmap)},
        {"GetToolbarText", reinterpret_cast<FARPROC*>(&GetToolbarText)},
        {"GetDescription", reinterpret_cast<FARPROC*>(&GetDescription)},
        {"CreateExtensionObject", reinterpret_cast<FARPROC*>(&CreateExtensionObject)},
        {"DeleteExtensionObject", reinterpret_cast<FARPROC*>(&DeleteExtensionObject)},
    };
    // The first missing export ends the load; the module stays in m_module, and the destructor
    // frees it.
    for (const Export& e : exports) {
        *e.target = ::GetProcAddress(m_module, e.name);
        if (!*e.target) {
            m_error = u"the library has no export " + CString::FromUtf8(e.name);
            return false;
        }
    }
    return true;
}

CString DefaultLibraryPath() {
    CString path = PathForms::ModuleFile(nullptr);
    int slash = path.ReverseFind(u'\\');
    // Keeping slash + 1 characters leaves the backslash in place for the file name.
    return path.Left(slash + 1) + u"Corvale.uvlx";
}

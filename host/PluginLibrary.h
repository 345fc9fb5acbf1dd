// The plug-in library loaded by path, with its five exports resolved.
#pragma once

#include "../framework/CString.h"
#include "SlotCall.h"

class PluginLibrary {
public:
    using GetToolbarBitmapFn = HBITMAP (*)();
    using GetTextFn = int (*)(wchar_t*, int);
    using CreateFn = PluginObject* (*)();
    using DeleteFn = void (*)(PluginObject*);

    PluginLibrary() = default;
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;
    ~PluginLibrary();

    // Loads the library and resolves every export; on failure returns false
    // and Error() says what was missing.
    bool Load(const CString& path);
    const CString& Error() const { return m_error; }
    HMODULE Module() const { return m_module; }

    GetToolbarBitmapFn GetToolbarBitmap = nullptr;
    GetTextFn GetToolbarText = nullptr;
    GetTextFn GetDescription = nullptr;
    CreateFn CreateExtensionObject = nullptr;
    DeleteFn DeleteExtensionObject = nullptr;

private:
    HMODULE m_module = nullptr;
    CString m_error;
};

// A plug-in object owned by the host: deleted through the library's export.
class PluginObjectPtr {
public:
    PluginObjectPtr(const PluginLibrary& library, PluginObject* object)
        : m_library(library), m_object(object) {}
    PluginObjectPtr(const PluginObjectPtr&) = delete;
    PluginObjectPtr& operator=(const PluginObjectPtr&) = delete;
    ~PluginObjectPtr() { m_library.DeleteExtensionObject(m_object); }
    PluginObject* get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    const PluginLibrary& m_library;
    PluginObject* m_object;
};

// The path of Corvale.uvlx beside the running executable.
CString DefaultLibraryPath();

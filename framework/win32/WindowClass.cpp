/*
 * Builds a class name from the module and the style arguments, so equal arguments lead to the same
 * window class. A name already handed out is returned at once; otherwise the class is looked up,
 * registered if absent, and its name kept.
 */
#include "WindowClass.h"

#include <cstdio>
#include <set>
#include <string>

HINSTANCE AfxGetCodeModule() {
    // The function's own address identifies the module, and the reference count stays unchanged,
    // so the caller has nothing to release.
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                             GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&AfxGetCodeModule), &module);
    return module;
}

LPCWSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
    HINSTANCE instance = AfxGetCodeModule();
    wchar_t name[96];
    std::swprintf(name, sizeof name / sizeof name[0], L"Corvale:%p:%x:%p:%p:%p",
                  static_cast<void*>(instance), classStyle, static_cast<void*>(cursor),
                  static_cast<void*>(background), static_cast<void*>(icon));
    // The names handed out; a set keeps each one at a fixed address.
    static std::set<std::wstring> registered;
    auto known = registered.find(name);
    if (known != registered.end())
        return known->c_str();

    WNDCLASSW existing{};
    // Registering a duplicate name would fail, so a class that already exists is used as it is. A
    // failed registration is not remembered, and the next call tries again.
    if (!::GetClassInfoW(instance, name, &existing)) {
        WNDCLASSW wc{};
        wc.style = classStyle;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = instance;
        wc.hCursor = cursor;
        wc.hbrBackground = background;
        wc.hIcon = icon;
        wc.lpszClassName = name;
        if (!::RegisterClassW(&wc))
            return nullptr;
    }
    return registered.insert(name).first->c_str();
}

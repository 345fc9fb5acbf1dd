// Registration of a library as an extension module, so that resource lookups
// made on its behalf search its own resources first.
#pragma once

#include "../Platform.h"

struct AFX_EXTENSION_MODULE {
    BOOL bInitialized = FALSE;
    HMODULE hModule = nullptr;
    HMODULE hResource = nullptr;
};

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
// Removes every CDynLinkLibrary of the module from the resource search.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state);

// One entry of the resource search chain; creating it adds the module.
class CDynLinkLibrary {
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state);
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;
    ~CDynLinkLibrary();

    HMODULE m_hModule;
    HMODULE m_hResource;
    CDynLinkLibrary* m_pNextDLL;
};

// The module that holds a resource of that name and type: the registered
// extension modules first, in order of registration, then the executable.
// Null when none has it.
HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type);
// The first registered module, or the executable when none is registered.
HINSTANCE AfxGetResourceHandle();

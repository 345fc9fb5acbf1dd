/*
 * Keeps a linked list of resource modules in order of construction and searches it before the
 * executable; each CDynLinkLibrary copies the handles from its AFX_EXTENSION_MODULE, so
 * AfxInitExtensionModule must fill that state first.
 */
#include "ExtensionModule.h"

namespace {
CDynLinkLibrary* g_firstLibrary = nullptr;
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module) {
    if (!module)
        return FALSE;
    state.hModule = module;
    state.hResource = module;
    state.bInitialized = TRUE;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state) {
    // link is the address of the pointer leading to the current node. After a delete it stays put,
    // because the destructor has already stored the following node there.
    CDynLinkLibrary** link = &g_firstLibrary;
    while (*link) {
        CDynLinkLibrary* lib = *link;
        if (lib->m_hModule == state.hModule)
            delete lib; // the destructor unlinks it
        else
            link = &lib->m_pNextDLL;
    }
    state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_pNextDLL(nullptr) {
    CDynLinkLibrary** link = &g_firstLibrary;
    while (*link)
        link = &(*link)->m_pNextDLL;
    *link = this;
}

CDynLinkLibrary::~CDynLinkLibrary() {
    for (CDynLinkLibrary** link = &g_firstLibrary; *link; link = &(*link)->m_pNextDLL) {
        if (*link == this) {
            *link = m_pNextDLL;
            break;
        }
    }
}

HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type) {
    for (CDynLinkLibrary* lib = g_firstLibrary; lib; lib = lib->m_pNextDLL)
        if (::FindResourceW(lib->m_hResource, name, type))
            return lib->m_hResource;
    HINSTANCE exe = ::GetModuleHandleW(nullptr);
    return ::FindResourceW(exe, name, type) ? exe : nullptr;
}

// Takes the earliest library still linked, without checking that it holds a particular resource.
HINSTANCE AfxGetResourceHandle() {
    return g_firstLibrary ? g_firstLibrary->m_hResource : ::GetModuleHandleW(nullptr);
}

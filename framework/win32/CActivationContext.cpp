/*
 * Builds an activation context from a module's manifest resource and makes it current for the life
 * of a scope object. Library makes one context and returns that same one afterwards.
 */
#include "CActivationContext.h"

#include "ExtensionModule.h"
#include "PathForms.h"

namespace {
// ISOLATIONAWARE_MANIFEST_RESOURCE_ID: a library's own manifest.
LPCWSTR const kManifestId = MAKEINTRESOURCEW(2);
LPCWSTR const kManifestType = MAKEINTRESOURCEW(24); // RT_MANIFEST
} // namespace

CActivationContext::CActivationContext(HMODULE module) {
    // Leaving early keeps INVALID_HANDLE_VALUE, which CreateActCtxW also returns on failure, so
    // one test recognises both as empty.
    if (!module || !::FindResourceW(module, kManifestId, kManifestType))
        return;
    const CString path = PathForms::ModuleFile(module);
    if (path.IsEmpty())
        return;
    ACTCTXW request{};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = path.GetWide();
    request.hModule = module;
    request.lpResourceName = kManifestId;
    m_context = ::CreateActCtxW(&request);
}

CActivationContext::~CActivationContext() {
    if (m_context != INVALID_HANDLE_VALUE)
        ::ReleaseActCtx(m_context);
}

const CActivationContext& CActivationContext::Library() {
    // Made on first use, after the library registered itself as an
    // extension module; released when the module unloads.
    static const CActivationContext context(AfxFindResourceHandle(kManifestId, kManifestType));
    return context;
}

CActivationScope::CActivationScope(const CActivationContext& context) {
    if (context)
        m_active = ::ActivateActCtx(context.Get(), &m_cookie) != FALSE;
}

CActivationScope::~CActivationScope() {
    // Windows expects deactivation on the same thread and in reverse order of activation, which
    // scopes on the stack provide.
    if (m_active)
        ::DeactivateActCtx(0, m_cookie);
}

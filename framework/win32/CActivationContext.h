// The library's activation context: its manifest resource (id 2, naming
// Common Controls 6), so that the windows and dialogs the library creates
// get the themed version 6 controls even in a host that has no manifest.
//
// CActivationScope activates a context for its lifetime; CWnd::CreateEx and
// CDialog::DoModal wrap every creation of the library's own windows in one.
#pragma once

#include "../Platform.h"

class CActivationContext {
public:
    // From the manifest resource of that module; empty when it has none.
    explicit CActivationContext(HMODULE module);
    CActivationContext(const CActivationContext&) = delete;
    CActivationContext& operator=(const CActivationContext&) = delete;
    ~CActivationContext();

    HANDLE Get() const { return m_context; }
    explicit operator bool() const { return m_context != INVALID_HANDLE_VALUE; }

    // The context of the module that holds the library's manifest (the
    // registered extension modules first, then the executable), made once.
    static const CActivationContext& Library();

private:
    HANDLE m_context = INVALID_HANDLE_VALUE;
};

class CActivationScope {
public:
    // Does nothing for an empty context.
    explicit CActivationScope(const CActivationContext& context);
    CActivationScope(const CActivationScope&) = delete;
    CActivationScope& operator=(const CActivationScope&) = delete;
    ~CActivationScope();

    explicit operator bool() const { return m_active; }

private:
    ULONG_PTR m_cookie = 0;
    bool m_active = false;
};

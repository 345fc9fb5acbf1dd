// A hook of the calling thread (SetWindowsHookExW), removed with its owner.
#pragma once

#include "../Platform.h"

class CThreadHook {
public:
    CThreadHook(int kind, HOOKPROC proc)
        : m_hook(::SetWindowsHookExW(kind, proc, nullptr, ::GetCurrentThreadId())) {}
    CThreadHook(const CThreadHook&) = delete;
    CThreadHook& operator=(const CThreadHook&) = delete;
    ~CThreadHook() {
        if (m_hook)
            ::UnhookWindowsHookEx(m_hook);
    }
    explicit operator bool() const { return m_hook != nullptr; }

private:
    HHOOK m_hook;
};

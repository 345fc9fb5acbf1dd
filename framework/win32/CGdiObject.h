// Owner of one GDI object (pen, brush, font, bitmap): deletes it when it goes.
// Select it into a device context only through a CSelectGuard declared after
// the owner, so that it is selected out before it is deleted.
#pragma once

#include "../Platform.h"

template <class HANDLE_TYPE> class CGdiObject {
public:
    CGdiObject() = default;
    explicit CGdiObject(HANDLE_TYPE handle) : m_handle(handle) {}
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    CGdiObject(CGdiObject&& other) noexcept : m_handle(other.Detach()) {}
    CGdiObject& operator=(CGdiObject&& other) noexcept {
        if (this != &other)
            Attach(other.Detach());
        return *this;
    }
    ~CGdiObject() { Attach(nullptr); }

    HANDLE_TYPE Get() const { return m_handle; }
    operator HANDLE_TYPE() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

    // Takes ownership of a new handle, deleting the one held before.
    void Attach(HANDLE_TYPE handle) {
        if (m_handle)
            ::DeleteObject(m_handle);
        m_handle = handle;
    }
    HANDLE_TYPE Detach() {
        HANDLE_TYPE handle = m_handle;
        m_handle = nullptr;
        return handle;
    }

private:
    HANDLE_TYPE m_handle = nullptr;
};

// The system clipboard, open for as long as the object lives. Only one
// window of the whole desktop can have it open at a time, so keep the object
// for as short as possible.
#pragma once

#include "../Platform.h"

class CClipboard {
public:
    // owner becomes the clipboard's owner when it is emptied; without one the
    // system refuses data set after emptying.
    explicit CClipboard(HWND owner) : m_open(::OpenClipboard(owner) != FALSE) {}
    CClipboard(const CClipboard&) = delete;
    CClipboard& operator=(const CClipboard&) = delete;
    ~CClipboard() {
        if (m_open)
            ::CloseClipboard();
    }

    bool IsOpen() const { return m_open; }

    // Empties the clipboard and puts the block there under format; the
    // clipboard then owns the block. False (the block still the caller's)
    // when the clipboard would not take it.
    bool Replace(UINT format, HGLOBAL block) {
        return m_open && ::EmptyClipboard() && ::SetClipboardData(format, block);
    }
    // The clipboard's block of that format, which stays the clipboard's.
    HGLOBAL GetData(UINT format) const {
        return m_open ? static_cast<HGLOBAL>(::GetClipboardData(format)) : nullptr;
    }

    static bool IsFormatAvailable(UINT format) {
        return format && ::IsClipboardFormatAvailable(format);
    }

private:
    bool m_open;
};

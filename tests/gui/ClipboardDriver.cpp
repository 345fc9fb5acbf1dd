/*
 * Puts the clipboard into known states for tests and reads back what is on it. Each helper opens
 * the clipboard with a window of its own as owner and closes it before returning. ClipboardHolder
 * instead keeps it open on a second thread until destroyed, so that others find it busy.
 */
#include "ClipboardDriver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>

namespace gui {
OwnerWindow::OwnerWindow()
    : m_hwnd(::CreateWindowExW(0, L"STATIC", L"clipboard owner", WS_POPUP, 0, 0, 10, 10, nullptr,
                               nullptr, ::GetModuleHandleW(nullptr), nullptr)) {}

ClipboardHolder::ClipboardHolder()
    : m_opened(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      m_release(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    m_thread = std::thread([this] {
        OwnerWindow other;
        const BOOL open = ::OpenClipboard(other);
        // Stored before the event is set, so the waiting constructor returns with the outcome
        // settled.
        m_holding = open != FALSE;
        ::SetEvent(m_opened);
        ::WaitForSingleObject(m_release, 10000);
        // The clipboard is closed on the thread that opened it.
        if (open)
            ::CloseClipboard();
    });
    ::WaitForSingleObject(m_opened, 10000);
}

ClipboardHolder::~ClipboardHolder() {
    ::SetEvent(m_release);
    m_thread.join();
    ::CloseHandle(m_opened);
    ::CloseHandle(m_release);
}

void PutBlock(UINT format, const std::vector<std::uint8_t>& bytes) {
    OwnerWindow other;
    ASSERT_TRUE(::OpenClipboard(other));
    ASSERT_TRUE(::EmptyClipboard());
    // A movable block of size zero has no memory behind it, so empty input still gets one byte.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size() ? bytes.size() : 1);
    ASSERT_NE(block, nullptr);
    if (!bytes.empty()) {
        std::memcpy(::GlobalLock(block), bytes.data(), bytes.size());
        ::GlobalUnlock(block);
    }
    // On success the system owns the block, so it isn't freed here.
    EXPECT_NE(::SetClipboardData(format, block), nullptr);
    ::CloseClipboard();
}

void PutText(const wchar_t* text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text);
    // The terminator is counted in: "ab" becomes 6 bytes.
    PutBlock(CF_UNICODETEXT,
             std::vector<std::uint8_t>(bytes, bytes + (std::wcslen(text) + 1) * sizeof(wchar_t)));
}

std::vector<std::uint8_t> BlockOnClipboard(UINT format) {
    std::vector<std::uint8_t> bytes;
    OwnerWindow reader;
    if (!::OpenClipboard(reader))
        return bytes;
    if (HGLOBAL block = ::GetClipboardData(format)) {
        if (const auto* p = static_cast<const std::uint8_t*>(::GlobalLock(block))) {
            // GlobalSize may exceed the size asked for, so extra bytes can follow the data.
            bytes.assign(p, p + ::GlobalSize(block));
            ::GlobalUnlock(block);
        }
    }
    ::CloseClipboard();
    return bytes;
}

} // namespace gui

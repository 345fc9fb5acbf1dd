#include "ClipboardDriver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>

namespace gui {
OwnerWindow::OwnerWindow()
    : m_hwnd(::CreateWindowExW(0, L"STATIC", L"clipboard owner", WS_POPUP, 0, 0, 10, 10, nullptr,
                               nullptr, ::GetModuleHandleW(nullptr), nullptr)) {}

void PutBlock(UINT format, const std::vector<std::uint8_t>& bytes) {
    OwnerWindow other;
    ASSERT_TRUE(::OpenClipboard(other));
    ASSERT_TRUE(::EmptyClipboard());
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size() ? bytes.size() : 1);
    ASSERT_NE(block, nullptr);
    if (!bytes.empty()) {
        std::memcpy(::GlobalLock(block), bytes.data(), bytes.size());
        ::GlobalUnlock(block);
    }
    EXPECT_NE(::SetClipboardData(format, block), nullptr);
    ::CloseClipboard();
}

void PutText(const wchar_t* text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text);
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
            bytes.assign(p, p + ::GlobalSize(block));
            ::GlobalUnlock(block);
        }
    }
    ::CloseClipboard();
    return bytes;
}

std::vector<std::uint8_t> ChainBlock(int depth) {
    std::vector<std::uint8_t> out;
    for (int level = 0; level < depth; ++level) {
        out.insert(out.end(), {1, 0});
        for (int text = 0; text < 5; ++text)
            out.insert(out.end(), {0xFF, 0xFE, 0xFF, 0x00});
    }
    out.insert(out.end(), {0, 0});
    return out;
}
} // namespace gui

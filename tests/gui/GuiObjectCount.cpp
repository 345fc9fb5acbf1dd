#include "GuiObjectCount.h"

namespace gui {
namespace {
BOOL CALLBACK CountChild(HWND, LPARAM count) {
    ++*reinterpret_cast<long*>(count);
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM count) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process == ::GetCurrentProcessId()) {
        ++*reinterpret_cast<long*>(count);
        ::EnumChildWindows(window, &CountChild, count);
    }
    return TRUE;
}

long CountWindows() {
    long count = 0;
    ::EnumWindows(&CountTopLevel, reinterpret_cast<LPARAM>(&count));
    for (HWND w = ::FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); w;
         w = ::FindWindowExW(HWND_MESSAGE, w, nullptr, nullptr))
        CountTopLevel(w, reinterpret_cast<LPARAM>(&count));
    return count;
}

// Handles are taken with their index in the low word only; the system
// completes the rest.
long ProbeGdiObjects() {
    long count = 0;
    for (UINT_PTR index = 1; index < 0x10000; ++index)
        if (::GetObjectType(reinterpret_cast<HGDIOBJ>(index)))
            ++count;
    return count;
}

long ProbeIconsAndMenus() {
    long count = 0;
    for (UINT_PTR index = 1; index < 0x10000; ++index) {
        auto handle = reinterpret_cast<HANDLE>(index);
        if (::IsMenu(static_cast<HMENU>(handle))) {
            ++count;
            continue;
        }
        ICONINFO info{};
        if (::GetIconInfo(static_cast<HICON>(handle), &info)) {
            ++count;
            if (info.hbmColor)
                ::DeleteObject(info.hbmColor);
            if (info.hbmMask)
                ::DeleteObject(info.hbmMask);
        }
    }
    return count;
}
} // namespace

std::string GuiObjectCount::ToString() const {
    return "GDI " + std::to_string(gdi) + ", USER " + std::to_string(user);
}

GuiObjectCount CountGuiObjects() {
    GuiObjectCount count;
    HANDLE process = ::GetCurrentProcess();
    ::SetLastError(0);
    count.gdi = static_cast<long>(::GetGuiResources(process, GR_GDIOBJECTS));
    if (count.gdi > 0 || ::GetLastError() != ERROR_CALL_NOT_IMPLEMENTED) {
        count.user = static_cast<long>(::GetGuiResources(process, GR_USEROBJECTS));
        return count;
    }
    count.user = CountWindows() + ProbeIconsAndMenus();
    count.gdi = ProbeGdiObjects(); // last: the icon probe makes and frees bitmaps
    return count;
}

namespace {
constexpr int kWarmUpBatch = 5;
constexpr int kWarmUpBatches = 8;
constexpr int kAttempts = 3;
} // namespace

::testing::AssertionResult CyclesLeaveNothingBehind(int times, const std::function<void()>& cycle) {
    // Warm-up: batches of cycles until one leaves the count as it was.
    // Wine's caches (device contexts with their regions) grow over the first
    // ten or so uses and then stay.
    GuiObjectCount before = CountGuiObjects();
    for (int batch = 0; batch < kWarmUpBatches; ++batch) {
        for (int i = 0; i < kWarmUpBatch; ++i)
            cycle();
        const GuiObjectCount now = CountGuiObjects();
        if (now == before)
            break;
        before = now;
    }
    // Wine also makes a one-time object a second or two into the process's
    // first dialogs, whatever the test does; it spoils one measurement at
    // most, while a leak spoils every one.
    std::string measured;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        before = CountGuiObjects();
        for (int i = 0; i < times; ++i)
            cycle();
        const GuiObjectCount after = CountGuiObjects();
        if (after == before)
            return ::testing::AssertionSuccess();
        measured += " before " + before.ToString() + ", after " + after.ToString() + ";";
    }
    return ::testing::AssertionFailure() << times << " cycles left objects behind:" << measured;
}
} // namespace gui

/*
 * Takes a snapshot of how many GDI and USER objects the process holds, and hands that snapshot and
 * its text form to the shared cycle check. The system's own counters are asked first. If they give
 * no GDI count and report that they are not implemented, the objects are counted directly instead:
 * windows, then icons and menus, and GDI objects last.
 */
#include "GuiObjectCount.h"

#include "tests/common/CycleCheck.h"

namespace gui {
namespace {
BOOL CALLBACK CountChild(HWND, LPARAM count) {
    ++*reinterpret_cast<long*>(count);
    return TRUE;
}

// EnumChildWindows goes through all descendants by itself, so CountChild need not recurse. A
// window of another process is passed over together with its children.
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
    // EnumWindows does not list message-only windows. Each one found here is the starting point of
    // the search for the next.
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
            // GetIconInfo creates these bitmaps for the caller, so without the deletes the count
            // itself would leak GDI objects. A monochrome icon has no colour bitmap.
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
    // A count of zero can be genuine, so the error code decides. It was cleared before the call,
    // so an older error cannot lead to the slow count.
    if (count.gdi > 0 || ::GetLastError() != ERROR_CALL_NOT_IMPLEMENTED) {
        count.user = static_cast<long>(::GetGuiResources(process, GR_USEROBJECTS));
        return count;
    }
    count.user = CountWindows() + ProbeIconsAndMenus();
    count.gdi = ProbeGdiObjects(); // last: the icon probe makes and frees bitmaps
    return count;
}

namespace {
std::string Describe(const GuiObjectCount& count) {
    return count.ToString();
}
} // namespace

::testing::AssertionResult CyclesLeaveNothingBehind(int times, const std::function<void()>& cycle) {
    return CyclesLeaveCountAsItWas(times, cycle, &CountGuiObjects, &Describe);
}
} // namespace gui

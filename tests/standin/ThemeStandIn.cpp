// A module that stands in for "UxTheme.dll" in the tests of CThemeHelper:
// it counts the calls and hands out made-up theme handles. Built twice:
// with every entry, and (CORVALE_PARTIAL_STANDIN) without CloseThemeData
// and DrawThemeBackground.
#include <windows.h>

namespace {
int g_opened = 0;
int g_closed = 0;
int g_drawn = 0;
BOOL g_themed = TRUE;
wchar_t g_lastClassList[260] = L"";
} // namespace

extern "C" {
__declspec(dllexport) HANDLE WINAPI OpenThemeData(HWND window, LPCWSTR classList) {
    if (!window || !classList || !*classList)
        return nullptr;
    ++g_opened;
    lstrcpynW(g_lastClassList, classList, 260);
    return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x1000 + g_opened));
}
__declspec(dllexport) BOOL WINAPI IsAppThemed() {
    return g_themed;
}
#ifndef CORVALE_PARTIAL_STANDIN
__declspec(dllexport) HRESULT WINAPI CloseThemeData(HANDLE) {
    ++g_closed;
    return S_OK;
}
__declspec(dllexport) HRESULT WINAPI
    DrawThemeBackground(HANDLE, HDC, int, int, const RECT*, const RECT*) {
    ++g_drawn;
    return S_OK;
}
#endif
// For the tests: the counts (opened, closed, drawn) and the themed answer.
__declspec(dllexport) void WINAPI StandInCounts(int* opened, int* closed, int* drawn) {
    *opened = g_opened;
    *closed = g_closed;
    *drawn = g_drawn;
}
__declspec(dllexport) const wchar_t* WINAPI StandInLastClassList() {
    return g_lastClassList;
}
__declspec(dllexport) void WINAPI StandInSetThemed(BOOL themed) {
    g_themed = themed;
}
}

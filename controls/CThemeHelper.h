// Visual styles without linking to them: finds or loads "UxTheme.dll" at run
// time and calls its functions through entries looked up by name. Where the
// library or an entry is missing the calls say "not themed" or do nothing,
// and the caller draws classically. Keeps one open theme, reused while the
// same window asks for the same class list.
#pragma once

#include "../framework/Platform.h"

#include <uxtheme.h>

class CThemeHelper {
public:
    static constexpr int kClassListChars = 260;

    CThemeHelper() : CThemeHelper(L"UxTheme.dll") {}
    // Another module standing in for the library (tests).
    explicit CThemeHelper(LPCWSTR library);
    CThemeHelper(const CThemeHelper&) = delete;
    CThemeHelper& operator=(const CThemeHelper&) = delete;
    // Closes the open theme; frees the library when it was loaded here.
    ~CThemeHelper();

    // TRUE when the library and its entry are present and the system draws
    // this application with visual styles.
    BOOL IsAppThemed() const;
    // The theme of the class list for the window (a missing or empty list:
    // the window's class name); the open one when the same living window
    // asks again for a list the open one begins with. Null on failure.
    HTHEME OpenThemeData(HWND window, LPCWSTR classList);
    // On the open theme; 1 without drawing when the entry is missing.
    HRESULT DrawThemeBackground(HDC dc, int part, int state, const RECT* rect, const RECT* clip);
    void CloseThemeData();

    HTHEME GetTheme() const { return m_hTheme; }
    bool IsLibraryPresent() const { return m_hLibrary != nullptr; }

private:
    enum Entry { kOpen, kClose, kDraw, kIsAppThemed, kEntryCount };
    // The entry as its own function type (by way of void*: FARPROC has none).
    template <class F> F Function(Entry entry) const {
        return reinterpret_cast<F>(reinterpret_cast<void*>(m_entries[entry]));
    }

    HTHEME m_hTheme = nullptr;
    HMODULE m_hLibrary = nullptr;
    bool m_loadedHere = false;
    FARPROC m_entries[kEntryCount] = {};
    wchar_t m_classList[kClassListChars] = L"";
    HWND m_hWindow = nullptr;
};

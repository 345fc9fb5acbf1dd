/*
 * Finds the theme library at run time, resolves its functions by name into m_entries, and routes
 * each theme call through that table. The constructor fills the table once; a null entry makes the
 * method that needs it fall back. OpenThemeData keeps one theme with its window and class list,
 * DrawThemeBackground paints with that theme, and CloseThemeData clears all three together.
 */
#include "CThemeHelper.h"

#include <cwchar>

namespace {
// The entries by name, in the order of CThemeHelper::Entry.
const char* const kEntryNames[] = {"OpenThemeData", "CloseThemeData", "DrawThemeBackground",
                                   "IsAppThemed"};

using OpenFunction = HTHEME(WINAPI*)(HWND, LPCWSTR);
using CloseFunction = HRESULT(WINAPI*)(HTHEME);
using DrawFunction = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, const RECT*);
using IsAppThemedFunction = BOOL(WINAPI*)();
} // namespace

CThemeHelper::CThemeHelper(LPCWSTR library) {
    // GetModuleHandleW takes no reference on the module, LoadLibraryW does; m_loadedHere records
    // which one supplied the handle, so the destructor gives back only a reference taken here.
    m_hLibrary = ::GetModuleHandleW(library);
    if (!m_hLibrary) {
        m_hLibrary = ::LoadLibraryW(library);
        m_loadedHere = m_hLibrary != nullptr;
    }
    if (!m_hLibrary)
        return;
    static_assert(sizeof kEntryNames / sizeof kEntryNames[0] == kEntryCount, "one name per entry");
    for (int i = 0; i < kEntryCount; ++i)
        m_entries[i] = ::GetProcAddress(m_hLibrary, kEntryNames[i]);
}

CThemeHelper::~CThemeHelper() {
    // Must come before FreeLibrary: the close function is called through an address inside that
    // library.
    CloseThemeData();
    if (m_loadedHere)
        ::FreeLibrary(m_hLibrary);
}

BOOL CThemeHelper::IsAppThemed() const {
    auto isAppThemed = Function<IsAppThemedFunction>(kIsAppThemed);
    return isAppThemed && isAppThemed();
}

HTHEME CThemeHelper::OpenThemeData(HWND window, LPCWSTR classList) {
    auto open = Function<OpenFunction>(kOpen);
    if (!open)
        return nullptr;
    wchar_t className[kClassListChars] = L"";
    if (!classList || !*classList) {
        ::GetClassNameW(window, className, kClassListChars);
        classList = className;
    }
    // The comparison covers only the length of the new list and ignores case: with "Button;Edit"
    // open, a request for "button" gets the open theme, while "Edit" opens another.
    if (m_hTheme && window == m_hWindow && ::IsWindow(window) &&
        _wcsnicmp(m_classList, classList, std::wcslen(classList)) == 0)
        return m_hTheme;

    // The old theme goes first, so at most one is held; if the open below fails, GetTheme returns
    // null.
    CloseThemeData();
    HTHEME theme = open(window, classList);
    if (theme) {
        m_hTheme = theme;
        m_hWindow = window;
        std::wcsncpy(m_classList, classList, kClassListChars - 1);
        m_classList[kClassListChars - 1] = L'\0';
    }
    return theme;
}

HRESULT CThemeHelper::DrawThemeBackground(HDC dc, int part, int state, const RECT* rect,
                                          const RECT* clip) {
    auto draw = Function<DrawFunction>(kDraw);
    if (!draw)
        return 1;
    return draw(m_hTheme, dc, part, state, rect, clip);
}

void CThemeHelper::CloseThemeData() {
    if (!m_hTheme)
        return;
    // Closed even when its window is gone: the theme data does not go with
    // the window, and skipping the close would leak it.
    if (auto close = Function<CloseFunction>(kClose))
        close(m_hTheme);
    m_hTheme = nullptr;
    m_hWindow = nullptr;
    m_classList[0] = L'\0';
}

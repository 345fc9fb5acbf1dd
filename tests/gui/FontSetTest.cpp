// The fonts the GUI tests see are those the set-up installs, and no others
// of the machine, so that the font list and its pictures are the same on
// every machine.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {
int CALLBACK AddFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param) {
    if (font->lfFaceName[0] != L'@') // the vertical forms of the same families
        reinterpret_cast<std::set<std::wstring>*>(param)->insert(font->lfFaceName);
    return 1;
}
} // namespace

TEST(FontSet, OnlyWinesFontsAndThoseOfTheSetUpPackages) {
    std::set<std::wstring> families;
    LOGFONTW any{};
    any.lfCharSet = DEFAULT_CHARSET;
    HDC dc = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(dc, &any, AddFamily, reinterpret_cast<LPARAM>(&families), 0);
    ::ReleaseDC(nullptr, dc);
    // The icon font, which some tests register for this process only.
    families.erase(L"FontAwesome");
    // Wine's (fonts-wine and its built-in faces), then fonts-liberation2
    // and fonts-dejavu-core; none of the machine's other fonts.
    const std::set<std::wstring> expected = {
        L"Courier",          L"Fixedsys",    L"MS Sans Serif",    L"Marlett",
        L"Small Fonts",      L"Symbol",      L"System",           L"Tahoma",
        L"Webdings",         L"Wingdings",   L"Liberation Mono",  L"Liberation Sans",
        L"Liberation Serif", L"DejaVu Sans", L"DejaVu Sans Mono", L"DejaVu Serif"};
    EXPECT_EQ(families, expected);
}

// CThemeHelper against stand-in modules (counting the calls, or missing
// entries), no module at all, and the real visual-styles library in both
// faces: the main prefix draws with Wine's light visual style, the classic
// prefix (suites named Classic*) without.
#include "controls/CThemeHelper.h"
#include "framework/win32/CClientDC.h"
#include "framework/win32/CDibSection.h"
#include "framework/win32/CMemoryDC.h"
#include "framework/win32/CSelectGuard.h"
#include "framework/win32/CWnd.h"
#include "framework/win32/WindowClass.h"

#include <gtest/gtest.h>

#include <vsstyle.h>

#include <string>

namespace {
const wchar_t kFullStandIn[] = L"theme_standin_full.dll";
const wchar_t kPartialStandIn[] = L"theme_standin_partial.dll";

struct Counts {
    int opened = 0;
    int closed = 0;
    int drawn = 0;
    bool operator==(const Counts& o) const {
        return opened == o.opened && closed == o.closed && drawn == o.drawn;
    }
};

// Lets a failed EXPECT_EQ print the three numbers; without it GoogleTest would show the raw bytes
// of the struct.
std::ostream& operator<<(std::ostream& out, const Counts& c) {
    return out << "opened " << c.opened << ", closed " << c.closed << ", drawn " << c.drawn;
}

// A stand-in kept loaded by the test, so that its counts live on.
class StandIn {
public:
    explicit StandIn(const wchar_t* name) : m_module(::LoadLibraryW(name)) {}
    // A copy would free the same module reference twice.
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;
    ~StandIn() {
        if (m_module)
            ::FreeLibrary(m_module);
    }
    explicit operator bool() const { return m_module != nullptr; }
    Counts Now() const {
        Counts c;
        using Fn = void(WINAPI*)(int*, int*, int*);
        Entry<Fn>("StandInCounts")(&c.opened, &c.closed, &c.drawn);
        return c;
    }
    std::wstring LastClassList() const {
        using Fn = const wchar_t*(WINAPI*)();
        return Entry<Fn>("StandInLastClassList")();
    }
    // Counts since the stand-in was loaded minus those of before.
    static Counts Since(const Counts& before, const Counts& now) {
        return {now.opened - before.opened, now.closed - before.closed, now.drawn - before.drawn};
    }

private:
    // F must match the export's signature and calling convention, which nothing checks. The step
    // through void* avoids the warning some compilers give for a direct cast between function
    // pointer types.
    template <class F> F Entry(const char* name) const {
        return reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(m_module, name)));
    }
    HMODULE m_module;
};

// A small popup without WS_VISIBLE: the tests need a real window handle and class name, not
// something on the screen.
struct TestWindow : CWnd {
    TestWindow() {
        CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, RECT{0, 0, 40, 30}, nullptr, 0);
    }
};
} // namespace

TEST(ThemeHelper, WithoutTheLibraryEveryCallIsHarmless) {
    CThemeHelper helper(L"NoSuchVisualStyles.dll");
    TestWindow window;
    EXPECT_FALSE(helper.IsLibraryPresent());
    EXPECT_FALSE(helper.IsAppThemed());
    EXPECT_EQ(helper.OpenThemeData(window, L"COMBOBOX"), nullptr);
    RECT r{0, 0, 10, 10};
    // 1 is S_FALSE, which is not a failure code but still differs from the S_OK of a real drawing.
    EXPECT_EQ(helper.DrawThemeBackground(nullptr, CP_DROPDOWNBUTTON, CBXS_NORMAL, &r, &r), 1);
    helper.CloseThemeData();
    EXPECT_EQ(helper.GetTheme(), nullptr);
}

TEST(ThemeHelper, MissingEntriesAreSkipped) {
    StandIn standIn(kPartialStandIn);
    ASSERT_TRUE(standIn);
    TestWindow window;
    // standIn holds the module beyond the inner block, so the counts can still be read once the
    // helper is destroyed.
    Counts before = standIn.Now();
    {
        CThemeHelper helper(kPartialStandIn);
        EXPECT_TRUE(helper.IsAppThemed()) << "this entry is present";
        HTHEME theme = helper.OpenThemeData(window, L"COMBOBOX");
        EXPECT_NE(theme, nullptr);
        RECT r{0, 0, 10, 10};
        EXPECT_EQ(helper.DrawThemeBackground(nullptr, CP_DROPDOWNBUTTON, CBXS_NORMAL, &r, &r), 1)
            << "no drawing entry: 1 without drawing";
        // Another class list: the first theme is forgotten, with no close to call.
        EXPECT_NE(helper.OpenThemeData(window, L"BUTTON"), theme);
        helper.CloseThemeData();
        EXPECT_EQ(helper.GetTheme(), nullptr);
    }
    // The two opens are COMBOBOX and BUTTON. The change of class list, CloseThemeData and the
    // destructor each had a theme or none to give up, and none of them may count as a close.
    EXPECT_EQ(StandIn::Since(before, standIn.Now()), (Counts{2, 0, 0}));
}

TEST(ThemeHelper, TheOpenThemeServesTheSameWindowAndClassList) {
    StandIn standIn(kFullStandIn);
    ASSERT_TRUE(standIn);
    TestWindow window;
    TestWindow other;
    CThemeHelper helper(kFullStandIn);
    Counts start = standIn.Now();

    // The cases run in order on one helper, and each depends on the theme the one before left
    // open, so they can't be reordered freely.
    struct Case {
        const char* what;
        HWND window;
        const wchar_t* classList;
        bool sameHandle; // the open theme comes back without a system call
        Counts calls;    // system calls made by this open
    };
    // The lower-case "combo" is the beginning of the open COMBOBOX, so it costs no call. BUTTON
    // then closes that theme and opens its own, and the other window does the same again. Over the
    // table this makes 3 opens and 2 closes.
    const Case cases[] = {
        {"first open", window, L"COMBOBOX", false, {1, 0, 0}},
        {"again", window, L"COMBOBOX", true, {0, 0, 0}},
        {"a list the open one begins with, any case", window, L"combo", true, {0, 0, 0}},
        {"another class list", window, L"BUTTON", false, {1, 1, 0}},
        {"another window", other, L"BUTTON", false, {1, 1, 0}},
    };
    HTHEME open = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Counts before = standIn.Now();
        HTHEME theme = helper.OpenThemeData(c.window, c.classList);
        ASSERT_NE(theme, nullptr);
        // In the first case open is still null while theme is not, which gives the expected false.
        EXPECT_EQ(theme == open, c.sameHandle);
        EXPECT_EQ(StandIn::Since(before, standIn.Now()), c.calls);
        EXPECT_EQ(helper.GetTheme(), theme);
        open = theme;
    }

    // An empty class list stands for the window's class name.
    WCHAR className[256];
    ::GetClassNameW(window, className, 256);
    ASSERT_NE(helper.OpenThemeData(window, L""), nullptr);
    EXPECT_EQ(standIn.LastClassList(), std::wstring(className));
    ASSERT_NE(helper.OpenThemeData(window, nullptr), nullptr);
    // Three opens come from the table and the fourth from the empty list, since the open theme
    // belonged to the other window. The null list added none.
    EXPECT_EQ(StandIn::Since(start, standIn.Now()).opened, 4) << "the same list: reused";

    RECT r{0, 0, 10, 10};
    EXPECT_EQ(helper.DrawThemeBackground(nullptr, CP_DROPDOWNBUTTON, CBXS_PRESSED, &r, &r), S_OK);
    EXPECT_EQ(StandIn::Since(start, standIn.Now()).drawn, 1);

    // A window that is gone gets a new theme, and the old one is closed.
    Counts before = standIn.Now();
    ::DestroyWindow(window);
    TestWindow third;
    EXPECT_NE(helper.OpenThemeData(third, L"COMBOBOX"), nullptr);
    EXPECT_EQ(StandIn::Since(before, standIn.Now()), (Counts{1, 1, 0}));
}

TEST(ThemeHelper, DestructionClosesTheThemeAndFreesALibraryItLoaded) {
    // Makes sure that no earlier test left the module loaded; otherwise the null check after the
    // block would tell nothing about the helper's own reference.
    ASSERT_EQ(::GetModuleHandleW(kFullStandIn), nullptr);
    {
        CThemeHelper helper(kFullStandIn);
        ASSERT_TRUE(helper.IsLibraryPresent());
        EXPECT_NE(::GetModuleHandleW(kFullStandIn), nullptr) << "loaded by the helper";
    }
    EXPECT_EQ(::GetModuleHandleW(kFullStandIn), nullptr) << "freed with it";

    // This time the test holds its own reference first, so the counts survive the helper and the
    // module must stay loaded after it.
    StandIn standIn(kFullStandIn);
    Counts before = standIn.Now();
    {
        TestWindow window;
        CThemeHelper helper(kFullStandIn);
        ASSERT_NE(helper.OpenThemeData(window, L"COMBOBOX"), nullptr);
        ::DestroyWindow(window);
    }
    EXPECT_EQ(StandIn::Since(before, standIn.Now()), (Counts{1, 1, 0}))
        << "closed even after its window went";
    EXPECT_NE(::GetModuleHandleW(kFullStandIn), nullptr) << "not the helper's to free";
}

namespace {
// Pixels of a drop-down button drawn by the real library into a bitmap.
int DrawnPixels(CThemeHelper& helper, HWND window) {
    CClientDC screen(window);
    CMemoryDC dc(screen);
    CDibSection bits(20, 20);
    // A marker colour: each pixel that differs from it afterwards counts as drawn.
    bits.Fill(0x00FF00FF);
    // Declared after the DC and the bitmap, so it is destroyed before them: GDI does not delete a
    // bitmap that is still selected into a DC.
    CSelectGuard select(dc, bits.Get());
    RECT r{0, 0, 20, 20};
    EXPECT_EQ(helper.DrawThemeBackground(dc, CP_DROPDOWNBUTTON, CBXS_PRESSED, &r, &r), S_OK);
    ::GdiFlush();
    // The pixels are read straight from memory, so this must come after the flush: GDI may batch
    // drawing calls.
    int changed = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            changed += bits.Pixel(x, y) != 0x00FF00FF;
    return changed;
}
} // namespace

TEST(ThemedFace, TheVisualStylesLibraryDrawsTheComboButton) {
    CThemeHelper helper;
    TestWindow window;
    ASSERT_TRUE(helper.IsLibraryPresent());
    ASSERT_TRUE(helper.IsAppThemed()) << "the main test prefix has Wine's light style on";
    HTHEME theme = helper.OpenThemeData(window, L"COMBOBOX");
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(helper.OpenThemeData(window, L"COMBOBOX"), theme);
    // The bitmap has 400 pixels and a one-pixel frame would change just 76, so more than 100 means
    // that the button's face was drawn as well.
    EXPECT_GT(DrawnPixels(helper, window), 100);
}

TEST(ClassicFace, WithoutAVisualStyleTheApplicationIsNotThemed) {
    CThemeHelper helper;
    // The library is there without a style too, so the false below comes from the style being off.
    ASSERT_TRUE(helper.IsLibraryPresent());
    EXPECT_FALSE(helper.IsAppThemed());
}

// The application's identity as the library reads it from its process, and
// the profile strings kept under it.
#include "HostProcess.h"
#include "framework/win32/CRegKey.h"
#include "framework/win32/CWinApp.h"

#include <gtest/gtest.h>

namespace {
// corvale-host.exe mapped into this process, for its exports.
class HostModule {
public:
    HostModule()
        : m_module(::LoadLibraryW((gui::TestProgramFolder() + u"corvale-host.exe").GetWide())) {}
    // A copy would release the same module reference twice.
    HostModule(const HostModule&) = delete;
    HostModule& operator=(const HostModule&) = delete;
    ~HostModule() {
        if (m_module)
            ::FreeLibrary(m_module);
    }
    // Null if loading failed, so a test asserts on it before use.
    HMODULE get() const { return m_module; }

private:
    HMODULE m_module;
};
} // namespace

TEST(AppProfile, AProcessThatTellsNothingGetsTheFixedNames) {
    // This test program exports no identity.
    EXPECT_EQ(AfxGetApp()->m_registryKey, CWinApp::kFallbackRegistryKey);
    EXPECT_EQ(AfxGetApp()->m_profileName, CWinApp::kFallbackProfileName);
    EXPECT_EQ(AfxGetApp()->m_registryKey, u"Corvale");
    EXPECT_EQ(AfxGetApp()->m_profileName, u"Corvale");
    // The path joins Software, the registry key, the profile name and the section with
    // backslashes.
    EXPECT_EQ(AfxGetApp()->GetSectionKeyPath(u"Settings"), u"Software\\Corvale\\Corvale\\Settings");
    // Having no module and having one without the identity exports must both end in the fallback
    // names.
    for (HMODULE module : {static_cast<HMODULE>(nullptr), ::GetModuleHandleW(L"kernel32.dll")}) {
        CWinApp app = CWinApp::FromModule(module);
        EXPECT_EQ(app.m_registryKey, u"Corvale");
        EXPECT_EQ(app.m_profileName, u"Corvale");
    }
}

TEST(AppProfile, ANameLongerThanAPathBufferIsReadWhole) {
    const HMODULE module =
        ::LoadLibraryW((gui::TestProgramFolder() + u"identity_standin.dll").GetWide());
    ASSERT_NE(module, nullptr);
    CWinApp app = CWinApp::FromModule(module);
    // 300 is beyond MAX_PATH (260), so a read into one path-sized buffer would come out short. The
    // length is asserted before the loop indexes the string.
    ASSERT_EQ(app.m_registryKey.GetLength(), 300);
    // The expected letters repeat every 26 characters: index 25 is z, index 26 is a again.
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(app.m_registryKey[i], static_cast<char16_t>(u'a' + i % 26)) << i;
    EXPECT_EQ(app.m_profileName, u"stand-in");
    ::FreeLibrary(module);
}

TEST(AppProfile, CorvaleHostTellsItsOwnNames) {
    HostModule host;
    ASSERT_NE(host.get(), nullptr);
    CWinApp app = CWinApp::FromModule(host.get());
    EXPECT_EQ(app.m_registryKey, u"Corvale");
    EXPECT_EQ(app.m_profileName, u"corvale-host");
    EXPECT_EQ(app.GetSectionKeyPath(u"URL_History"),
              u"Software\\Corvale\\corvale-host\\URL_History");

    // Its exports follow the library's copy rule.
    using NameFn = int (*)(wchar_t*, int);
    // The step through void* avoids a direct cast between unlike function pointer types, which
    // some compilers warn about.
    auto profile = reinterpret_cast<NameFn>(
        reinterpret_cast<void*>(::GetProcAddress(host.get(), "GetAppProfileName")));
    ASSERT_NE(profile, nullptr);
    struct Case {
        int maxLength;
        const wchar_t* written;
        int result;
    };
    // The name has 12 characters and needs 13 with its terminator. Sizes 64 and 13 hold it whole
    // and return 12. Size 12 keeps 11 characters and returns 12, size 4 keeps 3 and returns 4, and
    // size 1 gets the terminator alone. A result equal to maxLength therefore means the name was
    // cut.
    for (Case c : {Case{64, L"corvale-host", 12}, Case{13, L"corvale-host", 12},
                   Case{12, L"corvale-hos", 12}, Case{4, L"cor", 4}, Case{1, L"", 1}}) {
        wchar_t buffer[80];
        // The marker fill makes an overrun visible at index maxLength, the first element the
        // export may not touch. The array is larger than the biggest case, 64, so that index
        // exists.
        wmemset(buffer, L'#', 80);
        EXPECT_EQ(profile(buffer, c.maxLength), c.result) << c.maxLength;
        EXPECT_STREQ(buffer, c.written);
        EXPECT_EQ(buffer[c.maxLength], L'#') << "wrote past the buffer";
    }
}

TEST(AppProfile, ProfileStringsLiveUnderTheSectionKey) {
    const CString section = u"ProfileTest";
    // The key is deleted up front because an entry left by an earlier run would break the checks
    // on missing entries below.
    const CString path = AfxGetApp()->GetSectionKeyPath(section);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, path.GetWide());
    CWinApp* app = AfxGetApp();
    EXPECT_EQ(app->GetProfileString(section, u"Entry"), u"");
    EXPECT_EQ(app->GetProfileString(section, u"Entry", u"default"), u"default");

    // The arrow is absent from many ANSI code pages, so a detour through narrow text could lose
    // it.
    ASSERT_TRUE(app->WriteProfileString(section, u"Entry", u"caf\u00E9 \u2192 ok"));
    EXPECT_EQ(app->GetProfileString(section, u"Entry", u"default"), u"caf\u00E9 \u2192 ok");
    EXPECT_EQ(app->GetProfileString(section, u"Other", u"default"), u"default");
    ASSERT_TRUE(app->WriteProfileString(section, u"Entry", u""));
    EXPECT_EQ(app->GetProfileString(section, u"Entry", u"default"), u"") << "empty is a value";

    // The raw value is read through the registry itself, since GetProfileString shows neither its
    // type nor its stored size.
    CRegKey key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, path), ERROR_SUCCESS);
    DWORD type = 0;
    DWORD bytes = 0;
    // With a null data pointer the call reports just type and size.
    ASSERT_EQ(::RegQueryValueExW(key, L"Entry", nullptr, &type, nullptr, &bytes), ERROR_SUCCESS);
    EXPECT_EQ(type, DWORD(REG_SZ));
    EXPECT_EQ(bytes, 2u) << "the terminator alone";

    // A value of another type is no profile string.
    DWORD number = 5;
    ::RegSetValueExW(key, L"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                     sizeof number);
    EXPECT_EQ(app->GetProfileString(section, u"Number", u"default"), u"default");
    // Closed first, so this test holds no handle to the key while its tree is deleted.
    key.Close();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, path.GetWide());
}

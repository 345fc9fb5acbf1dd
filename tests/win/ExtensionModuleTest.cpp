// Resource search through registered extension modules.
#include "framework/win32/ExtensionModule.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

TEST(ExtensionModule, RegistrationIsRefusedWithoutAModule) {
    AFX_EXTENSION_MODULE state;
    EXPECT_FALSE(AfxInitExtensionModule(state, nullptr));
    EXPECT_FALSE(state.bInitialized);
}

TEST(ExtensionModule, RegisteredLibrariesAreSearchedBeforeTheExecutable) {
    HMODULE library = LoadLibraryW(L"Corvale.uvlx");
    ASSERT_NE(library, nullptr);
    LPCWSTR bitmap = MAKEINTRESOURCEW(IDB_TOOLBAR);
    // The test program carries the same resources, so unregistered lookups
    // fall back to it.
    EXPECT_EQ(AfxFindResourceHandle(bitmap, RT_BITMAP), GetModuleHandleW(nullptr));
    // A name the executable lacks gives null, so the lookup above really found the bitmap there.
    EXPECT_EQ(AfxFindResourceHandle(L"NO_SUCH_RESOURCE", RT_BITMAP), nullptr);

    AFX_EXTENSION_MODULE state;
    ASSERT_TRUE(AfxInitExtensionModule(state, library));
    // The test keeps no pointer to this object; the last lookup shows that AfxTermExtensionModule
    // ended its part in the search.
    new CDynLinkLibrary(state);
    EXPECT_EQ(AfxFindResourceHandle(bitmap, RT_BITMAP), library);
    EXPECT_EQ(AfxGetResourceHandle(), library);
    // Comes before FreeLibrary, since a library still registered after unloading would leave
    // lookups returning a dead module handle.
    AfxTermExtensionModule(state);
    EXPECT_FALSE(state.bInitialized);
    EXPECT_EQ(AfxFindResourceHandle(bitmap, RT_BITMAP), GetModuleHandleW(nullptr));
    FreeLibrary(library);
}

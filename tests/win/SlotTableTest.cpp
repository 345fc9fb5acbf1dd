// Every operation of the object, called by its slot number through the
// table of the library loaded by path, as the host calls it.
#include "ProcessRunner.h"
#include "framework/CArchive.h"
#include "framework/CMemFile.h"
#include "framework/CStringArray.h"
#include "host/PluginLibrary.h"
#include "host/Slots.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

// Gives each test a new object from the loaded library, so settings made in one test do not reach
// another.
class SlotTable : public ::testing::Test {
protected:
    void SetUp() override { m_object = TestLibrary().CreateExtensionObject(); }
    // The object goes back to the library that created it. The null check covers a creation that
    // gave no object.
    void TearDown() override {
        if (m_object)
            TestLibrary().DeleteExtensionObject(m_object);
    }
    // For slots that take no argument besides the object; slots with arguments go through CallSlot
    // directly, with the argument types spelled out where they matter.
    CString Text(int slot) { return CallSlot<CString>(m_object, slot); }
    int Int(int slot) { return CallSlot<int>(m_object, slot); }

    PluginObject* m_object = nullptr;
};

// Executable section of a loaded module.
void CodeRange(HMODULE module, const BYTE*& begin, const BYTE*& end) {
    // A module handle is the address where the image is mapped, so its headers can be read in
    // place.
    auto base = reinterpret_cast<const BYTE*>(module);
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    // Both ends stay null when no section is executable, and the caller must check for that before
    // comparing addresses.
    begin = end = nullptr;
    for (int i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        // Only the first executable section is taken, so code placed in a later one would count as
        // outside the range.
        if (section->Characteristics & IMAGE_SCN_MEM_EXECUTE) {
            // VirtualAddress is relative to the image base, and the range is half open: end is the
            // first byte after the section.
            begin = base + section->VirtualAddress;
            end = begin + section->Misc.VirtualSize;
            return;
        }
    }
}
} // namespace

// Tells operations from other data by address: an entry counts as an operation when it points into
// the library's executable section. The number checked is kSlotCount, so adding or removing a slot
// means changing that constant and the library's table together.
TEST_F(SlotTable, HasExactly39Operations) {
    const BYTE *begin, *end;
    CodeRange(TestLibrary().Module(), begin, end);
    ASSERT_NE(begin, nullptr);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        auto address = static_cast<const BYTE*>(SlotAddress(m_object, slot));
        EXPECT_TRUE(address >= begin && address < end) << "slot " << slot;
    }
    // The word after the last slot is no operation of this table.
    auto after = static_cast<const BYTE*>(SlotAddress(m_object, kSlotCount));
    // This entry is only read and compared, never called.
    EXPECT_FALSE(after >= begin && after < end);
}

// These slots answer with fixed values on a new object that has had no setter called.
TEST_F(SlotTable, ConstantSlots) {
    EXPECT_EQ(Int(kSlotGetVersion), 10);
    EXPECT_EQ(Int(kSlotUseDIV), 1);
    EXPECT_EQ(Int(kSlotIncludePngFix), 0);
    EXPECT_EQ(Int(kSlotGetAssetCount), 0);
    EXPECT_EQ(Int(kSlotGetDisplayMode), 0);
    for (int slot :
         {kSlotGetHeaderHtml, kSlotGetBkColor, kSlotGetBeginOfBodyHTML, kSlotGetUniqueName,
          kSlotGetBkImage, kSlotGetTheme, kSlotGetEndOfBodyHTML, kSlotGetStartofPageHTML})
        EXPECT_TRUE(Text(slot).IsEmpty()) << "slot " << slot;
    // Index 3 is past the asset count of 0 and still gives an empty text.
    EXPECT_TRUE(CallSlot<CString>(m_object, kSlotGetAssetFileName, 3).IsEmpty());
}

// Takes the page output before and after the setters and expects the same text, so a setter that
// starts to have an effect on it fails here.
TEST_F(SlotTable, IgnoredSettersChangeNothing) {
    CString html = CallSlot<CString>(m_object, kSlotGetHtml, u"");
    CString css = Text(kSlotGetCSS);
    CallSlot<void, const char16_t*>(m_object, kSlotSetUniqueName, u"menu7");
    CallSlot<void, int>(m_object, kSlotSetID, 7);
    CallSlot<void, const char16_t*>(m_object, kSlotSetRootFolder, u"C:\\root\\");
    CallSlot<void, const char16_t*>(m_object, kSlotSetSharedFolder, u"C:\\shared\\");
    CallSlot<void, const char16_t*>(m_object, kSlotSetStyleSheet, u"x.css");
    CallSlot<void, int, const char16_t*>(m_object, kSlotSetAssetFileName, 0, u"a.png");
    // The argument differs from the first call's empty text on purpose: the HTML must not depend
    // on it either.
    EXPECT_EQ(CallSlot<CString>(m_object, kSlotGetHtml, u"x"), html);
    EXPECT_EQ(Text(kSlotGetCSS), css);
    EXPECT_TRUE(Text(kSlotGetUniqueName).IsEmpty());
}

// A new object has 5 items, so valid indexes run from 0 to 4.
TEST_F(SlotTable, ItemTreeSlots) {
    EXPECT_EQ(Int(kSlotGetURLCount), 5);
    CallSlot<void, int, const char16_t*>(m_object, kSlotSetURL, 4, u"about.html");
    // Index 5 is one past the last item: the call must neither add an item nor disturb another,
    // and reading it back below gives an empty text.
    CallSlot<void, int, const char16_t*>(m_object, kSlotSetURL, 5, u"nowhere.html");
    EXPECT_EQ(CallSlot<CString>(m_object, kSlotGetURL, 4), CString(u"about.html"));
    // Index 0 is valid but its item has no link yet, while 5 and -1 are out of range; the result
    // is the same empty text.
    EXPECT_TRUE(CallSlot<CString>(m_object, kSlotGetURL, 0).IsEmpty());
    EXPECT_TRUE(CallSlot<CString>(m_object, kSlotGetURL, 5).IsEmpty());
    EXPECT_TRUE(CallSlot<CString>(m_object, kSlotGetURL, -1).IsEmpty());
    CString html = CallSlot<CString>(m_object, kSlotGetHtml, u"");
    // Find gives a position, or a negative number when the text is absent, hence the comparison
    // with 0.
    EXPECT_GE(html.Find(u"<a href=\"about.html\">About</a>\r\n"), 0);
}

TEST_F(SlotTable, PageOutputSlots) {
    // The arguments are the edges of a rectangle: 50 - 10 gives the width of 40px expected in the
    // style sheet below.
    CallSlot<void>(m_object, kSlotMove, 10, 10, 50, 60);
    CString css = Text(kSlotGetCSS);
    // Position 0 means that the style sheet starts with this rule.
    EXPECT_EQ(css.Find(u"#$ID$-input\r\n{\r\n"), 0);
    EXPECT_GE(css.Find(u"   width: 40px;\r\n"), 0);
    // Read before any publish folder is set, so the icon has no folder in front of it.
    EXPECT_GE(css.Find(u"url(searchicon.png)"), 0);
    CStringArray folders;
    // An entry maps a file extension to a folder. The folder "Images" comes out in lower case in
    // the url.
    folders.Add(u"png|Images");
    CallSlot<void, const CStringArray&>(m_object, kSlotSetPublishFolders, folders);
    EXPECT_GE(Text(kSlotGetCSS).Find(u"url(images/searchicon.png)"), 0);

    EXPECT_GE(Text(kSlotGetDocumentReadyScript).Find(u"toggle(200, 'linear');"), 0);
    CStringArray files, fonts;
    CallSlot<void, CStringArray&>(m_object, kSlotIncludeResource, files);
    // ASSERT ends the test on a wrong count, so the index below is not used on an empty array.
    ASSERT_EQ(files.GetSize(), 1);
    EXPECT_EQ(files[0], CString(u"jquery-1.12.4.min.js"));
    // The list already holds a font, which shows that the slot appends to the caller's list:
    // Verdana stays first and Arial becomes the second entry.
    fonts.Add(u"Verdana");
    CallSlot<void, CStringArray&>(m_object, kSlotIncludeFonts, fonts);
    ASSERT_EQ(fonts.GetSize(), 2);
    EXPECT_EQ(fonts[1], CString(u"Arial"));

    // The breakpoint 768 has to be loaded before its CSS is asked for with the same number.
    CallSlot<void, int, int>(m_object, kSlotLoadBreakpointData, 768, 0);
    EXPECT_EQ(CallSlot<CString>(m_object, kSlotGetBreakPointCSS, 1, 2, 768, 4),
              CString(u"#$ID$-input, #$ID$-menu\r\n{\r\n   font-size: 13px;\r\n}\r\n"));

    TempFolder folder;
    EXPECT_EQ(CallSlot<int>(m_object, kSlotCopyFiles, folder.Path().GetString(), u""), 1);
}

TEST_F(SlotTable, SerializeStoresAndLoadsThroughTheTable) {
    CallSlot<void, int, const char16_t*>(m_object, kSlotSetURL, 2, u"contact.html");
    CMemFile file;
    {
        // The inner scope ends the storing archive before the file is rewound and read.
        CArchive ar(&file, CArchive::store);
        CallSlot<void, CArchive&>(m_object, kSlotSerialize, ar);
    }
    PluginObject* other = TestLibrary().CreateExtensionObject();
    // Storing leaves the file position at the end, so loading without this would find no bytes.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CallSlot<void, CArchive&>(other, kSlotSerialize, ar);
    EXPECT_EQ(CallSlot<CString>(other, kSlotGetURL, 2), CString(u"contact.html"));
    // TearDown deletes only m_object, so the second object is deleted here.
    TestLibrary().DeleteExtensionObject(other);
}

TEST_F(SlotTable, DamagedRecordRaisesTheArchiveErrorIntoTheHost) {
    // Four bytes of version 102, a two-byte count of 1, then a text that announces 9 characters
    // but holds only one.
    const BYTE bytes[] = {0x66, 0, 0, 0, 0x01, 0x00, 0xFF, 0xFE, 0xFF, 0x09, 'A', 0};
    CMemFile file(bytes, sizeof bytes);
    CArchive ar(&file, CArchive::load);
    try {
        CallSlot<void, CArchive&>(m_object, kSlotSerialize, ar);
        FAIL() << "no error";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        EXPECT_EQ(e.m_offset, 6u); // one item announced, fewer bytes left than an item takes
    }
}

TEST_F(SlotTable, AStoreThatFailsRaisesNothingIntoTheHost) {
    // The host's file refuses the bytes with an exception of the host's own:
    // Serialize lets nothing out and leaves the failure on the archive.
    struct RefusingFile : CMemFile {
        void Write(const void*, UINT) override { throw std::runtime_error("the disk is full"); }
    };
    RefusingFile refusing;
    CArchive ar(&refusing, CArchive::store);
    try {
        CallSlot<void, CArchive&>(m_object, kSlotSerialize, ar);
    } catch (...) {
        // Catches everything, because an exception of any type would break the rule tested here.
        FAIL() << "an exception left the slot";
    }
    // The host's exception is no archive error with a cause of its own, so it is recorded as the
    // generic one.
    EXPECT_EQ(ar.GetStoreFailure(), CArchiveException::genericException);

    // The same call on a file that accepts the bytes shows that the failure mark is not set on
    // success.
    CMemFile file;
    CArchive stored(&file, CArchive::store);
    CallSlot<void, CArchive&>(m_object, kSlotSerialize, stored);
    EXPECT_EQ(stored.GetStoreFailure(), CArchiveException::none);
    // The archive is still open here, so the bytes must have reached the file without waiting for
    // its end.
    EXPECT_GT(file.GetLength(), 0u);
}

TEST_F(SlotTable, DrawAndMinimumSizeRunOnARealDC) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 64, 64);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // The rectangle lies inside the 64 by 64 bitmap.
    RECT rect{0, 0, 40, 40};
    CallSlot<void, HDC, const RECT*>(m_object, kSlotDraw, dc, &rect);
    // Starting from -1 makes the checks fail if the slot leaves either value unwritten.
    int width = -1, height = -1;
    CallSlot<void, int&, int&>(m_object, kSlotGetMinimumSize, width, height);
    EXPECT_GE(width, 0);
    EXPECT_GE(height, 0);
    // The bitmap must leave the DC before it is deleted, because GDI does not delete an object
    // that is still selected.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(SlotTable, PropertiesShowsTheModalSheetUntilItIsCancelled) {
    // Slot 3 runs the sheet on the calling thread; another thread finds it
    // among that thread's windows and cancels it.
    const DWORD uiThread = ::GetCurrentThreadId();
    bool found = false;
    // Started before the slot is called, since that call does not return while the sheet is open.
    std::thread closer([&] {
        // Up to 1000 tries with 10 ms between them give the sheet about 10 seconds to appear.
        for (int tries = 0; tries < 1000 && !found; ++tries, ::Sleep(10)) {
            ::EnumThreadWindows(
                uiThread,
                [](HWND window, LPARAM param) {
                    wchar_t caption[32] = {};
                    ::GetWindowTextW(window, caption, 32);
                    // Other windows of the thread, and the sheet before it is visible, are passed
                    // over; TRUE goes on to the next window.
                    if (!::IsWindowVisible(window) || ::lstrcmpW(caption, L"Corvale") != 0)
                        return TRUE;
                    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                    *reinterpret_cast<bool*>(param) = true;
                    // FALSE ends the enumeration, so the sheet is cancelled once.
                    return FALSE;
                },
                reinterpret_cast<LPARAM>(&found));
        }
    });
    CallSlot<void, HWND>(m_object, kSlotProperties, nullptr);
    // After the join the closer no longer writes found, so it can be read here.
    closer.join();
    EXPECT_TRUE(found);
    // The object still answers after the sheet is gone, and cancelling left its 5 items.
    EXPECT_EQ(Int(kSlotGetURLCount), 5);
}

// Uses no fixture, because the slot itself frees the object and a TearDown would delete it a
// second time.
TEST(SlotZero, DestroysAndFreesTheObject) {
    // Slot 0 with bit 0 set frees the object, as DeleteExtensionObject does.
    for (int i = 0; i < 1000; ++i) {
        PluginObject* object = TestLibrary().CreateExtensionObject();
        ASSERT_NE(object, nullptr);
        CallSlot<void*, unsigned int>(object, kSlotDestroy, 1u);
    }
}

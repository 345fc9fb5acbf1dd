// Damaged and hostile input through the shipped library and driver: the
// nesting bound of stored menus at and past its value, the deepest accepted
// record on a thread with a 1 MB stack, counts the stream cannot hold, and
// corvale-host's report of a damaged project.
#include "ProcessRunner.h"
#include "TestProjects.h"
#include "core/CVelmoraExtension.h"
#include "framework/CArchive.h"
#include "framework/CMemFile.h"
#include "host/PluginLibrary.h"
#include "host/Slots.h"
#include "tests/common/DeepRecord.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <malloc.h>
#include <memory>

namespace {

void LoadBySlot(PluginObject* object, const std::vector<BYTE>& record) {
    CMemFile file(record.data(), record.size());
    CArchive ar(&file, CArchive::load);
    CallSlot<void, CArchive&>(object, kSlotSerialize, ar);
}

std::vector<BYTE> StoreBySlot(PluginObject* object) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    CallSlot<void, CArchive&>(object, kSlotSerialize, ar);
    return file.Bytes();
}

// The archive error a load through the table raises; cause none when the
// load went through.
CArchiveException LoadErrorBySlot(const std::vector<BYTE>& record) {
    PluginObjectPtr object(TestLibrary(), TestLibrary().CreateExtensionObject());
    try {
        LoadBySlot(object.get(), record);
    } catch (const CArchiveException& error) {
        return error;
    }
    return CArchiveException(CArchiveException::none, 0);
}

TEST(DamagedInput, NestingBoundAtAndPastItsValue) {
    const int bound = CArchive::kMaxNesting;
    PluginObjectPtr object(TestLibrary(), TestLibrary().CreateExtensionObject());
    std::vector<BYTE> deepest = DeepRecord(bound);
    LoadBySlot(object.get(), deepest);
    EXPECT_EQ(CallSlot<int>(object.get(), kSlotGetURLCount), bound);
    EXPECT_EQ(StoreBySlot(object.get()), deepest);

    CArchiveException error = LoadErrorBySlot(DeepRecord(bound + 1));
    EXPECT_EQ(error.m_cause, CArchiveException::badData);
    EXPECT_EQ(error.m_offset, ChainItemOffset(bound + 1));
}

TEST(DamagedInput, CountsTheStreamCannotHoldEndItAtOnce) {
    struct Case {
        std::vector<BYTE> bytes;
        ULONGLONG offset;
    };
    const Case cases[] = {
        // 0x7FFFFFFF items announced in a 10-byte stream.
        {{0x66, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, 10},
        // 2^62 items.
        {{0x66, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0x40}, 18},
        // One item whose text claims 0xFFFFFFF0 characters.
        {{0x66, 0,    0,    0,    1,    0,    0xFF, 0xFE, 0xFF, 0xFF,
          0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 0,    0,    0,    0},
         16},
    };
    for (const Case& c : cases) {
        CArchiveException error = LoadErrorBySlot(c.bytes);
        EXPECT_EQ(error.m_cause, CArchiveException::endOfFile);
        EXPECT_EQ(error.m_offset, c.offset);
    }
}

// Runs the work on a new thread that reserves exactly 1 MB of stack, the
// size of a default Windows thread, and measures the deepest stack byte the
// work wrote: the stack is first painted with a pattern (through alloca, which
// touches its pages in order), and afterwards the lowest changed byte is found.
class OneMegabyteStack {
public:
    static constexpr size_t kReserve = 1 << 20;
    static constexpr size_t kPainted = 768 * 1024;

    explicit OneMegabyteStack(std::function<void()> work) : m_work(std::move(work)) {}

    // False when the thread could not be started.
    bool Run() {
        HANDLE thread = ::CreateThread(nullptr, kReserve, Main, this,
                                       STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
        if (!thread)
            return false;
        ::WaitForSingleObject(thread, INFINITE);
        ::CloseHandle(thread);
        return true;
    }
    // Bytes of stack the work used below the thread's first frame.
    size_t Used() const { return m_used; }

private:
    static constexpr BYTE kPattern = 0xA5;

    // Returns the lowest painted address as a number: the compiler may not
    // hand out the address of memory that dies with the call.
    static __attribute__((noinline)) std::uintptr_t Paint() {
        volatile BYTE* p = static_cast<volatile BYTE*>(alloca(kPainted));
        for (size_t i = kPainted; i-- > 0;)
            p[i] = kPattern;
        return reinterpret_cast<std::uintptr_t>(p);
    }

    static DWORD WINAPI Main(void* self) {
        auto* me = static_cast<OneMegabyteStack*>(self);
        BYTE top;
        const std::uintptr_t low = Paint();
        me->m_work();
        const volatile BYTE* p = reinterpret_cast<const volatile BYTE*>(low);
        while (p < &top && *p == kPattern)
            ++p;
        me->m_used = static_cast<size_t>(&top - p);
        return 0;
    }

    std::function<void()> m_work;
    size_t m_used = 0;
};

TEST(DamagedInput, DeepestRecordOnAOneMegabyteStack) {
    const int bound = CArchive::kMaxNesting;
    const std::vector<BYTE> deepest = DeepRecord(bound);
    const std::vector<BYTE> tooDeep = DeepRecord(bound + 1);
    int loadedCount = 0, copiedDepth = 0;
    bool stored = false, refused = false;
    OneMegabyteStack stack([&] {
        // Through the library's table, as the host calls it: load, walk,
        // store, delete.
        PluginObject* object = TestLibrary().CreateExtensionObject();
        LoadBySlot(object, deepest);
        loadedCount = CallSlot<int>(object, kSlotGetURLCount);
        stored = StoreBySlot(object) == deepest;
        TestLibrary().DeleteExtensionObject(object);
        refused = LoadErrorBySlot(tooDeep).m_cause == CArchiveException::badData;

        // Copying and destroying the tree (the properties sheet works on a
        // deep copy of the items).
        CVelmoraExtension* local = new CVelmoraExtension;
        CMemFile file(deepest.data(), deepest.size());
        CArchive ar(&file, CArchive::load);
        local->Serialize(ar);
        {
            CMenuItemArray copy(local->m_items);
            for (const CMenuItemArray* level = &copy; level->GetSize() == 1;
                 level = &(*level)[0].m_children)
                ++copiedDepth;
        }
        local->DestroyObject(1);
    });
    ASSERT_TRUE(stack.Run());
    EXPECT_EQ(loadedCount, bound);
    EXPECT_TRUE(stored);
    EXPECT_TRUE(refused);
    EXPECT_EQ(copiedDepth, bound);
    // Half the stack at most: the host calls Serialize from its own frames.
    EXPECT_LT(stack.Used(), OneMegabyteStack::kReserve / 2);
    std::printf("stack used by the deepest accepted record (%d levels): %zu bytes\n", bound,
                stack.Used());
    RecordProperty("stack_bytes", static_cast<int>(stack.Used()));
}

TEST(DamagedInput, DeepSiteStructureOnAOneMegabyteStack) {
    // Parsing and destroying do not recurse: 200,000 nested elements.
    std::u16string text;
    for (int i = 0; i < 200000; ++i)
        text += u"<folder name=\"f\">";
    int depth = 0;
    OneMegabyteStack stack([&] {
        PluginObjectPtr object(TestLibrary(), TestLibrary().CreateExtensionObject());
        CallSlot<void, const char16_t*>(object.get(), kSlotSetSiteStructure, text.c_str());
        CXmlDocument* local = new CXmlDocument;
        local->Parse(text.c_str());
        for (CXmlNode* n = &local->m_root; n; n = local->GetFirstChild(n))
            ++depth;
        delete local;
        CallSlot<void, const char16_t*>(object.get(), kSlotSetSiteStructure, u"");
    });
    ASSERT_TRUE(stack.Run());
    EXPECT_EQ(depth, 200000);
    EXPECT_LT(stack.Used(), OneMegabyteStack::kReserve / 2);
}

TEST(DamagedInput, HostReportsTheOffsetAndTheCauseAndKeepsTheFile) {
    TempFolder folder;
    const RECT rect{0, 0, 40, 40};
    CString deep = folder.File(u"deep.cvlh");
    const std::vector<BYTE> deepBytes =
        ProjectFileBytes(rect, DeepRecord(CArchive::kMaxNesting + 1));
    WriteFileBytes(deep, deepBytes);
    CString huge = folder.File(u"huge.cvlh");
    const std::vector<BYTE> hugeBytes =
        ProjectFileBytes(rect, {0x66, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0});
    WriteFileBytes(huge, hugeBytes);

    char deepAt[32];
    std::snprintf(deepAt, sizeof deepAt, "%zu",
                  ProjectFileBytes(rect, {}).size() + ChainItemOffset(CArchive::kMaxNesting + 1));
    struct Case {
        std::vector<CString> args;
        CString file;
        std::string why;
    };
    const Case cases[] = {
        {{u"urls", deep}, deep, std::string("damaged project: bad data at byte ") + deepAt},
        {{u"set-url", deep, u"0", u"x.html"},
         deep,
         std::string("damaged project: bad data at byte ") + deepAt},
        {{u"preview", deep, folder.File(u"deep.png")},
         deep,
         std::string("damaged project: bad data at byte ") + deepAt},
        {{u"set-url", huge, u"0", u"x.html"}, huge, "damaged project: ends early at byte 34"},
        {{u"preview", huge, folder.File(u"huge.png")},
         huge,
         "damaged project: ends early at byte 34"},
    };
    for (const Case& c : cases) {
        ProcessResult r = RunHost(c.args);
        EXPECT_EQ(r.exitCode, 1u);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "corvale-host: " + c.file.ToUtf8() + ": " + c.why + "\n");
    }
    EXPECT_EQ(ReadFileBytes(deep), deepBytes);
    EXPECT_EQ(ReadFileBytes(huge), hugeBytes);
    EXPECT_TRUE(ReadFileBytes(folder.File(u"deep.png")).empty());
    EXPECT_TRUE(ReadFileBytes(folder.File(u"deep.cvlh.tmp")).empty());

    // The deepest accepted project loads and lists every item.
    CString deepest = folder.File(u"deepest.cvlh");
    WriteFileBytes(deepest, ProjectFileBytes(rect, DeepRecord(CArchive::kMaxNesting)));
    ProcessResult r = RunHost({u"urls", deepest});
    EXPECT_EQ(r.exitCode, 0u) << r.err;
    std::string expected;
    for (int i = 0; i < CArchive::kMaxNesting; ++i)
        expected += std::to_string(i) + " \n";
    EXPECT_EQ(r.out, expected);
}
} // namespace

// Damaged and hostile stored records: the nesting bound, counts and lengths
// the stream cannot hold, and records cut or altered at every byte.
#include "core/CVelmoraExtension.h"
#include "framework/CArchive.h"
#include "framework/CMemFile.h"
#include "tests/common/DeepRecord.h"
#include "tests/common/Hex.h"
#include "tests/common/OwnedExtension.h"

#include <gtest/gtest.h>

#include <memory>
#include <pthread.h>

namespace {
Extension NewObject() {
    return Extension(new CVelmoraExtension);
}

void Load(CVelmoraExtension& e, const std::vector<std::uint8_t>& bytes) {
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    e.Serialize(ar);
}

// Loads the bytes and returns the archive error raised (cause none when the
// load went through).
CArchiveException LoadError(const std::vector<std::uint8_t>& bytes) {
    Extension e = NewObject();
    try {
        Load(*e, bytes);
    } catch (const CArchiveException& error) {
        return error;
    }
    return CArchiveException(CArchiveException::none, 0);
}

int ChainDepth(const CMenuItemArray& items) {
    int depth = 0;
    for (const CMenuItemArray* level = &items; level->GetSize() == 1;
         level = &(*level)[0].m_children)
        ++depth;
    return depth;
}

TEST(DepthBound, DeepestAcceptedRecordLoadsAndStoresBack) {
    const int depth = CArchive::kMaxNesting;
    std::vector<std::uint8_t> record = DeepRecord(depth);
    Extension e = NewObject();
    Load(*e, record);
    EXPECT_EQ(ChainDepth(e->m_items), depth);
    EXPECT_EQ(e->GetURLCount(), depth);
    EXPECT_EQ(e->m_style.m_fontName, CString(u"Arial")) << "the settings after the list are read";
    EXPECT_EQ(StoredRecord(*e), record);
}

TEST(DepthBound, OneLevelPastTheBoundIsBadData) {
    const int depth = CArchive::kMaxNesting + 1;
    CArchiveException error = LoadError(DeepRecord(depth));
    EXPECT_EQ(error.m_cause, CArchiveException::badData);
    // Raised where the first item past the bound starts, before reading it.
    EXPECT_EQ(error.m_offset, ChainItemOffset(depth));

    // Far deeper records stop at the same place.
    error = LoadError(DeepRecord(100000));
    EXPECT_EQ(error.m_cause, CArchiveException::badData);
    EXPECT_EQ(error.m_offset, ChainItemOffset(depth));
}

TEST(DepthBound, StoringATreePastTheBoundFailsOnTheArchiveWithoutRaising) {
    // Nothing is written that could not be read back, and the host, which
    // saves while Serialize runs, gets the failure on its archive instead of
    // an exception.
    Extension e = NewObject();
    e->m_items.RemoveAll();
    CMenuItemArray* level = &e->m_items;
    for (int i = 0; i <= CArchive::kMaxNesting; ++i)
        level = &level->AddNew().m_children;
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    EXPECT_NO_THROW(e->Serialize(ar));
    EXPECT_EQ(ar.GetStoreFailure(), CArchiveException::badData);

    // One level less stores, and the archive reports nothing.
    e->m_items[0] = CMenuItem(e->m_items[0].m_children[0]);
    CMemFile fits;
    CArchive again(&fits, CArchive::store);
    e->Serialize(again);
    EXPECT_EQ(again.GetStoreFailure(), CArchiveException::none);
    EXPECT_EQ(fits.Bytes(), DeepRecord(CArchive::kMaxNesting));
}

TEST(DepthBound, ALoadAfterAFailedOneStartsAtTheTop) {
    // The level count belongs to the archive; a fresh archive starts at zero,
    // and a failed load leaves the object usable.
    Extension e = NewObject();
    EXPECT_THROW(Load(*e, DeepRecord(CArchive::kMaxNesting + 1)), CArchiveException);
    Load(*e, DeepRecord(CArchive::kMaxNesting));
    EXPECT_EQ(ChainDepth(e->m_items), CArchive::kMaxNesting);
}

struct ShortStream {
    const char* what;
    const char* hex;
    CArchiveException::Cause cause;
    ULONGLONG offset;
};

// A count or length that the bytes left cannot hold is refused where it was
// read, before anything is allocated for it.
const ShortStream kShortStreams[] = {
    {"item count, word", "66 00 00 00 FE FF", CArchiveException::endOfFile, 6},
    {"item count, dword", "66 00 00 00 FF FF FF FF FF 7F", CArchiveException::endOfFile, 10},
    {"item count, qword", "66 00 00 00 FF FF FF FF FF FF FF FF FF FF FF FF FF 7F",
     CArchiveException::endOfFile, 18},
    {"item count just past the bytes", "66 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00",
     CArchiveException::endOfFile, 6},
    {"text length, dword", "66 00 00 00 01 00 FF FE FF FF FF FF F0 FF FF FF 00 00 00 00",
     CArchiveException::endOfFile, 16},
    {"text length, qword",
     "66 00 00 00 01 00 FF FE FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 3F 00 00",
     CArchiveException::endOfFile, 24},
    {"ANSI text length, word", "66 00 00 00 01 00 FF FD FF 00 00 00 00 00 00 00 00",
     CArchiveException::endOfFile, 9},
    {"nested item count", "66 00 00 00 01 00 00 00 00 00 00 01 00 00 00 FF FF FF FF 00 00",
     CArchiveException::endOfFile, 21},
    {"empty stream", "", CArchiveException::endOfFile, 0},
    {"version only", "66 00 00 00", CArchiveException::endOfFile, 4},
};

TEST(DamagedRecord, CountsAndLengthsBeyondTheStreamEndIt) {
    for (const ShortStream& c : kShortStreams) {
        CArchiveException error = LoadError(FromHex(c.hex));
        EXPECT_EQ(error.m_cause, c.cause) << c.what;
        EXPECT_EQ(error.m_offset, c.offset) << c.what;
    }
}

TEST(DamagedRecord, BreakpointMapCountBeyondTheStream) {
    Extension e = NewObject();
    std::vector<std::uint8_t> record = StoredRecord(*e);
    // The map count sits after the drop shadow flag: 4 bytes for the close
    // flag, 16 for the one pair, 2 for the count from the end.
    size_t countAt = record.size() - 4 - 16 - 2;
    ASSERT_EQ(record[countAt], 1);
    record[countAt] = 0xFF;
    record[countAt + 1] = 0xFF;
    record.insert(record.begin() + static_cast<long>(countAt) + 2, {0xFF, 0xFF, 0xFF, 0x0F});
    CArchiveException error = LoadError(record);
    EXPECT_EQ(error.m_cause, CArchiveException::endOfFile);
    EXPECT_EQ(error.m_offset, countAt + 6);
}

// A record with nested items, texts of both widths and a longer map.
std::vector<std::uint8_t> RichRecord() {
    Extension e = NewObject();
    e->m_items[1].m_children.AddNew().m_text = u"Nested \u00E9";
    e->m_items[1].m_children[0].m_children.AddNew().m_url = u"file://C:\\a.pdf";
    e->m_items[1].m_children.AddNew().m_icon = u"home";
    e->m_style.m_placeholder = CString(u'x', 300); // a word-sized length
    e->m_breakpointData.SetAt(u"2", u"14");
    return StoredRecord(*e);
}

TEST(DamagedRecord, EveryCutEndsEarly) {
    std::vector<std::uint8_t> record = RichRecord();
    for (size_t size = 0; size < record.size(); ++size) {
        std::vector<std::uint8_t> cut(record.begin(), record.begin() + static_cast<long>(size));
        CArchiveException error = LoadError(cut);
        ASSERT_EQ(error.m_cause, CArchiveException::endOfFile) << "cut at " << size;
        ASSERT_LE(error.m_offset, size) << "cut at " << size;
    }
    EXPECT_EQ(LoadError(record).m_cause, CArchiveException::none);
}

TEST(DamagedRecord, EveryAlteredByteLoadsOrRaisesTheArchiveError) {
    // Each byte set to values that make counts and lengths huge, zero or
    // markers; the load either goes through or raises the archive's error, and
    // what it loaded stores again and reloads to the same bytes.
    std::vector<std::uint8_t> record = RichRecord();
    for (size_t i = 0; i < record.size(); ++i) {
        for (std::uint8_t v : {0x00, 0x01, 0x7F, 0xFE, 0xFF}) {
            std::vector<std::uint8_t> altered = record;
            altered[i] = v;
            Extension e = NewObject();
            try {
                Load(*e, altered);
            } catch (const CArchiveException&) {
                continue;
            }
            std::vector<std::uint8_t> again = StoredRecord(*e);
            Extension f = NewObject();
            Load(*f, again);
            ASSERT_EQ(StoredRecord(*f), again) << "byte " << i << " = " << int(v);
        }
    }
}

TEST(DamagedRecord, LongListsLoadInOnePass) {
    // 200,000 top-level items with empty texts: the list is read straight
    // into place and the settings after it are found.
    const int count = 200000;
    std::vector<std::uint8_t> record = {102, 0, 0, 0, 0xFF, 0xFF};
    for (int i = 0; i < 4; ++i)
        record.push_back(static_cast<std::uint8_t>(count >> (8 * i)));
    for (int i = 0; i < count; ++i)
        record.insert(record.end(), {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0});
    std::vector<std::uint8_t> settings = DeepRecord(0);
    record.insert(record.end(), settings.begin() + kChainHeadBytes, settings.end());
    Extension e = NewObject();
    Load(*e, record);
    EXPECT_EQ(e->m_items.GetSize(), count);
    EXPECT_EQ(e->m_items.GetCapacity(), count);
    EXPECT_EQ(e->m_style.m_fontName, CString(u"Arial"));
}

// Runs the function on a thread whose whole stack is the given size.
template <class F> void OnStackOf(size_t bytes, F f) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, bytes), 0);
    pthread_t thread;
    auto run = [](void* arg) -> void* {
        (*static_cast<F*>(arg))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, &f), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

TEST(DepthBound, DeepestTreeLoadsAndCopiesOnAFourMegabyteStack) {
    // This build carries the sanitizers' larger frames; the 1 MB stack of a
    // Windows thread is checked in the Windows build.
    std::vector<std::uint8_t> record = DeepRecord(CArchive::kMaxNesting);
    int loaded = 0, copied = 0;
    OnStackOf(4u << 20, [&] {
        Extension e = NewObject();
        Load(*e, record);
        loaded = ChainDepth(e->m_items);
        CMenuItemArray copy(e->m_items);
        copied = ChainDepth(copy);
    });
    EXPECT_EQ(loaded, CArchive::kMaxNesting);
    EXPECT_EQ(copied, CArchive::kMaxNesting);
}
} // namespace

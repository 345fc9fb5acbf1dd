// The archive's buffer: a buffered file (CMemFile) and a file the archive may
// not read ahead of (no seeking) give the same bytes, the same values, the
// same errors at the same offsets, and leave the file where the values end.
#include "core/CVelmoraExtension.h"
#include "framework/CArchive.h"
#include "framework/CMemFile.h"
#include "tests/common/OwnedExtension.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {
// A memory file that cannot seek: the archive reads and writes it exactly as
// it is asked, value by value.
class UnbufferedFile : public CFile {
public:
    explicit UnbufferedFile(std::vector<BYTE> bytes = {}) : m_file(std::move(bytes)) {}
    UINT Read(void* buffer, UINT count) override { return m_file.Read(buffer, count); }
    void Write(const void* buffer, UINT count) override { m_file.Write(buffer, count); }
    ULONGLONG GetPosition() const override { return m_file.GetPosition(); }
    ULONGLONG GetLength() const override { return m_file.GetLength(); }
    const std::vector<BYTE>& Bytes() const { return m_file.Bytes(); }

private:
    CMemFile m_file;
};

// A count the bytes after it can hold: the long form early on, none last.
ULONGLONG CountOfRound(int round) {
    return round < 20 ? 0x10000u + static_cast<ULONGLONG>(round)
                      : 39u - static_cast<ULONGLONG>(round);
}

// Values of every kind, with texts on both sides of the buffer's size, so
// that fixed-size values and text bodies straddle its boundaries.
void WriteMixture(CArchive& ar) {
    for (int round = 0; round < 40; ++round) {
        ar << static_cast<BYTE>(round) << static_cast<WORD>(0xBEEF + round)
           << static_cast<std::int32_t>(-round) << static_cast<std::uint64_t>(round) << 37;
        ar << CString(u'x', round * 97 % 5000) << CString(u"\u00E9\u4E2D");
        ar.WriteCount(CountOfRound(round));
    }
}

void ReadMixture(CArchive& ar) {
    for (int round = 0; round < 40; ++round) {
        BYTE b;
        WORD w;
        std::int32_t i, k;
        std::uint64_t q;
        CString longText, shortText;
        ar >> b >> w >> i >> q >> k >> longText >> shortText;
        ASSERT_EQ(b, round);
        ASSERT_EQ(w, 0xBEEF + round);
        ASSERT_EQ(i, -round);
        ASSERT_EQ(q, static_cast<std::uint64_t>(round));
        ASSERT_EQ(k, 37);
        ASSERT_EQ(longText, CString(u'x', round * 97 % 5000)) << round;
        ASSERT_EQ(shortText, CString(u"\u00E9\u4E2D"));
        ASSERT_EQ(ar.ReadCount(), CountOfRound(round));
    }
}

std::vector<BYTE> Buffered(const std::function<void(CArchive&)>& write) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
    }
    return file.Detach();
}

std::vector<BYTE> Unbuffered(const std::function<void(CArchive&)>& write) {
    UnbufferedFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
    }
    return file.Bytes();
}

// The cause and offset of the error reading the bytes raises, and where the
// file stands after the archive is gone.
struct Outcome {
    CArchiveException::Cause cause = CArchiveException::none;
    ULONGLONG offset = 0;
    ULONGLONG fileAfter = 0;
};

template <class File> Outcome LoadRecord(File& file) {
    Outcome o;
    Extension e(new CVelmoraExtension);
    {
        CArchive ar(&file, CArchive::load);
        try {
            e->Serialize(ar);
        } catch (const CArchiveException& error) {
            o.cause = error.m_cause;
            o.offset = error.m_offset;
        }
    }
    o.fileAfter = file.GetPosition();
    return o;
}
} // namespace

TEST(ArchiveBuffer, BufferedAndUnbufferedFilesGetTheSameBytes) {
    std::vector<BYTE> bytes = Buffered(WriteMixture);
    EXPECT_EQ(bytes, Unbuffered(WriteMixture));
    EXPECT_GT(bytes.size(), 20 * CArchive::kBufferSize);
}

TEST(ArchiveBuffer, BothReadTheValuesBack) {
    std::vector<BYTE> bytes = Buffered(WriteMixture);
    {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        ReadMixture(ar);
        EXPECT_EQ(ar.BytesLeft(), 0u);
    }
    UnbufferedFile file(bytes);
    CArchive ar(&file, CArchive::load);
    ReadMixture(ar);
    EXPECT_EQ(ar.BytesLeft(), 0u);
}

TEST(ArchiveBuffer, FlushLeavesTheFileWhereTheValuesEnd) {
    // Writes reach the file on Flush; reading gives back what was read ahead.
    CMemFile file;
    CArchive store(&file, CArchive::store);
    store << std::int32_t(7) << CString(u"abc");
    EXPECT_EQ(store.GetPosition(), 14u);
    EXPECT_EQ(file.GetLength(), 0u) << "still in the buffer";
    store.Flush();
    EXPECT_EQ(file.GetLength(), 14u);
    store << std::int32_t(8);
    store.Close();
    EXPECT_EQ(file.GetLength(), 18u);

    file.SeekToBegin();
    CArchive load(&file, CArchive::load);
    std::int32_t v;
    load >> v;
    EXPECT_EQ(load.GetPosition(), 4u);
    EXPECT_EQ(load.BytesLeft(), 14u);
    load.Flush();
    EXPECT_EQ(file.GetPosition(), 4u);
    CString text;
    load >> text >> v;
    EXPECT_EQ(text, CString(u"abc"));
    EXPECT_EQ(v, 8);
}

TEST(ArchiveBuffer, EveryCutRecordFailsAlikeInBoth) {
    // The same cause at the same offset whether the archive reads ahead or
    // not; a record that loads leaves either file right after it, also with
    // bytes following.
    Extension a(new CVelmoraExtension);
    a->m_items[1].m_children.AddNew().m_text = CString(u'n', 3000);
    a->m_style.m_placeholder = CString(u'p', 2100);
    std::vector<BYTE> record = StoredRecord(*a);
    for (size_t n = 0; n <= record.size(); n += (n < 64 || record.size() - n < 64) ? 1 : 29) {
        std::vector<BYTE> cut(record.begin(), record.begin() + static_cast<long>(n));
        cut.insert(cut.end(), {0x5A, 0x5A}); // what follows is not read
        CMemFile buffered(cut);
        UnbufferedFile plain(cut);
        Outcome b = LoadRecord(buffered), u = LoadRecord(plain);
        ASSERT_EQ(b.cause, u.cause) << n;
        ASSERT_EQ(b.offset, u.offset) << n;
        ASSERT_EQ(b.fileAfter, u.fileAfter) << n;
        if (n == record.size()) {
            EXPECT_EQ(b.cause, CArchiveException::none);
            EXPECT_EQ(b.fileAfter, record.size());
        }
    }
}

TEST(ArchiveBuffer, BorrowedBytesAreReadInPlace) {
    std::vector<BYTE> bytes = Buffered(WriteMixture);
    CMemFile file(CMemFile::borrow, bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    ReadMixture(ar);
    // Writing to a borrowed file copies first: the caller's bytes stay.
    CMemFile other(CMemFile::borrow, bytes.data(), 4);
    other.Seek(2);
    other.Write("\x01\x02\x03", 3);
    EXPECT_EQ(other.Bytes(), (std::vector<BYTE>{bytes[0], bytes[1], 1, 2, 3}));
    EXPECT_EQ(bytes, Buffered(WriteMixture));
}

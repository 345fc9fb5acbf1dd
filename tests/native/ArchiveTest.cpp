// The archive's byte format, value by value, and its behaviour on short or
// damaged streams.
#include "framework/CArchive.h"
#include "framework/CMemFile.h"
#include "tests/common/Hex.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// Runs the callback on a storing archive over an empty memory file and returns the bytes that
// reached the file.
std::vector<std::uint8_t> Store(const std::function<void(CArchive&)>& write) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    write(ar);
    // The archive is still alive when the bytes are taken, so its destructor would run too late to
    // write them out.
    ar.Close(); // the buffer reaches the file
    return file.Bytes();
}

// Turns the archive's exception into its cause so that tests can compare it. A result of none
// means the callback finished; an exception of another type is not caught and fails the test.
CArchiveException::Cause LoadFails(const std::string& hex,
                                   const std::function<void(CArchive&)>& read) {
    CMemFile file(FromHex(hex));
    CArchive ar(&file, CArchive::load);
    try {
        read(ar);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

// Also checks that the text used up the whole input, so a length read too small fails here even if
// the characters match.
CString LoadText(const std::vector<std::uint8_t>& bytes) {
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    CString text;
    ar >> text;
    EXPECT_EQ(ar.BytesLeft(), 0u);
    return text;
}
} // namespace

TEST(Archive, IntegersAreLittleEndian) {
    EXPECT_EQ(ToHex(Store([](CArchive& ar) { ar << std::int32_t(102); })), "66 00 00 00");
    // -2 is 0xFFFFFFFE in two's complement, so the byte that differs, FE, comes first.
    EXPECT_EQ(ToHex(Store([](CArchive& ar) { ar << std::int32_t(-2); })), "FE FF FF FF");
    EXPECT_EQ(ToHex(Store([](CArchive& ar) { ar << std::uint32_t(0x0050AF4C); })), "4C AF 50 00");
}

TEST(Archive, CountFormsAtTheirBoundaries) {
    struct Case {
        std::uint64_t count;
        const char* hex;
    };
    // A count up to 0xFFFE takes two bytes. FF FF announces a four-byte form, so 0xFFFF itself
    // must use it: FF FF, then FF FF 00 00. In the same way four FF bytes announce the eight-byte
    // form, which 0xFFFFFFFF needs.
    const Case cases[] = {
        {0, "00 00"},
        {0xFFFE, "FE FF"},
        {0xFFFF, "FF FF FF FF 00 00"},
        {0x12345678, "FF FF 78 56 34 12"},
        {0xFFFFFFFEull, "FF FF FE FF FF FF"},
        {0xFFFFFFFFull, "FF FF FF FF FF FF FF FF FF FF 00 00 00 00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToHex(Store([&](CArchive& ar) { ar.WriteCount(c.count); })), c.hex) << c.count;
        // Reading back: accept any count the element size allows (0 bytes each is
        // not possible, so give the reader a stream with room).
        std::vector<std::uint8_t> bytes = FromHex(c.hex);
        // Only small counts are read back, with one spare byte per element behind them; the
        // largest would need about 4 GiB of padding.
        if (c.count < 1000) {
            bytes.resize(bytes.size() + c.count);
            CMemFile file(bytes);
            CArchive ar(&file, CArchive::load);
            EXPECT_EQ(ar.ReadCount(), c.count);
        }
    }
}

TEST(Archive, TextFormsAtTheirBoundaries) {
    // FF FE FF marks two-byte characters, 04 is the length in characters, not bytes, and eight
    // bytes of text follow.
    EXPECT_EQ(ToHex(Store([](CArchive& ar) { ar << CString(u"2010"); })),
              "FF FE FF 04 32 00 30 00 31 00 30 00");
    EXPECT_EQ(ToHex(Store([](CArchive& ar) { ar << CString(); })), "FF FE FF 00");

    struct Case {
        int length;
        const char* prefix;
    };
    // One length byte serves up to 0xFE; FF there leads to a word. The word serves up to 0xFFFD,
    // so 0xFFFE already moves on to the dword, one step earlier than a plain count does.
    const Case cases[] = {
        {0xFE, "FF FE FF FE"},
        {0xFF, "FF FE FF FF FF 00"},
        {0xFFFD, "FF FE FF FF FD FF"},
        {0xFFFE, "FF FE FF FF FF FF FE FF 00 00"},
        {0x10000, "FF FE FF FF FF FF 00 00 01 00"},
    };
    for (const Case& c : cases) {
        CString text(u'\u00E9', c.length);
        std::vector<std::uint8_t> bytes = Store([&](CArchive& ar) { ar << text; });
        std::vector<std::uint8_t> prefix = FromHex(c.prefix);
        ASSERT_EQ(bytes.size(), prefix.size() + 2 * static_cast<size_t>(c.length));
        EXPECT_TRUE(std::equal(prefix.begin(), prefix.end(), bytes.begin())) << c.length;
        // The first character starts right after the prefix and takes two bytes, low byte first,
        // although U+00E9 would fit in one.
        EXPECT_EQ(bytes[prefix.size()], 0xE9);
        EXPECT_EQ(bytes[prefix.size() + 1], 0x00);
        EXPECT_EQ(LoadText(bytes), text) << c.length;
    }
}

TEST(Archive, ReadsTextsOfAnAnsiBuild) {
    // No marker: the length counts single-byte characters (code page 1252).
    EXPECT_EQ(LoadText(FromHex("03 41 80 E9")), CString(u"A\u20AC\u00E9"));
    EXPECT_EQ(LoadText(FromHex("00")), CString());
    // A first byte of FF can begin the marker or a word-sized length. Here 02 00 follows instead
    // of FE FF, so it is a length of 2.
    EXPECT_EQ(LoadText(FromHex("FF 02 00 41 42")), CString(u"AB"));
}

TEST(Archive, NonBmpAndSurrogatesRoundTrip) {
    // The emoji takes two units, so the text has five. A reader that insisted on valid UTF-16
    // would change the last one.
    CString text(u"x\U0001F600y\xD800"); // a lone surrogate is kept as it is
    std::vector<std::uint8_t> bytes = Store([&](CArchive& ar) { ar << text; });
    EXPECT_EQ(LoadText(bytes), text);
}

TEST(Archive, ShortStreamsEndEarly) {
    auto readInt = [](CArchive& ar) {
        std::int32_t v;
        ar >> v;
    };
    auto readText = [](CArchive& ar) {
        CString s;
        ar >> s;
    };
    auto readCount = [](CArchive& ar) { ar.ReadCount(); };
    EXPECT_EQ(LoadFails("", readInt), CArchiveException::endOfFile);
    EXPECT_EQ(LoadFails("01 02 03", readInt), CArchiveException::endOfFile);
    // Two characters need four bytes and only two are left.
    EXPECT_EQ(LoadFails("FF FE FF 02 41 00", readText), CArchiveException::endOfFile);
    // FF asks for a word after it, but a single byte remains.
    EXPECT_EQ(LoadFails("FF FE", readText), CArchiveException::endOfFile);
    // The FF FF marker asks for four more bytes and one is there.
    EXPECT_EQ(LoadFails("FF FF 00", readCount), CArchiveException::endOfFile);
}

TEST(Archive, LengthsBeyondTheStreamFailBeforeAllocating) {
    // A 4 GiB text or a 2^60 count in a few bytes: rejected at once.
    auto readText = [](CArchive& ar) {
        CString s;
        ar >> s;
    };
    EXPECT_EQ(LoadFails("FF FE FF FF FF FF FE FF FF FF 41 00", readText),
              CArchiveException::endOfFile);
    // The length climbs through every form, byte, word, dword and qword, to reach 2^60.
    EXPECT_EQ(LoadFails("FF FE FF FF FF FF FF FF FF FF 00 00 00 00 00 00 00 10", readText),
              CArchiveException::endOfFile);
    // The argument is the least number of bytes one element takes. 11 times 2^60 is beyond the
    // signed 64-bit range, so the bound must hold for such products too.
    auto readCount = [](CArchive& ar) { ar.ReadCount(11); };
    EXPECT_EQ(LoadFails("FF FF FF FF FF FF 00 00 00 00 00 00 00 10", readCount),
              CArchiveException::endOfFile);
    // 3 elements of at least 11 bytes do not fit in the 32 bytes left; 2 do.
    std::string zeros;
    for (int i = 0; i < 32; ++i)
        zeros += " 00";
    EXPECT_EQ(LoadFails("03 00" + zeros, readCount), CArchiveException::endOfFile);
    EXPECT_EQ(LoadFails("02 00" + zeros, readCount), CArchiveException::none);
}

TEST(Archive, ErrorsCarryTheOffset) {
    CMemFile file(FromHex("66 00 00 00 FF FE FF 05 41 00"));
    CArchive ar(&file, CArchive::load);
    std::int32_t v;
    ar >> v;
    CString s;
    try {
        ar >> s;
        // FAIL returns from the test and does not throw, so the handler below cannot swallow it.
        FAIL() << "no error";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        // The offset counts from the start of the file: 4 bytes of integer, 3 of marker and 1 of
        // length. The five characters need ten bytes and two remain.
        EXPECT_EQ(e.m_offset, 8u); // after the marker and the length byte
        EXPECT_STREQ(e.what(), "ends early");
    }
}

TEST(Archive, DirectionIsChecked) {
    CMemFile file;
    CArchive store(&file, CArchive::store);
    std::int32_t v;
    // Any cause is accepted here; what matters is that the wrong direction raises the archive's
    // own exception.
    EXPECT_THROW(store >> v, CArchiveException);
    CArchive load(&file, CArchive::load);
    EXPECT_THROW(load << std::int32_t(1), CArchiveException);
}

/*
 * Moves values, texts and counts between a caller and a CFile through one buffer that serves
 * either direction. While storing, the bytes from m_buffer to m_cur wait for WritePending; while
 * loading, those from m_cur to m_readEnd are unread and Fill adds more. Texts and counts build on
 * the inline integer operators, which fall back on Write or Read, where the wrong direction is
 * caught. Fail takes its offset from GetPosition, so the pointers have to be right before it is
 * called.
 */
#include "CArchive.h"

#include <cstring>

namespace {
// Windows-1252 for the bytes 0x80..0x9F of texts stored by an ANSI build;
// the other bytes map to the same code point.
const char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// UTF-16 code units to and from their little-endian bytes; a plain copy
// where the machine's order is that already.
// Most texts of a record are a few characters long: those are copied by a
// loop the compiler writes inline, rather than by a call.
constexpr size_t kShortText = 24;

// Up to 24 units are copied one by one, 25 or more in a single call; memcpy serves both because
// out may be an odd address.
void EncodeUnits(const char16_t* in, size_t count, BYTE* out) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if (count > kShortText) {
        std::memcpy(out, in, 2 * count);
        return;
    }
    for (size_t i = 0; i < count; ++i)
        std::memcpy(out + 2 * i, in + i, 2);
#else
    for (size_t i = 0; i < count; ++i) {
        out[2 * i] = static_cast<BYTE>(in[i]);
        out[2 * i + 1] = static_cast<BYTE>(in[i] >> 8);
    }
#endif
}

void DecodeUnits(const BYTE* in, size_t count, char16_t* out) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if (count > kShortText) {
        std::memcpy(out, in, 2 * count);
        return;
    }
    for (size_t i = 0; i < count; ++i)
        std::memcpy(out + i, in + 2 * i, 2);
#else
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<char16_t>(in[2 * i] | (in[2 * i + 1] << 8));
#endif
}
} // namespace

// With m_writeLimit at m_buffer, as when loading or on a file that cannot seek, inline stores end
// up in Write, which raises readOnly or passes the bytes on. Its initializer reads m_loading and
// m_buffered, so those must stay declared before it.
CArchive::CArchive(CFile* file, UINT mode)
    : m_file(file), m_loading((mode & load) != 0), m_buffered(file->IsSeekable()), m_cur(m_buffer),
      m_readEnd(m_buffer),
      m_writeLimit(!m_loading && m_buffered ? m_buffer + kBufferSize : m_buffer) {}

CArchive::~CArchive() {
    try {
        Flush();
    } catch (...) {
        // Nothing may leave a destructor; callers that must know flush first.
    }
}

ULONGLONG CArchive::GetPosition() const {
    ULONGLONG pos = m_file->GetPosition();
    // The file is ahead of the caller by the unread bytes: at file position 4096 with 4000 unread,
    // the next value is at 96.
    if (m_loading)
        return pos - static_cast<ULONGLONG>(m_readEnd - m_cur);
    return pos + static_cast<ULONGLONG>(m_cur - m_buffer);
}

ULONGLONG CArchive::BytesLeft() const {
    ULONGLONG len = m_file->GetLength(), pos = GetPosition();
    return len > pos ? len - pos : 0;
}

void CArchive::Fail(CArchiveException::Cause cause) const {
    throw CArchiveException(cause, GetPosition());
}

void CArchive::Flush() {
    if (!m_loading) {
        WritePending();
        return;
    }
    // GetPosition needs the unread range, so the seek comes before the pointers are reset.
    if (m_readEnd != m_cur)
        m_file->Seek(GetPosition());
    m_cur = m_readEnd = m_buffer;
}

void CArchive::WritePending() {
    UINT pending = static_cast<UINT>(m_cur - m_buffer);
    // Emptied before the file is called: if Write raises, a later Flush or the destructor does not
    // send the same bytes again.
    m_cur = m_buffer;
    if (pending)
        m_file->Write(m_buffer, pending);
}

void CArchive::Write(const void* data, UINT count) {
    if (m_loading)
        Fail(CArchiveException::readOnly);
    if (static_cast<UINT>(m_writeLimit - m_cur) >= count) {
        if (count)
            std::memcpy(m_cur, data, count);
        m_cur += count;
        return;
    }
    // Older bytes must reach the file first to keep the order. Blocks of 4096 bytes or more then
    // skip the buffer.
    WritePending();
    if (!m_buffered || count >= kBufferSize) {
        m_file->Write(data, count);
        return;
    }
    std::memcpy(m_cur, data, count);
    m_cur += count;
}

void CArchive::Fill(UINT need, UINT want) {
    UINT have = static_cast<UINT>(m_readEnd - m_cur);
    if (have >= need)
        return;
    // The unread tail moves to the front, where source and target may overlap. With 1 byte left
    // and 2 needed on a buffered file, that byte is kept and up to 4095 are read behind it.
    if (have && m_cur != m_buffer)
        std::memmove(m_buffer, m_cur, have);
    m_cur = m_buffer;
    m_readEnd = m_buffer + have;
    UINT room = m_buffered ? kBufferSize : (want < kBufferSize ? want : kBufferSize);
    if (room > have)
        m_readEnd += m_file->Read(m_readEnd, room - have);
    if (static_cast<UINT>(m_readEnd - m_cur) < need) {
        m_cur = m_readEnd; // what there was is taken, as a short read takes it
        Fail(CArchiveException::endOfFile);
    }
}

void CArchive::Read(void* data, UINT count) {
    if (!m_loading)
        Fail(CArchiveException::writeOnly);
    BYTE* out = static_cast<BYTE*>(data);
    UINT have = static_cast<UINT>(m_readEnd - m_cur);
    if (have >= count) {
        if (count)
            std::memcpy(out, m_cur, count);
        m_cur += count;
        return;
    }
    if (have)
        std::memcpy(out, m_cur, have);
    m_cur = m_readEnd = m_buffer;
    out += have;
    count -= have;
    if (!m_buffered || count >= kBufferSize) {
        if (m_file->Read(out, count) != count)
            Fail(CArchiveException::endOfFile);
        return;
    }
    Fill(count, count);
    std::memcpy(out, m_cur, count);
    m_cur += count;
}

CArchive& CArchive::operator<<(const CString& text) {
    ULONGLONG n = static_cast<ULONGLONG>(text.GetLength());
    // A short text that fits in the buffer: marker, length and body at once.
    if (n < 0xFF && m_writeLimit - m_cur >= static_cast<std::ptrdiff_t>(4 + 2 * n)) {
        BYTE* out = m_cur;
        out[0] = 0xFF;
        out[1] = 0xFE;
        out[2] = 0xFF;
        out[3] = static_cast<BYTE>(n);
        EncodeUnits(text.GetString(), static_cast<size_t>(n), out + 4);
        m_cur = out + 4 + 2 * n;
        return *this;
    }
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFE);
    // A length of 254 fits the single byte and 255 takes the WORD form. 0xFFFE already goes to the
    // DWORD form, as that WORD value is the Unicode marker.
    if (n < 0xFF) {
        *this << static_cast<BYTE>(n);
    } else if (n < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(n);
    } else if (n < 0xFFFFFFFF) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF)
              << static_cast<std::uint32_t>(n);
    } else {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF)
              << static_cast<std::uint32_t>(0xFFFFFFFF) << static_cast<std::uint64_t>(n);
    }
    // Encoded little-endian straight into the buffer, whatever the host's
    // order; an unbuffered file gets each buffer-full at once.
    const char16_t* p = text.GetString();
    size_t left = static_cast<size_t>(n);
    while (left) {
        // Measured to the buffer's real end, since m_writeLimit leaves an unbuffered file no room.
        // One spare byte gives room 0, and after WritePending 2048 units fit.
        size_t room = static_cast<size_t>(m_buffer + kBufferSize - m_cur) / 2;
        if (room == 0) {
            WritePending();
            continue;
        }
        size_t chunk = left < room ? left : room;
        EncodeUnits(p, chunk, m_cur);
        m_cur += 2 * chunk;
        p += chunk;
        left -= chunk;
        if (!m_buffered)
            WritePending();
    }
    return *this;
}

// A length form with all bits set hands over to a wider one. FF FE FF 03 reads as byte 0xFF, WORD
// 0xFFFE, then length 3 with charSize 2; a plain 05 means 5 one-byte characters.
ULONGLONG CArchive::ReadStringLength(int& charSize) {
    charSize = 1;
    BYTE b;
    *this >> b;
    if (b < 0xFF)
        return b;
    WORD w;
    *this >> w;
    if (w == 0xFFFE) {
        charSize = 2;
        *this >> b;
        if (b < 0xFF)
            return b;
        *this >> w;
    }
    if (w < 0xFFFF)
        return w;
    std::uint32_t d;
    *this >> d;
    if (d < 0xFFFFFFFF)
        return d;
    std::uint64_t q;
    *this >> q;
    return q;
}

CArchive& CArchive::operator>>(CString& text) {
    // A short Unicode text whole in the buffer: read straight from it.
    const BYTE* in = m_cur;
    // The size test comes first so that in[3] is read only when it is there. While storing,
    // m_readEnd stays at m_buffer, so this fails and the slower path raises writeOnly.
    if (m_readEnd - in >= 4 && in[0] == 0xFF && in[1] == 0xFE && in[2] == 0xFF && in[3] < 0xFF &&
        m_readEnd - in >= 4 + 2 * static_cast<std::ptrdiff_t>(in[3])) {
        const size_t n = in[3];
        DecodeUnits(in + 4, n, text.GetBufferSetLength(static_cast<int>(n)));
        m_cur += 4 + 2 * n;
        return *this;
    }
    int charSize;
    ULONGLONG n = ReadStringLength(charSize);
    // Checked against the buffer first, and against the file only when the
    // buffer alone cannot hold the text.
    const ULONGLONG buffered = static_cast<ULONGLONG>(m_readEnd - m_cur);
    // Dividing keeps a huge 64-bit length from overflowing a product. 3000 two-byte characters
    // against 4000 buffered bytes give 3000 > 2000, so the file's length decides.
    if (n > buffered / static_cast<ULONGLONG>(charSize) &&
        n > BytesLeft() / static_cast<ULONGLONG>(charSize))
        Fail(CArchiveException::endOfFile);
    std::u16string out(static_cast<size_t>(n), u'\0');
    char16_t* p = &out[0];
    size_t left = static_cast<size_t>(n);
    const UINT unit = static_cast<UINT>(charSize);
    while (left) {
        // Only the text's own bytes are asked of an unbuffered file.
        size_t wanted = left * unit;
        // One whole unit is enough to go on, so each pass makes progress; a unit split at the
        // buffer's end is joined by Fill.
        Fill(unit, static_cast<UINT>(wanted < kBufferSize ? wanted : kBufferSize));
        size_t chunk = static_cast<size_t>(m_readEnd - m_cur) / unit;
        if (chunk > left)
            chunk = left;
        const BYTE* in = m_cur;
        if (charSize == 2) {
            DecodeUnits(in, chunk, p);
        } else {
            // Byte 0x93 picks entry 0x13 of the table, 0x201C; 0xE9 stays 0x00E9.
            for (size_t i = 0; i < chunk; ++i)
                p[i] = (in[i] >= 0x80 && in[i] < 0xA0) ? kCp1252High[in[i] - 0x80]
                                                       : static_cast<char16_t>(in[i]);
        }
        m_cur += chunk * unit;
        p += chunk;
        left -= chunk;
    }
    text = CString(std::move(out));
    return *this;
}

// 0xFFFF and 0xFFFFFFFF announce a wider form, so a count of that value moves up to it too; 70000
// becomes FF FF 70 11 01 00.
void CArchive::WriteCount(ULONGLONG count) {
    if (count < 0xFFFF) {
        *this << static_cast<WORD>(count);
        return;
    }
    *this << static_cast<WORD>(0xFFFF);
    if (count < 0xFFFFFFFF) {
        *this << static_cast<std::uint32_t>(count);
        return;
    }
    *this << static_cast<std::uint32_t>(0xFFFFFFFF) << static_cast<std::uint64_t>(count);
}

ULONGLONG CArchive::ReadCount(ULONGLONG minElementBytes) {
    WORD w;
    *this >> w;
    ULONGLONG count = w;
    if (w == 0xFFFF) {
        std::uint32_t d;
        *this >> d;
        count = d;
        if (d == 0xFFFFFFFF) {
            std::uint64_t q;
            *this >> q;
            count = q;
        }
    }
    // Zero would divide by zero below.
    if (minElementBytes == 0)
        minElementBytes = 1;
    const ULONGLONG buffered = static_cast<ULONGLONG>(m_readEnd - m_cur);
    if (count > buffered / minElementBytes && count > BytesLeft() / minElementBytes)
        Fail(CArchiveException::endOfFile);
    return count;
}

CArchive::Nesting::Nesting(CArchive& ar) : m_ar(ar) {
    if (++m_ar.m_depth > kMaxNesting) {
        // A constructor that throws gets no destructor call, so the level is taken back here.
        --m_ar.m_depth;
        m_ar.Fail(CArchiveException::badData);
    }
}

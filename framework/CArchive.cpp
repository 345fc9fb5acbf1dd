#include "CArchive.h"

namespace {
// Windows-1252 for the bytes 0x80..0x9F of texts stored by an ANSI build;
// the other bytes map to the same code point.
const char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
} // namespace

ULONGLONG CArchive::BytesLeft() const {
    ULONGLONG len = m_file->GetLength(), pos = m_file->GetPosition();
    return len > pos ? len - pos : 0;
}

void CArchive::Fail(CArchiveException::Cause cause) const {
    throw CArchiveException(cause, m_file->GetPosition());
}

void CArchive::Write(const void* data, UINT count) {
    if (m_loading)
        Fail(CArchiveException::readOnly);
    m_file->Write(data, count);
}

void CArchive::Read(void* data, UINT count) {
    if (!m_loading)
        Fail(CArchiveException::writeOnly);
    if (m_file->Read(data, count) != count)
        Fail(CArchiveException::endOfFile);
}

CArchive& CArchive::operator<<(const CString& text) {
    ULONGLONG n = static_cast<ULONGLONG>(text.GetLength());
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFE);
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
    const char16_t* p = text.GetString();
    // Write in bounded chunks, little-endian regardless of the host order.
    BYTE buf[512];
    size_t done = 0;
    while (done < n) {
        size_t chunk = n - done < sizeof(buf) / 2 ? n - done : sizeof(buf) / 2;
        for (size_t i = 0; i < chunk; ++i) {
            buf[2 * i] = static_cast<BYTE>(p[done + i]);
            buf[2 * i + 1] = static_cast<BYTE>(p[done + i] >> 8);
        }
        Write(buf, static_cast<UINT>(chunk * 2));
        done += chunk;
    }
    return *this;
}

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
    int charSize;
    ULONGLONG n = ReadStringLength(charSize);
    if (n > BytesLeft() / static_cast<ULONGLONG>(charSize))
        Fail(CArchiveException::endOfFile);
    std::u16string out;
    out.reserve(static_cast<size_t>(n));
    BYTE buf[512];
    ULONGLONG left = n * static_cast<ULONGLONG>(charSize);
    while (left) {
        UINT chunk = static_cast<UINT>(left < sizeof(buf) ? left : sizeof(buf));
        Read(buf, chunk);
        if (charSize == 2) {
            for (UINT i = 0; i + 1 < chunk; i += 2)
                out += static_cast<char16_t>(buf[i] | (buf[i + 1] << 8));
        } else {
            for (UINT i = 0; i < chunk; ++i)
                out += (buf[i] >= 0x80 && buf[i] < 0xA0) ? kCp1252High[buf[i] - 0x80]
                                                         : static_cast<char16_t>(buf[i]);
        }
        left -= chunk;
    }
    text = CString(std::move(out));
    return *this;
}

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
    if (minElementBytes == 0)
        minElementBytes = 1;
    if (count > BytesLeft() / minElementBytes)
        Fail(CArchiveException::endOfFile);
    return count;
}

CArchive::Nesting::Nesting(CArchive& ar) : m_ar(ar) {
    if (++m_ar.m_depth > kMaxNesting) {
        --m_ar.m_depth;
        m_ar.Fail(CArchiveException::badData);
    }
}

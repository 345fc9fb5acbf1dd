// Binary storing and loading in the framework archive's byte format:
// little-endian integers, counts as WORD / 0xFFFF+DWORD / 0xFFFFFFFF+QWORD,
// and texts as FF FE FF (Unicode marker) with a 1/3/7/15-byte length prefix
// and UTF-16LE code units.
//
// A reader never allocates ahead of the stream: a length or count that the
// bytes left cannot hold raises endOfFile before anything is allocated.
//
// On a file that can seek (CMemFile) the archive works through a 4096-byte
// buffer, as the original framework's does: fixed-size values are read and
// written inline from the buffer and text bodies in bulk. Flush (and the
// destructor) hands buffered writes to the file and gives back what was
// read ahead, so the file's position is then exactly after the last value.
#pragma once

#include "CArchiveException.h"
#include "CFile.h"
#include "CString.h"

#include <cstddef>

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    // Nesting bound for recursive records (menu trees); loading deeper data
    // raises badData instead of recursing further.
    static constexpr int kMaxNesting = 1000;
    static constexpr UINT kBufferSize = 4096;

    CArchive(CFile* file, UINT mode);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    // Flushes; an error then is lost, so writers that must know call Flush.
    ~CArchive();

    bool IsLoading() const { return m_loading; }
    bool IsStoring() const { return !m_loading; }
    CFile* GetFile() const { return m_file; }
    // The position in the stream of the next value read or written.
    ULONGLONG GetPosition() const;
    ULONGLONG BytesLeft() const;
    // Writes what the buffer holds to the file, or gives back to the file
    // what was read ahead; the archive stays usable.
    void Flush();
    void Close() { Flush(); }

    void Write(const void* data, UINT count);
    // Reads exactly count bytes or raises endOfFile.
    void Read(void* data, UINT count);

    CArchive& operator<<(BYTE v) { return WriteLE(v); }
    CArchive& operator<<(WORD v) { return WriteLE(v); }
    CArchive& operator<<(std::int32_t v) { return WriteLE(static_cast<std::uint32_t>(v)); }
    CArchive& operator<<(std::uint32_t v) { return WriteLE(v); }
    CArchive& operator<<(std::int64_t v) { return WriteLE(static_cast<std::uint64_t>(v)); }
    CArchive& operator<<(std::uint64_t v) { return WriteLE(v); }
#ifdef _WIN32
    CArchive& operator<<(long v) {
        return WriteLE(static_cast<std::uint32_t>(v));
    }
    CArchive& operator<<(unsigned long v) {
        return WriteLE(static_cast<std::uint32_t>(v));
    }
#endif
    CArchive& operator<<(const CString& text);

    CArchive& operator>>(BYTE& v) {
        return ReadLE(v);
    }
    CArchive& operator>>(WORD& v) {
        return ReadLE(v);
    }
    CArchive& operator>>(std::int32_t& v) {
        return ReadLE(v);
    }
    CArchive& operator>>(std::uint32_t& v) {
        return ReadLE(v);
    }
    CArchive& operator>>(std::int64_t& v) {
        return ReadLE(v);
    }
    CArchive& operator>>(std::uint64_t& v) {
        return ReadLE(v);
    }
#ifdef _WIN32
    CArchive& operator>>(long& v) {
        return ReadLE(v);
    }
    CArchive& operator>>(unsigned long& v) {
        return ReadLE(v);
    }
#endif
    CArchive& operator>>(CString& text);

    void WriteCount(ULONGLONG count);
    // Reads a count and checks that the rest of the stream can hold that many
    // elements of at least minElementBytes bytes each.
    ULONGLONG ReadCount(ULONGLONG minElementBytes = 1);

    [[noreturn]] void Fail(CArchiveException::Cause cause) const;

    // A store that may not raise (a slot of the library, which lets no
    // exception out to the host) leaves the cause of its failure here
    // instead; the first one counts. The caller then keeps nothing of what
    // was written. none while nothing failed.
    void SetStoreFailure(CArchiveException::Cause cause) {
        if (m_storeFailure == CArchiveException::none)
            m_storeFailure = cause;
    }
    CArchiveException::Cause GetStoreFailure() const {
        return m_storeFailure;
    }

    // Counts one level of a recursive record for as long as it lives.
    class Nesting {
    public:
        explicit Nesting(CArchive& ar);
        ~Nesting() { --m_ar.m_depth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        CArchive& m_ar;
    };

private:
    // Fast paths: the value fits in the buffer (or its unread part).
    template <class T> CArchive& WriteLE(T v) {
        if (m_writeLimit - m_cur < static_cast<std::ptrdiff_t>(sizeof(T))) {
            BYTE b[sizeof(T)];
            Encode(v, b);
            Write(b, sizeof(T));
            return *this;
        }
        Encode(v, m_cur);
        m_cur += sizeof(T);
        return *this;
    }
    template <class T> CArchive& ReadLE(T& v) {
        if (m_readEnd - m_cur < static_cast<std::ptrdiff_t>(sizeof(T))) {
            BYTE b[sizeof(T)];
            Read(b, sizeof(T));
            v = Decode<T>(b);
            return *this;
        }
        v = Decode<T>(m_cur);
        m_cur += sizeof(T);
        return *this;
    }
    template <class T> static void Encode(T v, BYTE* out) {
        for (size_t i = 0; i < sizeof(T); ++i)
            out[i] = static_cast<BYTE>(static_cast<std::uint64_t>(v) >> (8 * i));
    }
    template <class T> static T Decode(const BYTE* in) {
        std::uint64_t x = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            x |= static_cast<std::uint64_t>(in[i]) << (8 * i);
        return static_cast<T>(x);
    }
    ULONGLONG ReadStringLength(int& charSize);
    // Makes at least need bytes (need <= kBufferSize) readable in the buffer,
    // reading up to want (an unbuffered file: no more than want), or raises
    // endOfFile after taking what there was.
    void Fill(UINT need, UINT want);
    void WritePending();

    CFile* m_file;
    bool m_loading;
    bool m_buffered;
    int m_depth = 0;
    CArchiveException::Cause m_storeFailure = CArchiveException::none;
    BYTE* m_cur;        // next byte to read or write
    BYTE* m_readEnd;    // end of the bytes read into the buffer (loading)
    BYTE* m_writeLimit; // end of the room for inline writes (buffered storing)
    BYTE m_buffer[kBufferSize];
};

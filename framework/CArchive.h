// Binary storing and loading in the framework archive's byte format:
// little-endian integers, counts as WORD / 0xFFFF+DWORD / 0xFFFFFFFF+QWORD,
// and texts as FF FE FF (Unicode marker) with a 1/3/7/15-byte length prefix
// and UTF-16LE code units.
//
// A reader never allocates ahead of the stream: a length or count that the
// bytes left cannot hold raises endOfFile before anything is allocated.
#pragma once

#include "CArchiveException.h"
#include "CFile.h"
#include "CString.h"

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    // Nesting bound for recursive records (menu trees); loading deeper data
    // raises badData instead of recursing further.
    static constexpr int kMaxNesting = 1000;

    CArchive(CFile* file, UINT mode) : m_file(file), m_loading(mode & load) {}
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_loading; }
    bool IsStoring() const { return !m_loading; }
    CFile* GetFile() const { return m_file; }
    ULONGLONG GetPosition() const { return m_file->GetPosition(); }
    ULONGLONG BytesLeft() const;

    void Write(const void* data, UINT count);
    // Reads exactly count bytes or raises endOfFile.
    void Read(void* data, UINT count);

    CArchive& operator<<(BYTE v) { return WriteLE(v, 1); }
    CArchive& operator<<(WORD v) { return WriteLE(v, 2); }
    CArchive& operator<<(std::int32_t v) { return WriteLE(static_cast<std::uint32_t>(v), 4); }
    CArchive& operator<<(std::uint32_t v) { return WriteLE(v, 4); }
    CArchive& operator<<(std::int64_t v) { return WriteLE(static_cast<std::uint64_t>(v), 8); }
    CArchive& operator<<(std::uint64_t v) { return WriteLE(v, 8); }
#ifdef _WIN32
    CArchive& operator<<(long v) {
        return WriteLE(static_cast<std::uint32_t>(v), 4);
    }
    CArchive& operator<<(unsigned long v) {
        return WriteLE(static_cast<std::uint32_t>(v), 4);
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
    template <class T> CArchive& WriteLE(T v, int size) {
        BYTE b[8];
        for (int i = 0; i < size; ++i)
            b[i] = static_cast<BYTE>(static_cast<std::uint64_t>(v) >> (8 * i));
        Write(b, static_cast<UINT>(size));
        return *this;
    }
    template <class T> CArchive& ReadLE(T& v) {
        BYTE b[sizeof(T)];
        Read(b, sizeof(T));
        std::uint64_t x = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            x |= static_cast<std::uint64_t>(b[i]) << (8 * i);
        v = static_cast<T>(x);
        return *this;
    }
    ULONGLONG ReadStringLength(int& charSize);

    CFile* m_file;
    bool m_loading;
    int m_depth = 0;
};

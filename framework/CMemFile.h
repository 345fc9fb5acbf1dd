// Growable in-memory byte stream.
#pragma once

#include "CFile.h"

#include <vector>

class CMemFile : public CFile {
public:
    // Tag of the constructor that reads the caller's bytes in place.
    struct Borrow {};
    static constexpr Borrow borrow{};

    CMemFile() = default;
    explicit CMemFile(std::vector<BYTE> bytes) : m_bytes(std::move(bytes)) { Own(); }
    CMemFile(const void* data, size_t size);
    // Reads data without copying it; the bytes must outlive the file. The
    // first write (or Bytes) takes a copy.
    CMemFile(Borrow, const void* data, size_t size)
        : m_data(static_cast<const BYTE*>(data)), m_size(size), m_borrowed(true) {}

    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG GetPosition() const override { return m_pos; }
    ULONGLONG GetLength() const override { return m_size; }
    bool IsSeekable() const override { return true; }
    // Positions past the end are taken back to the end.
    void Seek(ULONGLONG position) override {
        m_pos = position < m_size ? static_cast<size_t>(position) : m_size;
    }
    void SeekToBegin() { m_pos = 0; }

    const std::vector<BYTE>& Bytes() const;
    // Hands the content over without copying it and leaves the file empty.
    std::vector<BYTE> Detach();

private:
    void Own() const;

    mutable std::vector<BYTE> m_bytes;
    mutable const BYTE* m_data = nullptr; // the content: m_bytes or borrowed bytes
    mutable size_t m_size = 0;
    mutable bool m_borrowed = false;
    size_t m_pos = 0;
};

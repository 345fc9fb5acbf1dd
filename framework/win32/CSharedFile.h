// Byte stream in global memory, the form in which data is handed to the
// clipboard. A file made empty owns its block: writing grows it in steps of
// growBytes, Detach hands it over (rounded up to the step), and otherwise it
// is freed with the file. A file made on someone else's block (the
// clipboard's) reads that block and never frees it.
#pragma once

#include "../CFile.h"
#include "../Platform.h"

class CSharedFile : public CFile {
public:
    // Zero-filled, so that the part of the block past the content hands
    // another program nothing but zeros.
    static constexpr UINT kDefaultFlags = GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT;

    explicit CSharedFile(UINT allocFlags = kDefaultFlags, UINT growBytes = 4096);
    // Reads a block that stays with its owner; its whole size is the content.
    explicit CSharedFile(HGLOBAL borrowed);
    CSharedFile(const CSharedFile&) = delete;
    CSharedFile& operator=(const CSharedFile&) = delete;
    ~CSharedFile() override;

    // False when a borrowed block could not be locked (it reads as empty).
    bool IsOpen() const { return m_hGlobal != nullptr; }

    UINT Read(void* buffer, UINT count) override;
    // Raises std::bad_alloc when the block cannot grow; writing to a borrowed
    // block raises it too.
    void Write(const void* buffer, UINT count) override;
    ULONGLONG GetPosition() const override { return m_pos; }
    ULONGLONG GetLength() const override { return m_length; }

    // Hands the block over (null when nothing was written) and leaves the file empty.
    HGLOBAL Detach();

private:
    void Grow(size_t needed);
    void Unlock();

    HGLOBAL m_hGlobal = nullptr;
    BYTE* m_data = nullptr; // the block locked for the life of the file
    bool m_owned = true;
    UINT m_allocFlags;
    UINT m_growBytes;
    size_t m_capacity = 0;
    size_t m_length = 0;
    size_t m_pos = 0;
};

// The storage of one parsed site structure: its elements, their attribute
// arrays and the characters of their names and values, taken from a few large
// blocks and given back all at once. A parse then costs a handful of heap
// blocks instead of several per element, and freeing the tree is freeing the
// blocks.
#pragma once

#include <cstddef>

class CXmlArena {
public:
    CXmlArena() = default;
    CXmlArena(const CXmlArena&) = delete;
    CXmlArena& operator=(const CXmlArena&) = delete;
    ~CXmlArena() { Release(); }

    // Room for bytes at a multiple of align (a power of two, at most
    // kAlign); by default aligned for any of the document's objects.
    static constexpr size_t kAlign = alignof(std::max_align_t) < 8 ? 8 : alignof(std::max_align_t);
    void* Allocate(size_t bytes, size_t align = kAlign);
    // A copy of [text, text + length) with a terminating null.
    char16_t* CopyText(const char16_t* text, size_t length);
    // Gives every block back.
    void Release();
    // Bytes taken from the heap, block headers included.
    size_t Footprint() const { return m_footprint; }

private:
    struct Block {
        Block* next;
    };
    // Blocks double from the first size to the last, so a small site costs
    // little and a large one few blocks; a request larger than the last size
    // gets a block of its own.
    static constexpr size_t kFirstBlock = 1024;
    static constexpr size_t kLastBlock = 64 * 1024;
    void* NewBlock(size_t bytes);

    Block* m_blocks = nullptr;
    char* m_next = nullptr; // free room of the newest block
    char* m_end = nullptr;
    size_t m_blockSize = 0; // of the newest regular block
    size_t m_footprint = 0;
};

// Typed array holding its elements by value. Growing past the capacity
// reserves max(requested, capacity + size/2), the half at least 4 elements:
// growth is geometric, so appending one element at a time costs the same per
// element however long the array gets.
//
// Every operation that may add, remove or move elements of any array of one
// type counts in that type's Changes(): an index of pointers into arrays of
// that type (the menu's numbering) stays valid while the count stands.
#pragma once

#include <cassert>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

template <class TYPE, class ARG_TYPE = const TYPE&> class CArray {
public:
    CArray() = default;
    CArray(const CArray& other) { Copy(other); }
    CArray& operator=(const CArray& other) {
        if (this != &other)
            Copy(other);
        return *this;
    }
    // Moving hands over the elements: growing an array of items relocates
    // each one by a move, not by copying its whole subtree.
    CArray(CArray&& other) noexcept
        : m_pData(other.m_pData), m_nSize(other.m_nSize), m_nMaxSize(other.m_nMaxSize) {
        ++s_changes;
        other.m_pData = nullptr;
        other.m_nSize = other.m_nMaxSize = 0;
    }
    CArray& operator=(CArray&& other) noexcept {
        if (this != &other) {
            RemoveAll();
            ++s_changes;
            m_pData = other.m_pData;
            m_nSize = other.m_nSize;
            m_nMaxSize = other.m_nMaxSize;
            other.m_pData = nullptr;
            other.m_nSize = other.m_nMaxSize = 0;
        }
        return *this;
    }
    ~CArray() { RemoveAll(); }

    int GetSize() const { return m_nSize; }
    int GetCount() const { return m_nSize; }
    int GetUpperBound() const { return m_nSize - 1; }
    int GetCapacity() const { return m_nMaxSize; }
    bool IsEmpty() const { return m_nSize == 0; }
    static std::uint64_t Changes() { return s_changes; }

    void SetSize(int newSize) {
        ++s_changes;
        if (newSize < 0)
            newSize = 0;
        if (newSize > m_nMaxSize)
            Reserve(NextCapacity(newSize));
        for (int i = m_nSize; i < newSize; ++i)
            new (&m_pData[i]) TYPE();
        for (int i = newSize; i < m_nSize; ++i)
            m_pData[i].~TYPE();
        m_nSize = newSize;
    }

    // Room for capacity elements without moving them again; never shrinks.
    void GrowTo(int capacity) {
        ++s_changes;
        if (capacity > m_nMaxSize)
            Reserve(capacity);
    }

    void RemoveAll() {
        ++s_changes;
        for (int i = 0; i < m_nSize; ++i)
            m_pData[i].~TYPE();
        std::free(m_pData);
        m_pData = nullptr;
        m_nSize = m_nMaxSize = 0;
    }

    TYPE& ElementAt(int i) {
        assert(i >= 0 && i < m_nSize);
        return m_pData[i];
    }
    const TYPE& GetAt(int i) const {
        assert(i >= 0 && i < m_nSize);
        return m_pData[i];
    }
    TYPE& GetAt(int i) { return ElementAt(i); }
    void SetAt(int i, ARG_TYPE value) { ElementAt(i) = value; }
    TYPE& operator[](int i) { return ElementAt(i); }
    const TYPE& operator[](int i) const { return GetAt(i); }
    TYPE* GetData() { return m_pData; }
    const TYPE* GetData() const { return m_pData; }

    int Add(ARG_TYPE value) {
        ++s_changes;
        int index = m_nSize;
        if (m_nSize == m_nMaxSize)
            Reserve(NextCapacity(m_nSize + 1));
        new (&m_pData[m_nSize]) TYPE(value);
        ++m_nSize;
        return index;
    }

    // Appends a default element in place and returns it (no temporary copy).
    TYPE& AddNew() {
        ++s_changes;
        if (m_nSize == m_nMaxSize)
            Reserve(NextCapacity(m_nSize + 1));
        new (&m_pData[m_nSize]) TYPE();
        return m_pData[m_nSize++];
    }

    void InsertAt(int index, ARG_TYPE value) {
        if (index >= m_nSize) {
            Add(value);
            return;
        }
        ++s_changes;
        TYPE copy(value); // value may live inside this array
        if (m_nSize == m_nMaxSize)
            Reserve(NextCapacity(m_nSize + 1));
        new (&m_pData[m_nSize]) TYPE(std::move(m_pData[m_nSize - 1]));
        for (int i = m_nSize - 1; i > index; --i)
            m_pData[i] = std::move(m_pData[i - 1]);
        m_pData[index] = std::move(copy);
        ++m_nSize;
    }

    void RemoveAt(int index, int count = 1) {
        assert(index >= 0 && count >= 0 && index + count <= m_nSize);
        ++s_changes;
        for (int i = index; i + count < m_nSize; ++i)
            m_pData[i] = std::move(m_pData[i + count]);
        for (int i = m_nSize - count; i < m_nSize; ++i)
            m_pData[i].~TYPE();
        m_nSize -= count;
    }

    // Makes this array the same length as the source and assigns each element
    // from the source's element at the same position.
    void Copy(const CArray& src) {
        if (this == &src)
            return;
        SetSize(src.m_nSize);
        for (int i = 0; i < m_nSize; ++i)
            m_pData[i] = src.m_pData[i];
    }

private:
    int NextCapacity(int requested) const {
        int grow = m_nSize / 2;
        if (grow < 4)
            grow = 4;
        if (grow > INT_MAX - m_nMaxSize)
            grow = INT_MAX - m_nMaxSize;
        return requested < m_nMaxSize + grow ? m_nMaxSize + grow : requested;
    }

    void Reserve(int capacity) {
        TYPE* data = static_cast<TYPE*>(std::malloc(sizeof(TYPE) * static_cast<size_t>(capacity)));
        if (!data)
            throw std::bad_alloc();
        for (int i = 0; i < m_nSize; ++i) {
            new (&data[i]) TYPE(std::move(m_pData[i]));
            m_pData[i].~TYPE();
        }
        std::free(m_pData);
        m_pData = data;
        m_nMaxSize = capacity;
    }

    inline static std::uint64_t s_changes = 0;
    TYPE* m_pData = nullptr;
    int m_nSize = 0;
    int m_nMaxSize = 0;
};

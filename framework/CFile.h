// Byte stream under an archive.
#pragma once

#include "Platform.h"

class CFile {
public:
    virtual ~CFile() = default;
    // Reads up to count bytes; returns how many were read (fewer only at the end).
    virtual UINT Read(void* buffer, UINT count) = 0;
    virtual void Write(const void* buffer, UINT count) = 0;
    virtual ULONGLONG GetPosition() const = 0;
    virtual ULONGLONG GetLength() const = 0;
};

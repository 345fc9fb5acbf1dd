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

    // A file that can move its position lets an archive buffer it: read
    // ahead (and give back, when the archive is flushed, what it did not
    // use) and write behind (handing over the bytes when it is flushed).
    // Other files are read and written exactly as the archive is asked.
    virtual bool IsSeekable() const { return false; }
    virtual void Seek(ULONGLONG) {}
};

// The driver's project file: "CVLH", format number 1, the object's rectangle
// (left, top, right, bottom as 32-bit integers), then the object's record
// exactly as its Serialize writes it.
#pragma once

#include "../framework/CString.h"
#include "SlotCall.h"

#include <vector>

class ProjectFile {
public:
    static constexpr int kFormat = 1;
    static constexpr size_t kHeaderSize = 4 + 4 + 16;

    // Reads and checks the header; false with Error() set when the file cannot
    // be read or is not a project.
    bool Read(const CString& path);
    // Writes to a temporary file of a unique name beside the target, then
    // renames it over the target, so a failure never leaves a half-written
    // project (nor a stray temporary file).
    bool Write(const CString& path);

    // Move with the rectangle, then Serialize in loading mode. A damaged
    // record returns false with Error() naming the cause and the file offset.
    bool LoadInto(PluginObject* object);
    // Takes the object's record (Serialize in storing mode). When the
    // object reports that it could not store itself, the record is empty
    // and Write refuses with Error() naming the cause.
    void StoreFrom(PluginObject* object);

    const CString& Error() const { return m_error; }

    RECT m_rect{0, 0, 40, 40};
    std::vector<BYTE> m_record;

private:
    CString m_error;
    CString m_storeError; // why the last StoreFrom kept nothing
};

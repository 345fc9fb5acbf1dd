// The driver's project file: "CVLH", format number 1, the object's rectangle
// (left, top, right, bottom as 32-bit integers), then the object's record
// exactly as its Serialize writes it.
#pragma once

#include "../framework/CString.h"
#include "SlotCall.h"

#include <string>
#include <vector>

class ProjectFile {
public:
    static constexpr int kFormat = 1;
    static constexpr size_t kHeaderSize = 4 + 4 + 16;

    // Reads and checks the header; false with Error() set when the file cannot
    // be read or is not a project.
    bool Read(const CString& path);
    // Saves as HostFiles::WriteAll does. A project read from the same path is
    // replaced only while the file still holds what Read found: when another
    // program saved it meanwhile, its file stays, this project goes beside it
    // as "NAME (edited).EXT" (or "(edited 2)" and on), and Error() names it.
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
    bool WriteBeside(const CString& path, const std::string& bytes);

    CString m_error;
    CString m_readPath; // full path
    std::string m_readBytes;
    CString m_storeError; // why the last StoreFrom kept nothing
};

// An extension object owned the way the host owns one, and its stored record;
// for the driver, and shared by tests, fuzz targets, benchmarks and tools
// (through tests/common/OwnedExtension.h).
#pragma once

#include "core/CVelmoraExtension.h"
#include "framework/CArchive.h"
#include "framework/CMemFile.h"

#include <memory>
#include <vector>

// Destroys through slot 0, as DeleteExtensionObject does.
struct DestroyExtension {
    void operator()(CVelmoraExtension* e) const { e->DestroyObject(1); }
};
using Extension = std::unique_ptr<CVelmoraExtension, DestroyExtension>;

// The bytes the object's Serialize stores.
inline std::vector<BYTE> StoredRecord(CVelmoraExtension& e) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    e.Serialize(ar);
    return file.Detach();
}

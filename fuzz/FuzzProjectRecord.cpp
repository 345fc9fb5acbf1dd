// Loads arbitrary bytes as a stored record into a new object. A damaged
// record may raise only the archive's own error; whatever was loaded, fully
// or partly, stores again and reloads to the same bytes, and the object can
// still be walked and asked for its page output.
#include "core/CVelmoraExtension.h"
#include "framework/CArchive.h"
#include "framework/CMemFile.h"
#include "tests/common/OwnedExtension.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
[[noreturn]] void Finding(const char* what) {
    std::fprintf(stderr, "FuzzProjectRecord: %s\n", what);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    Extension e(new CVelmoraExtension);
    {
        CMemFile file(data, size);
        CArchive ar(&file, CArchive::load);
        try {
            e->Serialize(ar);
        } catch (const CArchiveException& error) {
            if (error.m_offset > size)
                Finding("error offset past the end of the stream");
        }
    }

    std::vector<BYTE> stored = StoredRecord(*e);
    Extension again(new CVelmoraExtension);
    {
        CMemFile file(stored);
        CArchive ar(&file, CArchive::load);
        try {
            again->Serialize(ar);
        } catch (const CArchiveException&) {
            Finding("a stored record does not load");
        }
        if (file.GetPosition() != file.GetLength())
            Finding("a stored record is not read to its end");
    }
    if (StoredRecord(*again) != stored)
        Finding("store, load and store again gives other bytes");

    int count = again->GetURLCount();
    if (count != e->GetURLCount())
        Finding("the reloaded tree has another size");
    for (int i = -1; i <= count; ++i)
        again->SetURL(i, again->GetURL(i));
    again->GetHtml(u"");
    again->GetCSS();
    again->GetDocumentReadyScript();
    for (int breakpoint = -1; breakpoint <= 10; breakpoint += 11)
        again->GetBreakPointCSS(0, 0, breakpoint, 0);
    return 0;
}

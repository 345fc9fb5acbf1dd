/*
 * Moves a plug-in object to and from a project file, with the record held in memory in between.
 * Read fills the rectangle and the record, LoadInto passes them to an object, StoreFrom takes a
 * new record from it, and Write puts the header before that record. Read also keeps the path and
 * the exact bytes it found, by which Write notices that another program has saved the file. Errors
 * are kept as text for Error().
 */
#include "ProjectFile.h"

#include "../framework/CArchive.h"
#include "../framework/CMemFile.h"
#include "HostFiles.h"
#include "Slots.h"

#include <algorithm>
#include <cstring>

namespace {
// Lowest byte first: 40 becomes 28 00 00 00 in hexadecimal. The shift is done unsigned, so
// negative coordinates keep their bit pattern.
void PutInt(std::vector<BYTE>& out, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(static_cast<std::uint32_t>(v) >> (8 * i)));
}

// The caller guarantees four readable bytes. The top byte is widened as unsigned because shifting
// it into the sign bit of an int could overflow.
std::int32_t GetInt(const BYTE* p) {
    return static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) |
                                     (static_cast<std::uint32_t>(p[3]) << 24));
}

} // namespace

bool ProjectFile::Read(const CString& path) {
    std::string bytes;
    if (!HostFiles::ReadAll(path, bytes, m_error, u"a project"))
        return false;
    const auto* data = reinterpret_cast<const BYTE*>(bytes.data());
    // The length is tested first: the comparison and the fixed offsets below, up to byte 24, rely
    // on a complete header.
    if (bytes.size() < kHeaderSize || std::memcmp(data, "CVLH", 4) != 0) {
        m_error = u"not a project file";
        return false;
    }
    if (GetInt(data + 4) != kFormat) {
        m_error.Format(u"unknown project format %d", GetInt(data + 4));
        return false;
    }
    m_rect.left = GetInt(data + 8);
    m_rect.top = GetInt(data + 12);
    m_rect.right = GetInt(data + 16);
    m_rect.bottom = GetInt(data + 20);
    // A file of exactly 24 bytes gives an empty record, which is left for LoadInto to judge.
    m_record.assign(data + kHeaderSize, data + bytes.size());
    m_readPath = HostFiles::FullPath(path);
    m_readBytes = std::move(bytes);
    return true;
}

bool ProjectFile::Write(const CString& path) {
    // After a failed StoreFrom the record is empty, and writing it would replace a good project
    // with a bare header.
    if (!m_storeError.IsEmpty()) {
        m_error = m_storeError;
        return false;
    }
    std::vector<BYTE> bytes = {'C', 'V', 'L', 'H'};
    PutInt(bytes, kFormat);
    PutInt(bytes, m_rect.left);
    PutInt(bytes, m_rect.top);
    PutInt(bytes, m_rect.right);
    PutInt(bytes, m_rect.bottom);
    bytes.insert(bytes.end(), m_record.begin(), m_record.end());
    const std::string text(bytes.begin(), bytes.end());
    // Windows file names ignore case, so the full paths are compared that way. A new project or
    // another target is simply written.
    if (m_readPath.IsEmpty() || HostFiles::FullPath(path).CompareNoCase(m_readPath) != 0)
        return HostFiles::WriteAll(path, text, m_error);
    bool changed = false;
    if (HostFiles::WriteAllIfUnchanged(path, text, m_readBytes, m_error, changed))
        return true;
    // False even when the copy beside was saved, so that the caller passes on the message saying
    // where the project went.
    return changed ? WriteBeside(path, text) : false;
}

bool ProjectFile::WriteBeside(const CString& path, const std::string& bytes) {
    // With no separator this is -1, which leaves the folder empty and the name whole.
    const int slash = std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/'));
    const CString name = path.Mid(slash + 1);
    int dot = name.ReverseFind(u'.');
    // A name without a dot, or with its only dot in front, gets the suffix at its end; "menu.x"
    // becomes "menu (edited).x".
    if (dot <= 0)
        dot = name.GetLength();
    const CString folder = path.Left(slash + 1);
    CString why;
    for (int n = 1; n <= 100; ++n) {
        CString suffix(u" (edited)");
        if (n > 1)
            suffix.Format(u" (edited %d)", n);
        const CString beside = folder + name.Left(dot) + suffix + name.Mid(dot);
        bool exists = false;
        if (HostFiles::WriteNew(beside, bytes, why, exists)) {
            m_error = u"another program saved the file while it was open here; it is left as "
                      u"saved there, and this project is saved as " +
                      beside;
            return false;
        }
        // Only a taken name is worth another try; a different failure ends the search and is
        // reported.
        if (!exists)
            break;
    }
    m_error = u"another program saved the file while it was open here; it is left as saved "
              u"there, and this project could not be saved beside it: " +
              why;
    return false;
}

bool ProjectFile::LoadInto(PluginObject* object) {
    CallSlot<void>(object, kSlotMove, static_cast<int>(m_rect.left), static_cast<int>(m_rect.top),
                   static_cast<int>(m_rect.right), static_cast<int>(m_rect.bottom));
    // The stream reads the record in place, so m_record must not change while the archive is in
    // use.
    CMemFile stream(CMemFile::borrow, m_record.data(), m_record.size());
    CArchive ar(&stream, CArchive::load);
    try {
        CallSlot<void, CArchive&>(object, kSlotSerialize, ar);
        // Bytes after the record (damage, or a newer writer) would be lost
        // on the next save: the file is refused where they start.
        if (ar.GetPosition() != m_record.size())
            throw CArchiveException(CArchiveException::badData, ar.GetPosition());
    } catch (const CArchiveException& e) {
        // The archive counts from the start of the record; adding the 24 header bytes turns offset
        // 10 into byte 34 of the file.
        CString where;
        where.Format(u" at byte %llu", static_cast<unsigned long long>(e.m_offset + kHeaderSize));
        m_error = u"damaged project: " + CString::FromUtf8(e.what()) + where;
        return false;
    }
    return true;
}

void ProjectFile::StoreFrom(PluginObject* object) {
    CMemFile stream;
    CArchive ar(&stream, CArchive::store);
    CallSlot<void, CArchive&>(object, kSlotSerialize, ar);
    // Closed before the stream gives up its bytes, and before the archive is asked below whether
    // storing failed.
    ar.Close();
    m_record = stream.Detach();
    m_storeError.Empty();
    if (ar.GetStoreFailure() != CArchiveException::none) {
        // Part of a record would load as a damaged project: nothing is kept.
        m_record.clear();
        m_storeError = u"cannot store the project: " +
                       CString::FromUtf8(CArchiveException(ar.GetStoreFailure(), 0).what());
    }
}

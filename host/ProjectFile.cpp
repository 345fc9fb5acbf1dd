#include "ProjectFile.h"

#include "../framework/CArchive.h"
#include "../framework/CMemFile.h"
#include "HostFiles.h"
#include "Slots.h"

#include <cstring>

namespace {
void PutInt(std::vector<BYTE>& out, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(static_cast<std::uint32_t>(v) >> (8 * i)));
}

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
    m_record.assign(data + kHeaderSize, data + bytes.size());
    return true;
}

bool ProjectFile::Write(const CString& path) {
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
    return HostFiles::WriteAll(path, std::string(bytes.begin(), bytes.end()), m_error);
}

bool ProjectFile::LoadInto(PluginObject* object) {
    CallSlot<void>(object, kSlotMove, static_cast<int>(m_rect.left), static_cast<int>(m_rect.top),
                   static_cast<int>(m_rect.right), static_cast<int>(m_rect.bottom));
    CMemFile stream(CMemFile::borrow, m_record.data(), m_record.size());
    CArchive ar(&stream, CArchive::load);
    try {
        CallSlot<void, CArchive&>(object, kSlotSerialize, ar);
        // Bytes after the record (damage, or a newer writer) would be lost
        // on the next save: the file is refused where they start.
        if (ar.GetPosition() != m_record.size())
            throw CArchiveException(CArchiveException::badData, ar.GetPosition());
    } catch (const CArchiveException& e) {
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

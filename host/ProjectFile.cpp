#include "ProjectFile.h"

#include "../framework/CArchive.h"
#include "../framework/CMemFile.h"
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

CString LastError(const char16_t* what) {
    CString s;
    s.Format(u" (error %lu)", ::GetLastError());
    return CString(what) + s;
}
} // namespace

bool ProjectFile::Read(const CString& path) {
    HANDLE file = ::CreateFileW(path.GetWide(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        m_error = LastError(u"cannot open the file");
        return false;
    }
    std::vector<BYTE> bytes;
    LARGE_INTEGER size;
    bool ok = ::GetFileSizeEx(file, &size) && size.QuadPart < (1LL << 31);
    if (ok) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        ok = bytes.empty() ||
             (::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
              read == bytes.size());
    }
    ::CloseHandle(file);
    if (!ok) {
        m_error = LastError(u"cannot read the file");
        return false;
    }
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), "CVLH", 4) != 0) {
        m_error = u"not a project file";
        return false;
    }
    if (GetInt(&bytes[4]) != kFormat) {
        m_error.Format(u"unknown project format %d", GetInt(&bytes[4]));
        return false;
    }
    m_rect.left = GetInt(&bytes[8]);
    m_rect.top = GetInt(&bytes[12]);
    m_rect.right = GetInt(&bytes[16]);
    m_rect.bottom = GetInt(&bytes[20]);
    m_record.assign(bytes.begin() + kHeaderSize, bytes.end());
    return true;
}

bool ProjectFile::Write(const CString& path) {
    std::vector<BYTE> bytes = {'C', 'V', 'L', 'H'};
    PutInt(bytes, kFormat);
    PutInt(bytes, m_rect.left);
    PutInt(bytes, m_rect.top);
    PutInt(bytes, m_rect.right);
    PutInt(bytes, m_rect.bottom);
    bytes.insert(bytes.end(), m_record.begin(), m_record.end());

    CString temp = path + u".tmp";
    HANDLE file = ::CreateFileW(temp.GetWide(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        m_error = LastError(u"cannot create the file");
        return false;
    }
    DWORD written = 0;
    bool ok =
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size() && ::FlushFileBuffers(file);
    ok = ::CloseHandle(file) && ok;
    if (ok)
        ok = ::MoveFileExW(temp.GetWide(), path.GetWide(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) {
        m_error = LastError(u"cannot write the file");
        ::DeleteFileW(temp.GetWide());
    }
    return ok;
}

bool ProjectFile::LoadInto(PluginObject* object) {
    CallSlot<void>(object, kSlotMove, static_cast<int>(m_rect.left), static_cast<int>(m_rect.top),
                   static_cast<int>(m_rect.right), static_cast<int>(m_rect.bottom));
    CMemFile stream(CMemFile::borrow, m_record.data(), m_record.size());
    CArchive ar(&stream, CArchive::load);
    try {
        CallSlot<void, CArchive&>(object, kSlotSerialize, ar);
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
}

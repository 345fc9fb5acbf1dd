/*
 * Turns an archive error's cause into a fixed text; none, genericException and badIndex share the
 * default one, and the offset is left out.
 */
#include "CArchiveException.h"

const char* CArchiveException::what() const noexcept {
    switch (m_cause) {
    case endOfFile:
        return "ends early";
    case badData:
        return "bad data";
    case badClass:
        return "unknown class";
    case badSchema:
        return "unknown schema";
    case readOnly:
        return "archive is for reading";
    case writeOnly:
        return "archive is for writing";
    default:
        return "archive error";
    }
}

// Error raised by an archive that cannot read or write its stream.
#pragma once

#include "Platform.h"

#include <exception>

class CArchiveException : public std::exception {
public:
    enum Cause {
        none,
        genericException,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema,
        badData
    };

    CArchiveException(Cause cause, ULONGLONG offset) : m_cause(cause), m_offset(offset) {}

    const char* what() const noexcept override;

    Cause m_cause;
    ULONGLONG m_offset; // stream position where reading or writing stopped
};

/*
 * Chains the creatable classes through m_pNextClass and answers questions of name and ancestry
 * from the class records. AFX_CLASSINIT objects fill the chain during static initialization, so a
 * FromName call made that early may miss classes.
 */
#include "CObject.h"

#include <cstring>

namespace {
const CRuntimeClass* g_firstClass = nullptr;
}

CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF,
                                       nullptr,   nullptr,         nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const {
    return &classCObject;
}

void CObject::Serialize(CArchive&) {}

// Register a record once: adding the first one again would link it to itself, and a failing
// FromName would never end.
AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* newClass) {
    newClass->m_pNextClass = g_firstClass;
    g_firstClass = newClass;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base)
            return true;
    return false;
}

// Of two classes with the same name, the one registered later is found.
const CRuntimeClass* CRuntimeClass::FromName(const char* className) {
    for (const CRuntimeClass* c = g_firstClass; c; c = c->m_pNextClass)
        if (std::strcmp(c->m_lpszClassName, className) == 0)
            return c;
    return nullptr;
}

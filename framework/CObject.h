// Root of the serializable classes: run-time class name, schema number and
// creation by class name.
#pragma once

class CArchive;
class CObject;

// One static record stands for a class and is compared by address, so two records with equal names
// are still different classes.
struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    // 0xFFFF marks a class that is not serializable, so a schema given to IMPLEMENT_SERIAL must be
    // another number.
    unsigned int m_wSchema;
    // Null in CObject's own record and in those of IMPLEMENT_DYNAMIC, for which CreateObject
    // returns null.
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;
    const CRuntimeClass* m_pNextClass; // registry of creatable classes

    // With IMPLEMENT_SERIAL the object comes from new, and the caller has to delete it.
    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    bool IsDerivedFrom(const CRuntimeClass* base) const;
    static const CRuntimeClass* FromName(const char* className);
};

// Adds a class to the registry searched by CRuntimeClass::FromName.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* newClass);
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);
    // GetRuntimeClass is virtual, so the walk starts at the object's actual class; that class
    // itself counts as a match.
    bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }
    bool IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

    static CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// The name is pasted onto "class", so it must be unqualified: RUNTIME_CLASS(CFoo) becomes
// &CFoo::classCFoo.
#define RUNTIME_CLASS(name) (&name::class##name)

// Leaves the class body in a public section; members that follow need their own access specifier
// to be anything else.
#define DECLARE_DYNAMIC(name)                                                                      \
public:                                                                                            \
    static CRuntimeClass class##name;                                                              \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_SERIAL(name)                                                                       \
    DECLARE_DYNAMIC(name)                                                                          \
    static CObject* CreateObject();

// The record is not registered, so FromName does not find the class. Only the address of the
// base's record is stored, so it does not matter which of the two is initialized first.
#define IMPLEMENT_DYNAMIC(name, base)                                                              \
    CRuntimeClass name::class##name = {#name,   sizeof(name),        0xFFFF,                       \
                                       nullptr, RUNTIME_CLASS(base), nullptr};                     \
    const CRuntimeClass* name::GetRuntimeClass() const {                                           \
        return RUNTIME_CLASS(name);                                                                \
    }

// The class needs a default constructor and no pure virtual functions left, because CreateObject
// calls new without arguments. The static _init_ object enters the record in the registry, so use
// the macro once per class, in a source file.
#define IMPLEMENT_SERIAL(name, base, schema)                                                       \
    CObject* name::CreateObject() {                                                                \
        return new name;                                                                           \
    }                                                                                              \
    CRuntimeClass name::class##name = {                                                            \
        #name, sizeof(name), schema, name::CreateObject, RUNTIME_CLASS(base), nullptr};            \
    static AFX_CLASSINIT _init_##name(&name::class##name);                                         \
    const CRuntimeClass* name::GetRuntimeClass() const {                                           \
        return RUNTIME_CLASS(name);                                                                \
    }

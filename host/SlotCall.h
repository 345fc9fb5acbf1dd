// Calls an operation of a plug-in object by its slot number.
//
// The call is made through a pointer to member built from the slot's offset
// in the table (the form the compiler's C++ ABI gives a virtual member), so
// the compiler itself places the object, any hidden result pointer and the
// arguments exactly as a call through the class would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Opaque type of the plug-in's objects as the host sees them.
struct PluginObject {};

template <class R, class... Args> R CallSlot(PluginObject* object, int slot, Args... args) {
    using Member = R (PluginObject::*)(Args...);
    static_assert(sizeof(Member) == 2 * sizeof(std::uintptr_t), "two-word member pointers");
    // A virtual member is {1 + byte offset of its table entry, this-adjustment}.
    std::uintptr_t raw[2] = {1 + static_cast<std::uintptr_t>(slot) * sizeof(void*), 0};
    Member member;
    std::memcpy(&member, raw, sizeof member);
    return (object->*member)(args...);
}

// The address stored in a slot, for tests that check the table's extent.
inline void* SlotAddress(PluginObject* object, int slot) {
    void** table = *reinterpret_cast<void***>(object);
    return table[slot];
}

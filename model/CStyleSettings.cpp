/*
 * Moves the style settings to and from an archive as a fixed sequence of values, driven by two
 * tables of member pointers. SerializeLeading and SerializeTrailing each pass one table to
 * ExchangeAll, which hands its entries in order to Exchange, where the archive's mode picks the
 * direction. Other record data lies between the two parts, so storing and loading must call them
 * at the same points.
 */
#include "CStyleSettings.h"

#include "../framework/CArchive.h"

#include <cstdint>

namespace {
// One stored setting: a member of one of the three stored kinds.
struct StoredField {
    // Implicit on purpose: the tables list bare member pointers and the member's type picks the
    // overload. Exactly one of the three pointers is set; the others stay null, which is how
    // Exchange tells the kinds apart.
    constexpr StoredField(CString CStyleSettings::*member) : text(member) {}
    constexpr StoredField(int CStyleSettings::*member) : integer(member) {}
    constexpr StoredField(COLORREF CStyleSettings::*member) : color(member) {}

    CString CStyleSettings::*text = nullptr;
    int CStyleSettings::*integer = nullptr;
    COLORREF CStyleSettings::*color = nullptr;
};

using S = CStyleSettings;

// The record's order, which is not the order of the members: both
// directions of Serialize walk this one list.
constexpr StoredField kLeadingFields[] = {&S::m_fontName,
                                          &S::m_fontSize,
                                          &S::m_reserved1,
                                          &S::m_textColor,
                                          &S::m_textHoverColor,
                                          &S::m_menuBackColor,
                                          &S::m_backHoverColor,
                                          &S::m_menuBorderColor,
                                          &S::m_menuBorderWidth,
                                          &S::m_fontStyle,
                                          &S::m_reserved2,
                                          &S::m_paddingLeft,
                                          &S::m_paddingTop,
                                          &S::m_paddingRight,
                                          &S::m_paddingBottom,
                                          &S::m_minWidth,
                                          &S::m_animation,
                                          &S::m_duration,
                                          &S::m_easing,
                                          &S::m_placeholder,
                                          &S::m_iconSize,
                                          &S::m_buttonBorderRadius,
                                          &S::m_buttonBorderWidth,
                                          &S::m_iconColor,
                                          &S::m_buttonBorderColor,
                                          &S::m_buttonBackColor,
                                          &S::m_dropShadow};
// Adding, removing or swapping an entry in either table changes the record's layout, and records
// already stored would then load values into the wrong members.
constexpr StoredField kTrailingFields[] = {&S::m_closeOnClick};

// Integers and colours are 32 bits in the record whatever the platform's
// widths.
void Exchange(CArchive& ar, CStyleSettings& s, const StoredField& f) {
    if (ar.IsStoring()) {
        if (f.text)
            ar << s.*f.text;
        else if (f.integer)
            ar << static_cast<std::int32_t>(s.*f.integer);
        else
            ar << static_cast<std::uint32_t>(s.*f.color);
        return;
    }
    if (f.text) {
        ar >> s.*f.text;
    } else if (f.integer) {
        // Read through a local of the stored width, since the member's own type may select another
        // overload or size.
        std::int32_t v;
        ar >> v;
        s.*f.integer = v;
    } else {
        // Unsigned, so a wider COLORREF gets zeros in its upper bits instead of a copied sign bit.
        std::uint32_t v;
        ar >> v;
        s.*f.color = v;
    }
}

template <size_t N>
void ExchangeAll(CArchive& ar, CStyleSettings& s, const StoredField (&fields)[N]) {
    // If a read throws, the fields before it already hold loaded values and the later ones keep
    // their old ones.
    for (const StoredField& f : fields)
        Exchange(ar, s, f);
}
} // namespace

void CStyleSettings::SerializeLeading(CArchive& ar) {
    ExchangeAll(ar, *this, kLeadingFields);
}

void CStyleSettings::SerializeTrailing(CArchive& ar) {
    ExchangeAll(ar, *this, kTrailingFields);
}

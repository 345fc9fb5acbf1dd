#include "CVelmoraExtension.h"

#include "../framework/CArchive.h"
#include "../output/ValueFormat.h"

namespace {
// Smallest stored map entry: two texts with one length byte each.
constexpr ULONGLONG kMinStoredPairBytes = 2;
} // namespace

CVelmoraExtension::CVelmoraExtension() {
    // The host moves the object before it asks for anything sized; zero keeps
    // an unplaced object's output reproducible.
    m_rect = RECT{0, 0, 0, 0};
    m_breakpoint = -1;
    SetDefaults();
}

CVelmoraExtension::~CVelmoraExtension() = default;

void* CVelmoraExtension::DestroyObject(unsigned int flags) {
    this->~CVelmoraExtension();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

void CVelmoraExtension::SetDefaults() {
    m_minWidth = u"250";
    m_placeholder = u"Search...";
    m_fontName = u"Arial";
    m_fontSize = 10;
    m_reserved1 = 0;
    m_textColor = RGB(0, 0, 0);
    m_menuBackColor = RGB(0xF6, 0xF6, 0xF6);
    m_textHoverColor = RGB(0, 0, 0);
    m_backHoverColor = RGB(0xDD, 0xDD, 0xDD);
    m_menuBorderColor = RGB(0xDD, 0xDD, 0xDD);
    m_menuBorderWidth = 0;
    m_reserved2 = 2;
    m_fontStyle = 0;
    m_paddingLeft = 16;
    m_paddingTop = 12;
    m_paddingRight = 16;
    m_paddingBottom = 12;
    m_animation = 1;
    m_duration = 200;
    m_easing = 0;
    m_closeOnClick = 0;
    m_iconSize = 24;
    m_buttonBorderRadius = 0;
    m_buttonBorderWidth = 0;
    m_iconColor = RGB(0xFF, 0xFF, 0xFF);
    m_buttonBorderColor = RGB(0x4C, 0xAF, 0x50);
    m_buttonBackColor = RGB(0x4C, 0xAF, 0x50);
    m_dropShadow = 1;
    static const char16_t* const kDefaultItems[] = {u"Home", u"Blog", u"Contact", u"Work",
                                                    u"About"};
    for (const char16_t* text : kDefaultItems)
        m_items.AddNew().m_text = text;
    StoreBreakpointData();
}

int CVelmoraExtension::GetVersion() {
    return 10;
}

CString CVelmoraExtension::GetHeaderHtml() {
    return CString();
}

void CVelmoraExtension::Move(int left, int top, int right, int bottom) {
    m_rect.left = left;
    m_rect.top = top;
    m_rect.right = right;
    m_rect.bottom = bottom;
}

void CVelmoraExtension::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(kProjectDataVersion);
        CMenuItem::SerializeList(ar, m_items);
        ar << m_fontName << static_cast<std::int32_t>(m_fontSize)
           << static_cast<std::int32_t>(m_reserved1) << static_cast<std::uint32_t>(m_textColor)
           << static_cast<std::uint32_t>(m_textHoverColor)
           << static_cast<std::uint32_t>(m_menuBackColor)
           << static_cast<std::uint32_t>(m_backHoverColor)
           << static_cast<std::uint32_t>(m_menuBorderColor)
           << static_cast<std::int32_t>(m_menuBorderWidth) << static_cast<std::int32_t>(m_fontStyle)
           << static_cast<std::int32_t>(m_reserved2) << static_cast<std::int32_t>(m_paddingLeft)
           << static_cast<std::int32_t>(m_paddingTop) << static_cast<std::int32_t>(m_paddingRight)
           << static_cast<std::int32_t>(m_paddingBottom) << m_minWidth
           << static_cast<std::int32_t>(m_animation) << static_cast<std::int32_t>(m_duration)
           << static_cast<std::int32_t>(m_easing) << m_placeholder
           << static_cast<std::int32_t>(m_iconSize)
           << static_cast<std::int32_t>(m_buttonBorderRadius)
           << static_cast<std::int32_t>(m_buttonBorderWidth)
           << static_cast<std::uint32_t>(m_iconColor)
           << static_cast<std::uint32_t>(m_buttonBorderColor)
           << static_cast<std::uint32_t>(m_buttonBackColor)
           << static_cast<std::int32_t>(m_dropShadow);
        ar.WriteCount(static_cast<ULONGLONG>(m_breakpointData.GetCount()));
        for (POSITION pos = m_breakpointData.GetStartPosition(); pos;) {
            CString key, value;
            m_breakpointData.GetNextAssoc(pos, key, value);
            ar << key << value;
        }
        ar << static_cast<std::int32_t>(m_closeOnClick);
        return;
    }

    m_items.RemoveAll();
    std::int32_t version;
    ar >> version;
    CMenuItem::SerializeList(ar, m_items);
    auto readInt = [&ar](int& member) {
        std::int32_t v;
        ar >> v;
        member = v;
    };
    auto readColor = [&ar](COLORREF& member) {
        std::uint32_t v;
        ar >> v;
        member = v;
    };
    ar >> m_fontName;
    readInt(m_fontSize);
    readInt(m_reserved1);
    readColor(m_textColor);
    readColor(m_textHoverColor);
    readColor(m_menuBackColor);
    readColor(m_backHoverColor);
    readColor(m_menuBorderColor);
    readInt(m_menuBorderWidth);
    readInt(m_fontStyle);
    readInt(m_reserved2);
    readInt(m_paddingLeft);
    readInt(m_paddingTop);
    readInt(m_paddingRight);
    readInt(m_paddingBottom);
    ar >> m_minWidth;
    readInt(m_animation);
    readInt(m_duration);
    readInt(m_easing);
    ar >> m_placeholder;
    readInt(m_iconSize);
    readInt(m_buttonBorderRadius);
    readInt(m_buttonBorderWidth);
    readColor(m_iconColor);
    readColor(m_buttonBorderColor);
    readColor(m_buttonBackColor);
    readInt(m_dropShadow);
    if (version >= 101) {
        ULONGLONG count = ar.ReadCount(kMinStoredPairBytes);
        for (ULONGLONG i = 0; i < count; ++i) {
            CString key, value;
            ar >> key >> value;
            m_breakpointData.SetAt(key, value);
        }
    }
    if (version >= 102)
        readInt(m_closeOnClick);
}

int CVelmoraExtension::UseDIV() {
    return 1;
}

CString CVelmoraExtension::GetBkColor() {
    return CString();
}

CString CVelmoraExtension::GetBeginOfBodyHTML() {
    return CString();
}

CString CVelmoraExtension::GetUniqueName() {
    return CString();
}

void CVelmoraExtension::SetUniqueName(PCXSTR) {}

void CVelmoraExtension::SetSiteStructure(PCXSTR text) {
    m_siteStructure.Parse(text);
}

void CVelmoraExtension::SetID(int) {}

int CVelmoraExtension::IncludePngFix() {
    return 0;
}

int CVelmoraExtension::GetURLCountMenu(const CMenuItem& item) const {
    int count = 0;
    for (int i = 0; i < item.m_children.GetSize(); ++i)
        count += 1 + GetURLCountMenu(item.m_children[i]);
    return count;
}

int CVelmoraExtension::GetURLCount() {
    int count = m_items.GetSize();
    for (int i = 0; i < m_items.GetSize(); ++i)
        count += GetURLCountMenu(m_items[i]);
    return count;
}

CMenuItem* CVelmoraExtension::GetMenuItem(int number, int& counter, CMenuItem* parent) {
    CMenuItemArray& list = parent ? parent->m_children : m_items;
    for (int i = 0; i < list.GetSize(); ++i) {
        if (++counter == number)
            return &list[i];
        if (CMenuItem* found = GetMenuItem(number, counter, &list[i]))
            return found;
    }
    return nullptr;
}

CString CVelmoraExtension::GetURL(int number) {
    int counter = -1;
    CMenuItem* item = GetMenuItem(number, counter, nullptr);
    return item ? item->m_url : CString();
}

void CVelmoraExtension::SetURL(int number, PCXSTR url) {
    int counter = -1;
    if (CMenuItem* item = GetMenuItem(number, counter, nullptr))
        item->m_url = url;
}

CString CVelmoraExtension::GetBkImage() {
    return CString();
}

int CVelmoraExtension::GetAssetCount() {
    return 0;
}

CString CVelmoraExtension::GetAssetFileName(int) {
    return CString();
}

void CVelmoraExtension::SetAssetFileName(int, PCXSTR) {}

CString CVelmoraExtension::GetTheme() {
    return CString();
}

void CVelmoraExtension::SetPublishFolders(const CStringArray& folders) {
    m_publishFolders.RemoveAll();
    for (int i = 0; i < folders.GetSize(); ++i)
        m_publishFolders.Add(folders[i]);
}

void CVelmoraExtension::SetRootFolder(PCXSTR) {}

void CVelmoraExtension::SetSharedFolder(PCXSTR) {}

void CVelmoraExtension::SetStyleSheet(PCXSTR) {}

CString CVelmoraExtension::GetEndOfBodyHTML() {
    return CString();
}

CString CVelmoraExtension::GetStartofPageHTML() {
    return CString();
}

int CVelmoraExtension::GetDisplayMode() {
    return 0;
}

void CVelmoraExtension::LoadBreakpointData(int breakpoint, int) {
    m_breakpoint = breakpoint;
    CString value;
    if (m_breakpointData.Lookup(IntToString(breakpoint), value))
        m_fontSize = LeadingInt(GetSubString(value, 0, u'|'));
}

void CVelmoraExtension::StoreBreakpointData() {
    m_breakpointData.SetAt(IntToString(m_breakpoint), IntToString(m_fontSize));
}

CString CVelmoraExtension::GetBreakPointCSS(int, int, int breakpoint, int) {
    int size = m_fontSize;
    CString value;
    if (m_breakpointData.Lookup(IntToString(breakpoint), value)) {
        int stored = LeadingInt(GetSubString(value, 0, u'|'));
        if (stored != 0)
            size = stored;
    }
    CString css(u"#$ID$-input, #$ID$-menu\r\n{\r\n   font-size: ");
    css += FontSizeToPixels(size);
    css += u"px;\r\n}\r\n";
    return css;
}

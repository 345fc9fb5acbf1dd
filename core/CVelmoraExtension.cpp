/*
 * Implements the object a host program drives to edit, save and publish a menu. It owns the item
 * tree, the style, the font sizes by breakpoint and the list of publish folders. Serialize loads
 * and stores the first three as one versioned record. For output, most calls gather the current
 * state with Page or pass on just the style or folders, and PageOutput does the work. Host calls
 * this menu has no use for answer with fixed values or ignore their argument.
 */
#include "CVelmoraExtension.h"

#include "../framework/CArchive.h"
#include "../output/PageOutput.h"
#include "../output/ValueFormat.h"

namespace {
// Smallest stored map entry: two texts with one length byte each.
constexpr ULONGLONG kMinStoredPairBytes = 2;
} // namespace

CVelmoraExtension::CVelmoraExtension() {
    // The host moves the object before it asks for anything sized; zero keeps
    // an unplaced object's output reproducible.
    m_rect = RECT{0, 0, 0, 0};
    // Must be set before SetDefaults, whose StoreBreakpointData uses it as the key: the first font
    // size is filed under "-1".
    m_breakpoint = -1;
    SetDefaults();
}

CVelmoraExtension::~CVelmoraExtension() = default;

// Bit 0 of flags decides whether the memory is freed as well; without it only the destructor runs
// and the storage stays with the caller. The returned pointer is just an address, since the object
// is gone in either case.
void* CVelmoraExtension::DestroyObject(unsigned int flags) {
    this->~CVelmoraExtension();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

// The five items are appended, so the list is expected to be empty, as it is when the constructor
// calls this.
void CVelmoraExtension::SetDefaults() {
    m_style = CStyleSettings();
    static const char16_t* const kDefaultItems[] = {u"Home", u"Blog", u"Contact", u"Work",
                                                    u"About"};
    for (const char16_t* text : kDefaultItems)
        m_items.AddNew().m_text = text;
    StoreBreakpointData();
}

// Separate from the version in the stored record, which is kProjectDataVersion.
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
        // The host saves while this runs: nothing may unwind into it. A
        // failure (a tree deeper than can be read back, no memory, a file
        // that refuses the bytes) is left on the archive for the host, which
        // then keeps nothing of the record.
        try {
            Store(ar);
        } catch (const CArchiveException& error) {
            ar.SetStoreFailure(error.m_cause);
        } catch (...) {
            ar.SetStoreFailure(CArchiveException::genericException);
        }
        return;
    }

    // Loading, unlike storing, lets exceptions through to the caller. The constructor's default
    // items go first, so they do not mix with the stored ones.
    m_items.RemoveAll();
    std::int32_t version;
    ar >> version;
    CMenuItem::SerializeList(ar, m_items);
    m_style.SerializeLeading(ar);
    // Each version only adds to the end of the record: 100 would hold the items and the leading
    // style, 101 adds the breakpoint map and 102 the trailing style. For an older record the
    // members without stored data keep the values they had.
    if (version >= 101) {
        ULONGLONG count = ar.ReadCount(kMinStoredPairBytes);
        for (ULONGLONG i = 0; i < count; ++i) {
            CString key, value;
            ar >> key >> value;
            m_breakpointData.SetAt(key, value);
        }
    }
    if (version >= 102)
        m_style.SerializeTrailing(ar);
    // The file stands right after the record, whatever was read ahead.
    ar.Flush();
}

// The order has to match the reading half of Serialize step for step, because the record carries
// no field names. A new field belongs at the end, under a higher version with its own test there.
// Errors are thrown from here and caught in Serialize.
void CVelmoraExtension::Store(CArchive& ar) {
    ar << static_cast<std::int32_t>(kProjectDataVersion);
    CMenuItem::SerializeList(ar, m_items);
    m_style.SerializeLeading(ar);
    ar.WriteCount(static_cast<ULONGLONG>(m_breakpointData.GetCount()));
    for (POSITION pos = m_breakpointData.GetStartPosition(); pos;) {
        CString key, value;
        m_breakpointData.GetNextAssoc(pos, key, value);
        ar << key << value;
    }
    m_style.SerializeTrailing(ar);
    // The host's file holds the whole record when the call returns.
    ar.Flush();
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

// The name is dropped; GetUniqueName answers with an empty text whatever was set.
void CVelmoraExtension::SetUniqueName(PCXSTR) {}

void CVelmoraExtension::SetSiteStructure(PCXSTR text) {
    m_siteStructure.Parse(text);
}

void CVelmoraExtension::SetID(int) {}

int CVelmoraExtension::IncludePngFix() {
    return 0;
}

// Counts everything below the item but not the item itself: two children, one of which has three
// of its own, give 5.
int CVelmoraExtension::GetURLCountMenu(const CMenuItem& item) const {
    int count = 0;
    for (int i = 0; i < item.m_children.GetSize(); ++i)
        count += 1 + GetURLCountMenu(item.m_children[i]);
    return count;
}

int CVelmoraExtension::GetURLCount() {
    return m_menuIndex.Count(m_items);
}

// Numbers the items from the top down, each parent before its children, and the counter is shared
// by the whole recursion. Started at 0 it numbers from 1: Home is 1, its only child 2, the next
// top item 3. Null means the number is past the end or below the first. The pointer leads into the
// array itself, so it must not be kept across a change to the list.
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

// A number without an item gives an empty text here and is ignored by SetURL.
CString CVelmoraExtension::GetURL(int number) {
    CMenuItem* item = m_menuIndex.Find(m_items, number);
    return item ? item->m_url : CString();
}

void CVelmoraExtension::SetURL(int number, PCXSTR url) {
    if (CMenuItem* item = m_menuIndex.Find(m_items, number))
        item->m_url = url;
}

CString CVelmoraExtension::GetBkImage() {
    return CString();
}

// With no assets reported, GetAssetFileName has only an empty text to give and SetAssetFileName
// keeps nothing.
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

// Replaces the earlier list entry by entry, so the object does not depend on the host's array
// after the call.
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

// The breakpoint becomes current even when nothing is stored for it; the font size then stays as
// it was, and the next StoreBreakpointData files it under the new key.
void CVelmoraExtension::LoadBreakpointData(int breakpoint, int) {
    m_breakpoint = breakpoint;
    CString value;
    if (m_breakpointData.Lookup(IntToString(breakpoint), value))
        m_style.m_fontSize = LeadingInt(GetSubString(value, 0, u'|'));
}

// Files the font size under the current breakpoint, for example "16" under "480". Call it before
// LoadBreakpointData moves to another breakpoint, which may overwrite m_fontSize.
void CVelmoraExtension::StoreBreakpointData() {
    m_breakpointData.SetAt(IntToString(m_breakpoint), IntToString(m_style.m_fontSize));
}

// Works from the breakpoint passed in and the stored map, not from m_breakpoint; a font size
// changed since the last StoreBreakpointData is not in that map yet.
CString CVelmoraExtension::GetBreakPointCSS(int, int, int breakpoint, int) {
    return PageOutput::BreakPointCss(m_style, m_breakpointData, breakpoint);
}

// Made anew for each output call, so HTML, CSS and copied files reflect the state at that moment.
CPageModel CVelmoraExtension::Page() {
    return CPageModel{m_style, m_items, m_rect, m_publishFolders};
}

CString CVelmoraExtension::GetHtml(PCXSTR) {
    return PageOutput::Html(Page());
}

CString CVelmoraExtension::GetCSS() {
    return PageOutput::Css(Page());
}

// Needs the style alone, so changes to the items or the rectangle do not affect the script.
CString CVelmoraExtension::GetDocumentReadyScript() {
    return PageOutput::DocumentReadyScript(m_style);
}

int CVelmoraExtension::CopyFiles(PCXSTR folder, PCXSTR) {
    // Nothing may unwind into the host: a failure (no memory) is 0.
    try {
        return PageOutput::CopyFiles(Page(), folder);
    } catch (...) {
        return 0;
    }
}

void CVelmoraExtension::IncludeResource(CStringArray& files) {
    PageOutput::IncludeResource(Page(), files);
}

void CVelmoraExtension::IncludeFonts(CStringArray& fonts) {
    PageOutput::IncludeFonts(m_style, fonts);
}

// From here to CopyLinkedFiles the calls work from m_publishFolders and their arguments, so
// SetPublishFolders has to come before them.
CString CVelmoraExtension::GetPublishSubFolder(const CString& path) {
    return PageOutput::PublishSubFolder(m_publishFolders, path);
}

CString CVelmoraExtension::GetRealURL(const CString& link) {
    return PageOutput::RealURL(m_publishFolders, link);
}

CString CVelmoraExtension::PrepareImagesFolder(const CString& root, const CString& file) {
    return PageOutput::PrepareImagesFolder(m_publishFolders, root, file);
}

void CVelmoraExtension::CopyLinkedFiles(const CString& root, const CMenuItem& item) {
    PageOutput::CopyLinkedFiles(m_publishFolders, root, item);
}

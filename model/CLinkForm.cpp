/*
 * Translates between a stored link string and the kind, page, file and target fields that a dialog
 * edits. Open() finds the current page and classifies the link; the Change and Choose methods then
 * update the fields after a user's choice, and Finish() composes a file link at the end. A table
 * with one row per Link To entry drives which controls ShowKind() shows and enables, and what
 * ChangeKind() puts into the link. The bookmark list is shared state: it holds the entries of the
 * page that filled it last, and a "#name" link is judged against it.
 */
#include "CLinkForm.h"

#include <utility>

const char16_t* const CLinkForm::kSmartLinks[kSmartLinkCount] = {
    u"smartlink://parent", u"smartlink://child", u"smartlink://next",  u"smartlink://previous",
    u"smartlink://back",   u"smartlink://close", u"smartlink://print", u"smartlink://reload",
};

namespace {
using C = LinkControl;

// What each entry of the Link To list shows and enables, and what picking
// it does. Select... goes with the page box, Browse... with the file box.
struct KindSetup {
    const char16_t* label;
    bool urlBox;
    bool pageBox;
    bool fileBox;
    bool targetList;
    bool bookmarkList;
    const char16_t* link; // what the link becomes when the entry is picked
    bool clearsTarget;    // picking it opens the link in the same window
    LinkControl focus;
};
// Indexed by link kind, so the rows must stay in the order kExternal, kPage, kEmail, kFile.
// kSmartLink has no row and must not be used as an index.
const KindSetup kKinds[] = {
    {u"&URL:", true, false, false, true, false, u"http://", false, C::urlBox},
    {u"&Page:", false, true, false, true, true, u"", false, C::selectButton},
    {u"T&o:", true, false, false, false, false, u"mailto:", true, C::urlBox},
    // The URL box, which takes the focus for the other typed kinds, is hidden.
    {u"&Filename:", false, false, true, true, false, u"file://", true, C::browseButton},
};
} // namespace

int CLinkForm::TargetKindOf(const CString& target) {
    if (target.IsEmpty() || target.CompareNoCase(u"_self") == 0)
        return kSameWindow;
    return target.CompareNoCase(u"_blank") == 0 ? kNewWindow : kOtherWindow;
}

CXmlNode* CLinkForm::FindElement(CXmlDocument* document, const char16_t* attribute,
                                 const CString& value) {
    if (!document || value.IsEmpty())
        return nullptr;
    // Depth first through the parent links, without a stack: site structures
    // may nest as deep as they are long.
    const CXmlNode* root = &document->m_root;
    CXmlNode* element = root->m_childNodes.GetHead();
    while (element) {
        // An element is tested before its children are entered, which gives the document order the
        // header promises.
        if (CXmlDocument::GetAttribute(element, attribute).CompareNoCase(value) == 0)
            return element;
        if (!element->m_childNodes.IsEmpty()) {
            element = element->m_childNodes.GetHead();
            continue;
        }
        // Up until an element with a next sibling.
        while (element != root) {
            // An element's own address serves as its POSITION in the parent's list. The first
            // GetNext steps past the element itself, and the second fetches the sibling. With a
            // holding b and c, and d after a, the walk goes a, b, c, then climbs from c to a and
            // finds d; from d it climbs to the root and ends.
            POSITION next = reinterpret_cast<POSITION>(element);
            element->m_parent->m_childNodes.GetNext(next);
            if (next) {
                element = element->m_parent->m_childNodes.GetNext(next);
                break;
            }
            element = element->m_parent;
        }
        if (element == root)
            element = nullptr;
    }
    return nullptr;
}

void CLinkForm::FillBookmarks(CXmlNode* page, CLinkView& view) {
    // Starts again with just the empty entry, so that no bookmark of an earlier page remains. Only
    // direct children of the page are looked at below.
    m_bookmarks.assign(1, CString());
    for (POSITION position = page->m_childNodes.GetHeadPosition(); position;) {
        auto* child = page->m_childNodes.GetNext(position);
        if (child->m_name.CompareNoCase(u"bookmark") == 0)
            m_bookmarks.push_back(CXmlDocument::GetAttribute(child, u"name"));
    }
    view.FillBookmarks(m_bookmarks);
}

bool CLinkForm::HasBookmark(const CString& name) const {
    for (const CString& entry : m_bookmarks)
        if (entry.CompareNoCase(name) == 0)
            return true;
    return false;
}

void CLinkForm::Open(CXmlDocument* document, CLinkView& view) {
    m_pCurrentPage = FindElement(document, u"current_page", u"true");
    // This has to come before Classify, which checks a link such as "#team" against the current
    // page's bookmarks.
    if (m_pCurrentPage)
        FillBookmarks(m_pCurrentPage, view);
    m_targetKind = TargetKindOf(m_target);
    view.Show(C::browseButton, false);
    view.Show(C::fileBox, false);
    Classify(document, view);
    // Classify has shown an empty link as external by now; this turns it into a page link with the
    // prompt as its page name. The stored target is kept, as the page row does not clear it.
    if (m_link.IsEmpty()) {
        m_linkKind = kPage;
        ChangeKind(view);
    }
    view.Enable(C::valueBox, m_targetKind == kOtherWindow);
}

void CLinkForm::ShowKind(int kind, CLinkView& view) {
    const KindSetup& setup = kKinds[kind];
    m_linkKind = kind;
    view.SetLinkLabel(setup.label);
    view.Show(C::urlBox, setup.urlBox);
    if (setup.urlBox)
        view.Enable(C::urlBox, true);
    view.Show(C::pageBox, setup.pageBox);
    view.Show(C::selectButton, setup.pageBox);
    view.Show(C::browseButton, setup.fileBox);
    view.Show(C::fileBox, setup.fileBox);
    view.Show(C::typeList, false);
    view.Enable(C::targetList, setup.targetList);
    view.Enable(C::bookmarkList, setup.bookmarkList);
}

void CLinkForm::Classify(CXmlDocument* document, CLinkView& view) {
    const int colon = m_link.Find(u':');
    if (colon >= 0) {
        // The part before the first colon decides, in any case: "MailTo:x" is an e-mail link. A
        // scheme not named below counts as external.
        CString scheme = m_link.Left(colon);
        scheme.MakeLower();
        if (scheme == u"mailto") {
            ShowKind(kEmail, view);
        } else if (scheme == u"file") {
            ShowKind(kFile, view);
            const int start = m_link.Find(u"file://"); // with its case
            if (start >= 0)
                m_fileName = m_link.Mid(start + 7);
        } else if (scheme == u"smartlink") {
            // Set by hand instead of through ShowKind, since kKinds has no row for this kind.
            m_linkKind = kSmartLink;
            view.SetLinkLabel(u"Type:");
            for (LinkControl control :
                 {C::selectButton, C::browseButton, C::fileBox, C::pageBox, C::urlBox})
                view.Show(control, false);
            view.Enable(C::targetList, true);
            view.Enable(C::bookmarkList, false);
            for (int type = 0; type < kSmartLinkCount; ++type)
                if (m_link == kSmartLinks[type])
                    m_smartLinkType = type;
            // The type shows what the item does; nothing is composed from
            // the list, so it is not offered for change.
            view.Show(C::typeList, true);
            view.Enable(C::typeList, false);
        } else {
            ShowKind(kExternal, view);
        }
        return;
    }

    // A link inside the project.
    view.SetLinkLabel(u"&Page:");
    m_pageName = kPrompt;
    CXmlNode* page = nullptr;
    if (m_link.Find(u"./") >= 0) {
        // "./sub/about.html#team" becomes "about.html#team" and then "about", the name looked up
        // in the document; cutting at the last dot removes the bookmark along with the extension.
        CString name = m_link.Mid(m_link.ReverseFind(u'/') + 1);
        const int dot = name.ReverseFind(u'.');
        if (dot >= 0)
            name = name.Left(dot);
        page = FindElement(document, u"name", name);
        if (page) {
            ShowKind(kPage, view);
            m_pageName = name;
            FillBookmarks(page, view);
        }
    }
    const int hash = m_link.Find(u'#');
    if (hash >= 0) {
        const CString bookmark = m_link.Mid(hash + 1);
        // The list now belongs to the page found above, or still to the current page when the link
        // is "#team" alone. A bookmark that is not in it makes the link external, even if its page
        // was found.
        if (HasBookmark(bookmark)) {
            view.SelectBookmark(bookmark);
            ShowKind(kPage, view);
        } else {
            ShowKind(kExternal, view);
        }
    } else if (!page) {
        ShowKind(kExternal, view);
    }
}

void CLinkForm::ChangeKind(CLinkView& view) {
    // Also keeps kSmartLink and a negative index from reading outside kKinds.
    if (m_linkKind < kExternal || m_linkKind > kFile)
        return; // no entry picked
    const KindSetup& setup = kKinds[m_linkKind];
    // A page link typed or chosen before stays when it turns external.
    if (m_linkKind != kExternal || m_link.Find(u"./") < 0)
        m_link = setup.link;
    if (m_linkKind == kPage)
        m_pageName = kPrompt;
    // Text and kind of the target change together, before the value box is enabled or disabled by
    // the kind below.
    if (setup.clearsTarget) {
        m_target.Empty();
        m_targetKind = kSameWindow;
    }
    ShowKind(m_linkKind, view);
    view.SelectBookmark(CString());
    view.Focus(setup.focus);
    view.Enable(C::valueBox, m_targetKind == kOtherWindow);
}

void CLinkForm::ChangeBookmark(const CString& entry) {
    const int hash = m_link.Find(u'#');
    if (entry.IsEmpty()) {
        // The empty entry removes the bookmark whatever the link kind is, while a name is added to
        // page links only.
        if (hash >= 0)
            m_link = m_link.Left(hash);
    } else if (m_linkKind == kPage) {
        // An old bookmark is replaced, not extended: "./about.html#team" with "jobs" gives
        // "./about.html#jobs". An empty link gives "#jobs", a bookmark of the current page.
        m_link = (hash >= 0 ? m_link.Left(hash) : m_link) + u"#" + entry;
    }
}

void CLinkForm::ChangeTarget(CLinkView& view) {
    if (m_targetKind == kSameWindow)
        m_target = u"_self";
    else if (m_targetKind == kNewWindow)
        m_target = u"_blank";
    else if (m_targetKind == kOtherWindow)
        m_target.Empty();
    view.Enable(C::valueBox, m_targetKind == kOtherWindow);
}

void CLinkForm::ChoosePage(CXmlNode* element, CLinkView& view) {
    // Without an element the old page name, link and bookmark entries stay, but the kind still
    // becomes kPage and the empty bookmark entry is selected.
    if (element) {
        m_pageName = CXmlDocument::GetAttribute(element, u"name");
        m_link = CXmlDocument::GetAttribute(element, u"url");
        FillBookmarks(element, view);
    }
    m_linkKind = kPage;
    view.SelectBookmark(CString());
}

void CLinkForm::Finish() {
    // ChooseFile only stores the path, so the link takes it up here. This is the reverse of the
    // split in Classify.
    if (m_linkKind == kFile)
        m_link = u"file://" + m_fileName;
}

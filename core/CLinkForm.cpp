/*
 * Turns a menu item's link and target into the state of a link form and back, showing and enabling
 * the view's controls to suit the kind of link. Open fills the bookmark list from the current
 * page, then Classify derives the kind from the text of m_link. Later edits go through ChangeKind,
 * ChangeBookmark, ChangeTarget and ChoosePage, which update m_link and m_target directly. A file
 * name is the exception: it stays apart in m_fileName until Finish puts it into the link, so
 * Finish has to run before m_link is read.
 */
#include "CLinkForm.h"

#include <utility>

// Classify stores the index of the matching text as m_smartLinkType, so the order here is the
// numbering of the types: parent is 0, reload is 7.
const char16_t* const CLinkForm::kSmartLinks[kSmartLinkCount] = {
    u"smartlink://parent", u"smartlink://child", u"smartlink://next",  u"smartlink://previous",
    u"smartlink://back",   u"smartlink://close", u"smartlink://print", u"smartlink://reload",
};

namespace {
using C = LinkControl;

void ShowAll(CLinkView& view, std::initializer_list<LinkControl> controls, bool show) {
    for (LinkControl control : controls)
        view.Show(control, show);
}
} // namespace

// An empty target counts as the same window, like "_self". Any other name than "_self" and
// "_blank", such as "_top", is kOtherWindow, the one kind for which the value box is enabled.
int CLinkForm::TargetKindOf(const CString& target) {
    if (target.IsEmpty() || target.CompareNoCase(u"_self") == 0)
        return kSameWindow;
    return target.CompareNoCase(u"_blank") == 0 ? kNewWindow : kOtherWindow;
}

// Searches depth first in document order and returns the first element whose attribute equals the
// value, ignoring case. The root itself is not compared, only what lies below it. The result
// points into the document, which keeps ownership.
CXmlNode* CLinkForm::FindElement(CXmlDocument* document, const char16_t* attribute,
                                 const CString& value) {
    if (!document || value.IsEmpty())
        return nullptr;
    // An explicit stack: site structures may nest thousands of levels deep.
    std::vector<std::pair<const CObList*, POSITION>> stack;
    stack.emplace_back(&document->m_root.m_childNodes,
                       document->m_root.m_childNodes.GetHeadPosition());
    while (!stack.empty()) {
        // Both names refer into the top stack entry, so GetNext advances the stored position and
        // the list resumes at the next sibling once the children are done. The emplace_back below
        // may move the stack's storage; neither name may be used after it.
        auto& [list, position] = stack.back();
        if (!position) {
            stack.pop_back();
            continue;
        }
        auto* element = static_cast<CXmlNode*>(list->GetNext(position));
        if (CXmlDocument::GetAttribute(element, attribute).CompareNoCase(value) == 0)
            return element;
        if (!element->m_childNodes.IsEmpty())
            stack.emplace_back(&element->m_childNodes, element->m_childNodes.GetHeadPosition());
    }
    return nullptr;
}

// Rebuilds the list from the page's direct children only. The empty first entry stands for no
// bookmark, and because of it HasBookmark accepts an empty name.
void CLinkForm::FillBookmarks(CXmlNode* page, CLinkView& view) {
    m_bookmarks.assign(1, CString());
    for (POSITION position = page->m_childNodes.GetHeadPosition(); position;) {
        auto* child = static_cast<CXmlNode*>(page->m_childNodes.GetNext(position));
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
    // The current page's bookmarks must be in place before Classify, which looks up a link such as
    // "#team" in them.
    m_pCurrentPage = FindElement(document, u"current_page", u"true");
    if (m_pCurrentPage)
        FillBookmarks(m_pCurrentPage, view);
    m_targetKind = TargetKindOf(m_target);
    ShowAll(view, {C::browseButton, C::fileBox}, false);
    Classify(document, view);
    // Classify shows an empty link as external, since it finds neither a colon nor a page. A new
    // item starts as a page link instead, and ChangeKind sets the controls again for that.
    if (m_link.IsEmpty()) {
        m_linkKind = kPage;
        ChangeKind(view);
    }
    view.Enable(C::valueBox, m_targetKind == kOtherWindow);
}

void CLinkForm::ShowAsExternal(CLinkView& view) {
    m_linkKind = kExternal;
    view.SetLinkLabel(u"&URL:");
    view.Show(C::urlBox, true);
    ShowAll(view, {C::selectButton, C::pageBox}, false);
    view.Enable(C::targetList, true);
    view.Enable(C::bookmarkList, false);
}

void CLinkForm::ShowAsPage(CLinkView& view) {
    m_linkKind = kPage;
    view.Enable(C::targetList, true);
    view.Enable(C::bookmarkList, true);
    ShowAll(view, {C::selectButton, C::pageBox}, true);
    view.Show(C::urlBox, false);
}

// The text before the first colon, in lower case, decides the kind, so "MAILTO:" counts as e-mail
// and an unlisted scheme such as "https" as external. Without a colon the link is a page link only
// if its page or its bookmark is found; otherwise it is shown as external with its text unchanged.
void CLinkForm::Classify(CXmlDocument* document, CLinkView& view) {
    const int colon = m_link.Find(u':');
    if (colon >= 0) {
        CString scheme = m_link.Left(colon);
        scheme.MakeLower();
        if (scheme == u"mailto") {
            m_linkKind = kEmail;
            view.SetLinkLabel(u"T&o:");
            view.Show(C::urlBox, true);
            ShowAll(view, {C::pageBox, C::selectButton}, false);
            view.Enable(C::targetList, false);
            view.Enable(C::bookmarkList, false);
        } else if (scheme == u"file") {
            m_linkKind = kFile;
            view.SetLinkLabel(u"Filename:");
            ShowAll(view, {C::browseButton, C::fileBox}, true);
            ShowAll(view, {C::selectButton, C::pageBox, C::urlBox}, false);
            view.Enable(C::targetList, true);
            view.Enable(C::bookmarkList, false);
            const int start = m_link.Find(u"file://"); // with its case
            if (start >= 0)
                m_fileName = m_link.Mid(start + 7);
        } else if (scheme == u"smartlink") {
            m_linkKind = kSmartLink;
            view.SetLinkLabel(u"Type:");
            ShowAll(view, {C::selectButton, C::browseButton, C::fileBox, C::pageBox, C::urlBox},
                    false);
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
            ShowAsExternal(view);
        }
        return;
    }

    // A link inside the project.
    view.SetLinkLabel(u"&Page:");
    m_pageName = kPrompt;
    CXmlNode* page = nullptr;
    // The page name is what stands between the last slash and the last dot:
    // "./sub/about.html#team" gives "about.html#team", then "about". "../" contains "./" too, so
    // links to a parent folder also come here.
    if (m_link.Find(u"./") >= 0) {
        CString name = m_link.Mid(m_link.ReverseFind(u'/') + 1);
        const int dot = name.ReverseFind(u'.');
        if (dot >= 0)
            name = name.Left(dot);
        page = FindElement(document, u"name", name);
        if (page) {
            ShowAsPage(view);
            m_pageName = name;
            // Replaces the current page's bookmarks with those of the linked page, so that the
            // test of the "#" part below is made against the right page.
            FillBookmarks(page, view);
        }
    }
    // This has the last word: a bookmark missing from the list turns even a page found above into
    // an external link. A bare "#" passes as a page link, as its empty name matches the first
    // entry.
    const int hash = m_link.Find(u'#');
    if (hash >= 0) {
        const CString bookmark = m_link.Mid(hash + 1);
        if (HasBookmark(bookmark)) {
            view.SelectBookmark(bookmark);
            ShowAsPage(view);
        } else {
            ShowAsExternal(view);
        }
    } else if (!page) {
        ShowAsExternal(view);
    }
}

// Expects m_linkKind to hold the new kind already, and starts the link afresh for it. A smart link
// takes the default branch and returns with link and controls untouched.
void CLinkForm::ChangeKind(CLinkView& view) {
    switch (m_linkKind) {
    case kExternal:
        if (m_link.Find(u"./") < 0)
            m_link = u"http://";
        view.SetLinkLabel(u"&URL:");
        view.Show(C::urlBox, true);
        view.Enable(C::urlBox, true);
        ShowAll(view, {C::pageBox, C::selectButton}, false);
        view.Enable(C::targetList, true);
        view.Enable(C::bookmarkList, false);
        break;
    case kPage:
        m_link.Empty();
        m_pageName = kPrompt;
        view.SetLinkLabel(u"&Page:");
        view.Show(C::urlBox, false);
        ShowAll(view, {C::pageBox, C::selectButton}, true);
        view.Enable(C::targetList, true);
        view.Enable(C::bookmarkList, true);
        break;
    case kEmail:
        m_link = u"mailto:";
        // The target list is disabled for e-mail, so a target left from the previous kind could
        // not be changed there; it is cleared together with its kind.
        m_target.Empty();
        m_targetKind = kSameWindow;
        view.SetLinkLabel(u"T&o:");
        view.Show(C::urlBox, true);
        ShowAll(view, {C::pageBox, C::selectButton}, false);
        view.Enable(C::targetList, false);
        view.Enable(C::bookmarkList, false);
        break;
    case kFile:
        m_link = u"file://";
        m_target.Empty();
        m_targetKind = kSameWindow;
        view.SetLinkLabel(u"Filename:");
        ShowAll(view, {C::urlBox, C::pageBox, C::selectButton}, false);
        view.Enable(C::targetList, true);
        view.Enable(C::bookmarkList, false);
        break;
    default:
        return; // no entry picked
    }
    ShowAll(view, {C::browseButton, C::fileBox}, m_linkKind == kFile);
    view.Show(C::typeList, false);
    view.SelectBookmark(CString());
    // The URL box's edit field for the kinds typed in; the button that
    // picks the link for the others.
    view.Focus(m_linkKind == kPage   ? C::selectButton
               : m_linkKind == kFile ? C::browseButton
                                     : C::urlBox);
    view.Enable(C::valueBox, m_targetKind == kOtherWindow);
}

// With "./about.html#team", the entry "jobs" gives "./about.html#jobs" and the empty entry
// "./about.html". Adding a bookmark works for page links only; the empty entry removes the "#"
// part for every kind.
void CLinkForm::ChangeBookmark(const CString& entry) {
    const int hash = m_link.Find(u'#');
    if (entry.IsEmpty()) {
        if (hash >= 0)
            m_link = m_link.Left(hash);
    } else if (m_linkKind == kPage) {
        m_link = (hash >= 0 ? m_link.Left(hash) : m_link) + u"#" + entry;
    }
}

// Expects m_targetKind to be set first. For another window the target is emptied and the value box
// enabled for its name.
void CLinkForm::ChangeTarget(CLinkView& view) {
    if (m_targetKind == kSameWindow)
        m_target = u"_self";
    else if (m_targetKind == kNewWindow)
        m_target = u"_blank";
    else if (m_targetKind == kOtherWindow)
        m_target.Empty();
    view.Enable(C::valueBox, m_targetKind == kOtherWindow);
}

// A null element keeps the present page, link and bookmark list, but the kind still becomes a page
// link and the bookmark selection is cleared.
void CLinkForm::ChoosePage(CXmlNode* element, CLinkView& view) {
    if (element) {
        m_pageName = CXmlDocument::GetAttribute(element, u"name");
        m_link = CXmlDocument::GetAttribute(element, u"url");
        FillBookmarks(element, view);
    }
    m_linkKind = kPage;
    view.SelectBookmark(CString());
}

// The other kinds keep m_link up to date as they are edited; only a file link is composed here,
// replacing whatever m_link held.
void CLinkForm::Finish() {
    if (m_linkKind == kFile)
        m_link = u"file://" + m_fileName;
}

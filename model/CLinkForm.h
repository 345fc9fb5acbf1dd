// The link and target of one menu item as the menu item dialog edits them:
// the fields bound to its controls, and the rules that classify a stored
// link string into its kind and compose it back.
//
// Link strings: an external address ("http://..."), a page of the site (its
// "url" attribute, optionally "#bookmark"; or "#bookmark" alone, a bookmark
// of the current page), "mailto:address", "file://path", and the host's
// eight "smartlink://" words, which are recognised and stored back as they
// are.
//
// Each operation expects the fields just read from the controls and leaves
// them to be written back; what it shows, hides, enables or focuses it asks
// of the view.
#pragma once

#include "CLinkView.h"
#include "CXmlDocument.h"

class CLinkForm {
public:
    // Link kinds: the index of the Link To list's entry; smart links have
    // no entry.
    enum : int { kExternal = 0, kPage = 1, kEmail = 2, kFile = 3, kSmartLink = 4 };
    // Target kinds: the index of the Target list's entry.
    enum : int { kSameWindow = 0, kNewWindow = 1, kOtherWindow = 2 };

    static constexpr const char16_t* kPrompt = u"Click 'Select' to choose a page";
    static constexpr int kSmartLinkCount = 8;
    // The smart-link strings, by smart-link type.
    static const char16_t* const kSmartLinks[kSmartLinkCount];

    // Opening, once the fields hold the stored link and target: finds the
    // current page, fills its bookmarks, takes the target kind from the
    // target, classifies the link, and turns an empty link into a page link
    // still to be chosen.
    void Open(CXmlDocument* document, CLinkView& view);
    // The user picked the Link To entry m_linkKind.
    void ChangeKind(CLinkView& view);
    // The user picked a bookmark entry (the empty entry or a name).
    void ChangeBookmark(const CString& entry);
    // The user picked the Target entry m_targetKind.
    void ChangeTarget(CLinkView& view);
    // The Select Page dialog ended with OK on this element (or none).
    void ChoosePage(CXmlNode* element, CLinkView& view);
    // The file dialog ended with OK on this path.
    void ChooseFile(const CString& path) { m_fileName = path; }
    // OK: a file link is composed from the file name.
    void Finish();

    // 0 for "_self" (any case) or empty, 1 for "_blank" (any case), else 2.
    static int TargetKindOf(const CString& target);
    // The first element, depth first below the root (an element before its
    // children, children in document order), whose attribute equals value
    // without regard to case. Null without a document or for an empty value.
    static CXmlNode* FindElement(CXmlDocument* document, const char16_t* attribute,
                                 const CString& value);

    CString m_link;
    CString m_pageName;
    CString m_fileName;
    CString m_target;
    int m_linkKind = kExternal;
    int m_targetKind = -1;
    int m_smartLinkType = 0;
    CXmlNode* m_pCurrentPage = nullptr; // an element of the document, not owned

private:
    void Classify(CXmlDocument* document, CLinkView& view);
    // Sets the kind and shows its controls as the Link To entry does.
    void ShowKind(int kind, CLinkView& view);
    void FillBookmarks(CXmlNode* page, CLinkView& view);
    bool HasBookmark(const CString& name) const;

    // The bookmark list's entries as filled (the empty entry first); empty
    // while no page has filled it.
    std::vector<CString> m_bookmarks;
};

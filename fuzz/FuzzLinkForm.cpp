// Opens arbitrary stored links and targets on arbitrary site structures the
// way the menu item dialog does, then picks every kind, target and bookmark,
// checking the promises of the link rules: a link opens and is stored back
// unchanged unless it is a file link, and each change leaves the kind's form.
//
// Input (UTF-8): the site structure, a NUL, the link, a NUL, the target.
#include "model/CLinkForm.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
[[noreturn]] void Finding(const char* what) {
    std::fprintf(stderr, "FuzzLinkForm: %s\n", what);
    std::abort();
}

// Keeps the bookmark entries, so they can be picked.
struct View : CLinkView {
    std::vector<CString> bookmarks;
    void Show(LinkControl, bool) override {}
    void Enable(LinkControl, bool) override {}
    void Focus(LinkControl) override {}
    void SetLinkLabel(const CString&) override {}
    void FillBookmarks(const std::vector<CString>& entries) override { bookmarks = entries; }
    void SelectBookmark(const CString&) override {}
};

bool StartsWith(const CString& text, const char16_t* head) {
    CString h(head);
    return text.Left(h.GetLength()) == h;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    size_t first = bytes.find('\0');
    size_t second = first == std::string::npos ? first : bytes.find('\0', first + 1);
    const CString site = CString::FromUtf8(bytes.substr(0, first));
    const CString link = first == std::string::npos
                             ? CString()
                             : CString::FromUtf8(bytes.substr(first + 1, second - first - 1));
    const CString target =
        second == std::string::npos ? CString() : CString::FromUtf8(bytes.substr(second + 1));

    CXmlDocument doc;
    doc.Parse(site);
    CLinkForm form;
    View view;
    form.m_link = link;
    form.m_target = target;
    form.Open(&doc, view);
    if (form.m_target != target)
        Finding("opening changed the target");
    if (form.m_linkKind < CLinkForm::kExternal || form.m_linkKind > CLinkForm::kSmartLink)
        Finding("no kind");
    CLinkForm stored = form;
    if (stored.m_linkKind == CLinkForm::kSmartLink)
        stored.m_linkKind = -1; // the Link To list has no entry for it
    stored.Finish();
    if (!link.IsEmpty() && form.m_linkKind != CLinkForm::kFile && stored.m_link != link)
        Finding("a link was not stored back unchanged");
    if (form.m_linkKind == CLinkForm::kFile && StartsWith(link, u"file://") &&
        stored.m_link != link)
        Finding("a file link was not composed back");

    const char16_t* forms[] = {nullptr, u"", u"mailto:", u"file://"};
    for (int kind = CLinkForm::kExternal; kind <= CLinkForm::kFile; ++kind) {
        CLinkForm changed = form;
        changed.m_linkKind = kind;
        changed.ChangeKind(view);
        if (forms[kind] && changed.m_link != forms[kind])
            Finding("a kind change did not start the kind's form");
        for (const CString& entry : view.bookmarks) {
            CLinkForm marked = changed;
            marked.ChangeBookmark(entry);
            if (kind == CLinkForm::kPage && !entry.IsEmpty() &&
                marked.m_link.Right(entry.GetLength() + 1) != u"#" + entry)
                Finding("a bookmark did not end the page link");
        }
        for (int targetKind = 0; targetKind < 3; ++targetKind) {
            CLinkForm retargeted = changed;
            retargeted.m_targetKind = targetKind;
            retargeted.ChangeTarget(view);
        }
    }
    return 0;
}

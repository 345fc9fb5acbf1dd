#include "SiteLinks.h"

#include "../framework/FileSystem.h"
#include "CLinkForm.h"

#include <utility>
#include <vector>

namespace {
const char16_t kFileScheme[] = u"file://";
constexpr int kFileSchemeLength = 7;

// The menu item dialog's rules asked to show nothing: ItemForPage runs them
// without a window.
struct NoView : CLinkView {
    void Show(LinkControl, bool) override {}
    void Enable(LinkControl, bool) override {}
    void Focus(LinkControl) override {}
    void SetLinkLabel(const CString&) override {}
    void FillBookmarks(const std::vector<CString>&) override {}
    void SelectBookmark(const CString&) override {}
};

bool IsShown(const CXmlNode* element) {
    return element->m_name.CompareNoCase(u"page") == 0 ||
           element->m_name.CompareNoCase(u"folder") == 0;
}
} // namespace

namespace SiteLinks {
bool HasStructure(const CXmlDocument* site) {
    return site && !site->m_root.m_name.IsEmpty();
}

namespace {
// The rules of WhyNowhere, with hasUrl and hasName asking the site.
template <typename HasUrl, typename HasName>
CString WhyNowhereBy(const CString& link, const CXmlDocument* site, HasUrl hasUrl,
                     HasName hasName) {
    if (link.Left(kFileSchemeLength) == kFileScheme) {
        const CString path = link.Mid(kFileSchemeLength);
        return FileSystem::FileExists(path) ? CString() : u"File not found: " + path;
    }
    if (link.Find(u':') >= 0 || link.Find(u"./") < 0 || !HasStructure(site))
        return CString();
    // A page's name need not be its file's ("Home" at "./index.html"): its
    // url holds it too.
    const int hash = link.Find(u'#');
    if (hasUrl(hash >= 0 ? link.Left(hash) : link))
        return CString();
    CString name = link.Mid(link.ReverseFind(u'/') + 1);
    const int dot = name.ReverseFind(u'.');
    if (dot >= 0)
        name = name.Left(dot);
    if (hasName(name))
        return CString();
    return u"No page \"" + name + u"\" in this site";
}
} // namespace

CString WhyNowhere(const CString& link, CXmlDocument* site) {
    return WhyNowhereBy(
        link, site,
        [site](const CString& url) { return CLinkForm::FindElement(site, u"url", url) != nullptr; },
        [site](const CString& name) {
            return CLinkForm::FindElement(site, u"name", name) != nullptr;
        });
}

CString WhyNowhere(const CString& link, const CXmlDocument* site, const CSiteLinkIndex& index) {
    return WhyNowhereBy(
        link, site, [&index](const CString& url) { return index.HasUrl(url); },
        [&index](const CString& name) { return index.HasName(name); });
}

bool HasPage(const CXmlDocument* site, int maxLevels) {
    if (!site)
        return false;
    // An explicit stack: site structures may nest thousands of levels deep.
    struct Level {
        const CXmlNodeList* list;
        POSITION position;
    };
    std::vector<Level> stack{
        {&site->m_root.m_childNodes, site->m_root.m_childNodes.GetHeadPosition()}};
    while (!stack.empty()) {
        Level& level = stack.back();
        if (!level.position) {
            stack.pop_back();
            continue;
        }
        const CXmlNode* element = level.list->GetNext(level.position);
        if (!IsShown(element))
            continue;
        if (element->m_name.CompareNoCase(u"page") == 0)
            return true;
        if (static_cast<int>(stack.size()) < maxLevels && !element->m_childNodes.IsEmpty())
            stack.push_back({&element->m_childNodes, element->m_childNodes.GetHeadPosition()});
    }
    return false;
}

CMenuItem ItemForPage(CXmlDocument* site, CXmlNode* page) {
    // Add opens the dialog with an empty link, which turns it into a page
    // link still to be chosen; Select Page then hands back the page, and OK
    // finishes the link.
    NoView view;
    CLinkForm form;
    form.Open(site, view);
    form.ChoosePage(page, view);
    form.Finish();
    CMenuItem item;
    item.m_text = CXmlDocument::GetAttribute(page, u"name");
    item.m_textCopy = item.m_text;
    item.m_url = form.m_link;
    item.m_target = form.m_target;
    return item;
}
} // namespace SiteLinks

/*
 * Builds the tree of folders and pages and the resizable layout around it. The layout table is a
 * member because the tree's id differs between dialogs, and its first entry also tells
 * DoDataExchange which control m_tree is bound to. A derived dialog calls FillTree after this
 * OnInitDialog. Each item then holds a bare pointer to its element, so the document must keep its
 * elements while the tree is in use.
 */
#include "CSiteTreeDialog.h"

#include "../framework/win32/CDataExchange.h"
#include "../resources/resource.h"

#include <deque>

namespace {
// Positions in m_imageList, so they must match the order in which OnInitDialog adds the icons.
enum Image { kImageWebSite = 0, kImagePage = 1, kImageFolder = 2 };
} // namespace

CSiteTreeDialog::CSiteTreeDialog(UINT templateId, int treeId, CWnd* parent)
    : CResizableDialog(templateId, parent),
      m_dialogIcon(IDI_WEB_SITE), m_layoutTable{
                                      {treeId, kStretchRight | kStretchBottom},
                                      {IDOK, kMoveRight | kMoveDown},
                                      {IDCANCEL, kMoveRight | kMoveDown},
                                      {-1, 0},
                                  } {}

void CSiteTreeDialog::DoDataExchange(CDataExchange* pDX) {
    CResizableDialog::DoDataExchange(pDX);
    DDX_Control(pDX, m_layoutTable[0].id, m_tree); // the table's first control
}

const CResizableDialog::LayoutPair* CSiteTreeDialog::GetLayoutTable() const {
    return m_layoutTable;
}

BOOL CSiteTreeDialog::OnInitDialog() {
    CResizableDialog::OnInitDialog();
    InitLayout(TRUE, TRUE, WS_CLIPCHILDREN | WS_THICKFRAME);
    SetIcon(m_dialogIcon, TRUE);
    SetIcon(m_dialogIcon, FALSE);

    m_imageList.Create(16, 16, ILC_COLOR32 | ILC_MASK, 3, 1);
    for (UINT id : {IDI_WEB_SITE, IDI_PAGE, IDI_FOLDER}) {
        CIcon icon(id, 16, 16);
        m_imageList.Add(icon);
    }
    m_tree.SetImageList(m_imageList, TVSIL_NORMAL);
    return TRUE;
}

bool CSiteTreeDialog::IsFolder(const CXmlNode* element) {
    return element && element->m_name.CompareNoCase(u"folder") == 0;
}

HTREEITEM CSiteTreeDialog::FillTree(UINT stateImage, bool lowerNames) {
    HTREEITEM root = m_tree.InsertItem(u"Web Site", kImageWebSite, kImageWebSite, TVI_ROOT);
    if (m_document) {
        // Level by level: every item is appended as the last child of its
        // parent, so the tree comes out in document order, and a deeply
        // nested site structure needs no deep call stack.
        struct Pending {
            CXmlNode* element;
            HTREEITEM item;
            int level; // of the element's children
        };
        // The document's m_root gets no item of its own: its children go directly under "Web Site"
        // as level 1. Children at level 1000 are still added, and those at level 1001 are dropped
        // by the check below.
        std::deque<Pending> pending{{&m_document->m_root, root, 1}};
        while (!pending.empty()) {
            auto [node, item, level] = pending.front();
            pending.pop_front();
            if (level > kMaxLevels)
                continue;
            for (POSITION at = node->m_childNodes.GetHeadPosition(); at;) {
                auto* child = static_cast<CXmlNode*>(node->m_childNodes.GetNext(at));
                // Done before the filter, so a child that gets no item is renamed too, though
                // nothing below it is.
                if (lowerNames)
                    child->m_name.MakeLower();
                const bool folder = IsFolder(child);
                if (!folder && child->m_name.CompareNoCase(u"page") != 0)
                    continue;
                TVINSERTSTRUCTW insert{};
                insert.hParent = item;
                insert.hInsertAfter = TVI_LAST;
                insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
                // Kept in a local because pszText points into its buffer until InsertItem has
                // copied the text.
                const CString name = CXmlDocument::GetAttribute(child, u"name");
                insert.item.pszText = const_cast<LPWSTR>(name.GetWide());
                insert.item.iImage = insert.item.iSelectedImage =
                    folder ? kImageFolder : kImagePage;
                insert.item.lParam = reinterpret_cast<LPARAM>(child);
                if (stateImage) {
                    // The index sits in bits 12 to 15 of the state, so 1 becomes 0x1000.
                    insert.item.mask |= TVIF_STATE;
                    insert.item.state = INDEXTOSTATEIMAGEMASK(stateImage);
                    insert.item.stateMask = TVIS_STATEIMAGEMASK;
                }
                // Pages are queued like folders, so folders and pages nested in a page are shown
                // as well; a refused insertion leaves out the whole branch.
                if (HTREEITEM added = m_tree.InsertItem(insert))
                    pending.push_back({child, added, level + 1});
            }
        }
    }
    // Comes last, since an item without children cannot be opened.
    m_tree.Expand(root, TVE_EXPAND);
    return root;
}

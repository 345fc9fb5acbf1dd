// The base of the dialogs that show the site's folders and pages as a tree
// under the root item "Web Site" (Select Page, Add Pages): one layout, one
// icon, one set of pictures and one filling, so that both show a site alike.
//
// The caller sets m_document (lent, not owned) before DoModal.
#pragma once

#include "../framework/win32/CIcon.h"
#include "../framework/win32/CImageList.h"
#include "../framework/win32/CTreeCtrl.h"
#include "../model/CXmlDocument.h"
#include "CResizableDialog.h"

class CSiteTreeDialog : public CResizableDialog {
public:
    // Levels of folders and pages shown below "Web Site", as many as a
    // stored menu holds. The tree control destroys its items by recursion
    // (about 20,000 levels overflowed the stack of Wine's) and deletes an
    // item in time that grows with the count, so deeper elements are left
    // out.
    static constexpr int kMaxLevels = 1000;

    CXmlDocument* m_document = nullptr;
    CTreeCtrl m_tree;
    CIcon m_dialogIcon;
    CImageList m_imageList;

protected:
    // The dialog of the template whose tree control has the id treeId.
    CSiteTreeDialog(UINT templateId, int treeId, CWnd* parent);

    void DoDataExchange(CDataExchange* pDX) override;
    // The layout, the dialog's icon and the tree's pictures; the tree stays
    // empty until FillTree.
    BOOL OnInitDialog() override;
    const LayoutPair* GetLayoutTable() const override;

    // The root item "Web Site", opened, with items below it for the folders
    // and pages among m_document's elements, down to kMaxLevels levels, in
    // document order. Each item holds its element as item data and the
    // state image stateImage (0: none). With lowerNames the names of the
    // elements met on the way are lower-cased in the document.
    HTREEITEM FillTree(UINT stateImage, bool lowerNames);

    // Whether the element is a folder (of any case); a null one is not.
    static bool IsFolder(const CXmlNode* element);

private:
    LayoutPair m_layoutTable[4];
};

/*
 * Wraps tree view messages in typed calls. The item accessors fill a TVITEMW whose mask tells the
 * control which fields to read or write, and pass it through GetItem or SetItem. CreateDragImage
 * builds on them: it fetches the item's text and picture, paints both into a bitmap and turns that
 * into a masked image list.
 */
#include "CTreeCtrl.h"

#include "CDibSection.h"
#include "CMemoryDC.h"
#include "CSelectGuard.h"

#include <vector>

HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCTW& insert) {
    return reinterpret_cast<HTREEITEM>(
        SendMessage(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

HTREEITEM CTreeCtrl::InsertItem(const CString& text, int image, int selectedImage, HTREEITEM parent,
                                HTREEITEM after) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    // Only the fields named in this mask are used, so the item data starts as zero.
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<LPWSTR>(text.GetWide());
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    return InsertItem(insert);
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
    // The control copies at most the buffer's size; grow until the text fits.
    for (int size = 256;; size *= 2) {
        std::vector<wchar_t> buffer(static_cast<size_t>(size), L'\0');
        TVITEMW tv{};
        tv.mask = TVIF_TEXT | TVIF_HANDLE;
        tv.hItem = item;
        tv.pszText = buffer.data();
        tv.cchTextMax = size;
        if (!GetItem(&tv))
            return CString();
        // Ends the text even if the control filled the whole buffer without a terminator.
        buffer[static_cast<size_t>(size) - 1] = L'\0';
        // The control may answer with its own buffer.
        const wchar_t* text = tv.pszText ? tv.pszText : buffer.data();
        // A text that fills the buffer may have been cut: with size 256, 254 characters are
        // accepted, but 255 cause another try with 512. At 1 << 20 the loop gives up and returns
        // what it has.
        if (static_cast<int>(::lstrlenW(text)) < size - 1 || size >= (1 << 20))
            return CString::FromWide(text);
    }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, const CString& text) {
    TVITEMW tv{};
    tv.mask = TVIF_TEXT | TVIF_HANDLE;
    tv.hItem = item;
    tv.pszText = const_cast<LPWSTR>(text.GetWide());
    return SetItem(tv);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
    TVITEMW tv{};
    tv.mask = TVIF_PARAM | TVIF_HANDLE;
    tv.hItem = item;
    // A result of 0 means either that the item could not be read or that its data is 0.
    return GetItem(&tv) ? static_cast<DWORD_PTR>(tv.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
    TVITEMW tv{};
    tv.mask = TVIF_PARAM | TVIF_HANDLE;
    tv.hItem = item;
    tv.lParam = static_cast<LPARAM>(data);
    return SetItem(tv);
}

BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask) {
    TVITEMW tv{};
    tv.mask = TVIF_STATE | TVIF_HANDLE;
    tv.hItem = item;
    tv.state = state;
    // Only state bits set in mask change; the others keep their value.
    tv.stateMask = mask;
    return SetItem(tv);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const {
    TVITEMW tv{};
    tv.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    tv.hItem = item;
    // On failure both outputs keep the caller's values.
    if (!GetItem(&tv))
        return FALSE;
    image = tv.iImage;
    selectedImage = tv.iSelectedImage;
    return TRUE;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM item, RECT* rect, BOOL textOnly) const {
    // The message takes the item in the rectangle it fills.
    *reinterpret_cast<HTREEITEM*>(rect) = item;
    return SendMessage(TVM_GETITEMRECT, static_cast<WPARAM>(textOnly),
                       reinterpret_cast<LPARAM>(rect)) != 0;
}

HTREEITEM CTreeCtrl::HitTest(POINT point, UINT* flags) const {
    TVHITTESTINFO info{};
    info.pt = point;
    auto item =
        reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    // The flags tell which part of the item, or which side outside the tree, the point is on.
    if (flags)
        *flags = info.flags;
    return item;
}

void CTreeCtrl::MoveDropHighlight(HTREEITEM from, HTREEITEM to) {
    // The old item's highlight is cleared by hand as well as through the selection message. It is
    // skipped when from equals to, as the item stays highlighted.
    if (from && from != to)
        SetItemState(from, 0, TVIS_DROPHILITED);
    // A null to removes the drop target.
    Send(TVM_SELECTITEM, TVGN_DROPHILITE, to);
    if (to)
        SetItemState(to, TVIS_DROPHILITED, TVIS_DROPHILITED);
}

HIMAGELIST CTreeCtrl::CreateDragImage(HTREEITEM item) const {
    // Drawn here rather than asked of the control (TVM_CREATEDRAGIMAGE),
    // whose list holds no picture under Wine.
    const COLORREF transparent = RGB(255, 0, 255);
    CString text = GetItemText(item);
    // Start at 0 because GetItemImage leaves them alone when it fails; the first picture is then
    // drawn.
    int image = 0, selectedImage = 0;
    GetItemImage(item, image, selectedImage);
    HIMAGELIST images = GetImageList(TVSIL_NORMAL);
    int cx = 0, cy = 0;
    if (images)
        ImageList_GetIconSize(images, &cx, &cy);
    CMemoryDC dc;
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    // The font must be selected before the text is measured, and it stays selected for the drawing
    // below.
    CSelectGuard withFont(dc, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, text.GetWide(), text.GetLength(), &extent);
    const int textLeft = cx ? cx + 2 : 0;
    // With a 16 by 16 icon and text 40 by 13, textLeft is 18, the box ends at 18 + 40 + 4 = 62 and
    // the height is 16. The 4 leaves 2 pixels on each side of the text. Without an image list the
    // text box starts at 0.
    RECT textBox{textLeft, 0, textLeft + extent.cx + 4, extent.cy > cy ? extent.cy : cy};
    CDibSection bitmap(textBox.right, textBox.bottom);
    if (!bitmap)
        return nullptr;
    // Red and blue are equal, so this matches the COLORREF above despite the different byte order.
    bitmap.Fill(0xFF00FF); // the transparent colour, as 0x00RRGGBB
    {
        // The inner block ends the selection before ImageList_AddMasked, which needs a bitmap that
        // is not selected into any device context. GdiFlush completes the pending drawing first.
        // The text's opaque box covers the transparent colour, so smoothed letter edges blend with
        // the window colour.
        CSelectGuard withBitmap(dc, bitmap.Get());
        if (images)
            ImageList_Draw(images, image, dc, 0, (textBox.bottom - cy) / 2, ILD_NORMAL);
        ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
        ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
        ::ExtTextOutW(dc, textLeft + 2, (textBox.bottom - extent.cy) / 2, ETO_OPAQUE, &textBox,
                      text.GetWide(), static_cast<UINT>(text.GetLength()), nullptr);
        ::GdiFlush();
    }
    HIMAGELIST list = ImageList_Create(textBox.right, textBox.bottom, ILC_COLOR24 | ILC_MASK, 1, 0);
    // The list takes a copy of the pixels and masks out those in the transparent colour, so the
    // bitmap may go at the end of this method.
    if (list && ImageList_AddMasked(list, bitmap.Get(), transparent) < 0) {
        ImageList_Destroy(list);
        list = nullptr;
    }
    // The caller owns the list and ends it with ImageList_Destroy; null means that the bitmap or
    // the list could not be made.
    return list;
}

// A dialog the user can resize: the controls of the derived dialog's layout
// table stretch or move with its right and bottom edges, a size grip sits in
// the bottom right corner, and the dialog cannot be dragged smaller than it
// opened.
#pragma once

#include "../framework/win32/CDialog.h"

#include <vector>

class CResizableDialog : public CDialog {
public:
    // Layout flags of a control.
    enum : UINT {
        kStretchRight = 1,  // the right edge follows the change of the width
        kStretchBottom = 2, // the bottom edge follows the change of the height
        kMoveRight = 4,     // left and right edges follow the width
        kMoveDown = 8,      // top and bottom edges follow the height
        kRepaint = 16,      // repainted after each layout
    };
    // The framework's size-box id, which the grip gets.
    static constexpr int kGripId = 59393;

    struct LayoutPair {
        int id;
        UINT flags;
    };
    struct LayoutEntry {
        int id;
        UINT flags;
        RECT rect; // client coordinates of the dialog when the layout started
    };

    using CDialog::CDialog;

    // The derived dialog's layout table, ended by the pair (-1, 0). The
    // base's table is empty.
    virtual const LayoutPair* GetLayoutTable() const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Called from OnInitDialog once the controls exist. Adds whichever of
    // styles the dialog lacks, records the client size and every listed
    // control's rectangle, creates the grip when wanted and missing, and
    // with minimumSize takes the current outer size as the smallest one.
    void InitLayout(BOOL grip, BOOL minimumSize, DWORD styles);

    void OnSize(UINT kind, int width, int height);
    void OnGetMinMaxInfo(MINMAXINFO* info);

    std::vector<LayoutEntry> m_layout;
    SIZE m_originalSize{0, 0};
    SIZE m_minTrackSize{-1, -1};
    CWnd m_grip;
    BOOL m_gripCreated = FALSE;
};

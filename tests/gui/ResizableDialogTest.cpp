// The resizable dialog base on a dialog of ours: every layout flag, ids the
// dialog lacks, the grip and the minimum size.
#include "DialogDriver.h"
#include "DialogTemplate.h"
#include "WindowCapture.h"
#include "dialogs/CResizableDialog.h"

#include <gtest/gtest.h>

#include <vector>

using namespace gui;

namespace {
// Ids of the test dialog's controls, named after the flags they get in the layout table. Two are
// special: kAbsent is listed in the table but belongs to no control, and kUnlisted is a control
// whose entry stands after the table's end.
enum {
    kStretchX = 200,
    kStretchBoth = 201,
    kMoveBoth = 202,
    kMoveX = 203,
    kRepaintOnly = 204,
    kMoveY = 205,
    kStretchXMoveY = 206,
    kUnlisted = 207,
    kAbsent = 999,
};

// A dialog without a sizing border: InitLayout has to add it.
const DLGTEMPLATE* LayoutTemplate(bool ownGrip) {
    // Both templates are static because the caller gets a pointer from Get that has to outlast
    // this call.
    static DialogTemplate plain = [] {
        DialogTemplate d(L"Layout", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 200, 140);
        d.Add(L"EDIT", L"stretch x", kStretchX, WS_BORDER, 10, 10, 100, 12)
            .Add(L"LISTBOX", L"", kStretchBoth, WS_BORDER | LBS_NOINTEGRALHEIGHT, 10, 28, 100, 60)
            .Add(L"BUTTON", L"both", kMoveBoth, BS_PUSHBUTTON, 140, 110, 50, 14)
            .Add(L"BUTTON", L"x", kMoveX, BS_PUSHBUTTON, 140, 10, 50, 14)
            .Add(L"STATIC", L"paint", kRepaintOnly, SS_LEFT, 140, 30, 50, 10)
            .Add(L"BUTTON", L"y", kMoveY, BS_PUSHBUTTON, 10, 110, 50, 14)
            .Add(L"EDIT", L"x and y", kStretchXMoveY, WS_BORDER, 10, 94, 100, 12)
            .Add(L"STATIC", L"fixed", kUnlisted, SS_LEFT, 140, 50, 50, 10);
        return d;
    }();
    // This dialog brings a size grip under the id the base class uses, so a request for a grip has
    // to find it and not make a second one.
    static DialogTemplate withGrip = [] {
        DialogTemplate d(L"Own grip", WS_POPUP | WS_CAPTION | WS_THICKFRAME, 0, 0, 200, 140);
        d.Add(L"EDIT", L"", kStretchX, WS_BORDER, 10, 10, 100, 12)
            .Add(L"SCROLLBAR", L"", CResizableDialog::kGripId, SBS_SIZEGRIP, 180, 120, 10, 10);
        return d;
    }();
    return (ownGrip ? withGrip : plain).Get();
}

// Gives the base class a template and a table that cover its flags, and opens its layout, grip and
// minimum size to the tests. The constructor only stores the wishes; they reach InitLayout when
// the dialog is initialised.
class LayoutDialog : public CResizableDialog {
public:
    explicit LayoutDialog(bool ownGrip = false, BOOL grip = TRUE, BOOL minimum = TRUE)
        : CResizableDialog(LayoutTemplate(ownGrip)), m_wantGrip(grip), m_wantMinimum(minimum) {}

    const LayoutPair* GetLayoutTable() const override {
        // The id -1 ends the table. The absent id stands near the front so that the entries after
        // it show whether the layout carries on past a missing control.
        static const LayoutPair table[] = {
            {kStretchX, kStretchRight},
            {kAbsent, kStretchRight | kStretchBottom},
            {kStretchBoth, kStretchRight | kStretchBottom},
            {kMoveBoth, kMoveRight | kMoveDown},
            {kMoveX, kMoveRight},
            {kRepaintOnly, kRepaint},
            {kMoveY, kMoveDown},
            {kStretchXMoveY, kStretchRight | kMoveDown},
            {-1, 0},
            {kUnlisted, kMoveRight}, // after the end: never read
        };
        return table;
    }

    // Returns a copy, so a test cannot change the layout it is looking at.
    std::vector<LayoutEntry> Layout() const { return m_layout; }
    BOOL GripCreated() const { return m_gripCreated; }
    SIZE MinTrackSize() const { return m_minTrackSize; }

protected:
    BOOL OnInitDialog() override {
        // The base class goes first; by this point the controls of the template exist, and
        // InitLayout can look them up by id.
        CResizableDialog::OnInitDialog();
        InitLayout(m_wantGrip, m_wantMinimum, WS_CLIPCHILDREN | WS_THICKFRAME);
        return TRUE;
    }

private:
    BOOL m_wantGrip;
    BOOL m_wantMinimum;
};

// Adds one offset to each edge: (dx, 0, dx, 0) shifts a rectangle to the right, while (0, 0, dx,
// 0) only widens it.
RECT Moved(RECT r, int left, int top, int right, int bottom) {
    return RECT{r.left + left, r.top + top, r.right + right, r.bottom + bottom};
}
} // namespace

TEST(ResizableDialog, EachFlagFollowsTheRightAndBottomEdges) {
    LayoutDialog dialog;
    RunModal(
        [&] { return dialog.DoModal(); },
        [&](HWND window) {
            const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE));
            EXPECT_EQ(style & WS_THICKFRAME, DWORD(WS_THICKFRAME)) << "added by the layout";
            EXPECT_EQ(style & WS_CLIPCHILDREN, DWORD(WS_CLIPCHILDREN));
            EXPECT_TRUE(dialog.GripCreated());

            // The grip first, then every listed control the dialog has, in order.
            std::vector<int> ids;
            for (const auto& entry : dialog.Layout())
                ids.push_back(entry.id);
            // kAbsent has no entry because the dialog lacks it, and kUnlisted has none because it
            // comes after the end of the table.
            EXPECT_EQ(ids,
                      (std::vector<int>{CResizableDialog::kGripId, kStretchX, kStretchBoth,
                                        kMoveBoth, kMoveX, kRepaintOnly, kMoveY, kStretchXMoveY}));
            EXPECT_EQ(dialog.Layout()[0].flags,
                      UINT(CResizableDialog::kMoveRight | CResizableDialog::kMoveDown |
                           CResizableDialog::kRepaint));

            // The order is shared with the expected array below, where index i must describe the
            // control at index i here. The unlisted control and the grip are measured too.
            const int all[] = {kStretchX,      kStretchBoth, kMoveBoth,
                               kMoveX,         kRepaintOnly, kMoveY,
                               kStretchXMoveY, kUnlisted,    CResizableDialog::kGripId};
            std::vector<RECT> before;
            for (int id : all)
                before.push_back(RectInParent(Item(window, id)));
            // The size at opening, from which both resizes are worked out.
            RECT outer{};
            ::GetWindowRect(window, &outer);
            // Both steps are measured from the opening size, not from each other: 60 wider and 30
            // higher, then 20 narrower and 10 lower than at the start. Positions that built up
            // from one resize to the next would miss the second set.
            for (int dx : {60, -20}) {
                // The second step goes below the minimum, which is the opening size.
                // SWP_NOSENDCHANGING leaves out the message during which that limit is applied;
                // with it, the window would not shrink.
                const int dy = dx / 2;
                ::SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + dx,
                               outer.bottom - outer.top + dy,
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                                   (dx < 0 ? SWP_NOSENDCHANGING : 0));
                // A stretch moves only the right or bottom edge, while a move shifts both opposite
                // edges and keeps the size. With dx 60 and dy 30, kStretchX grows 60 wider and
                // kMoveBoth goes 60 right and 30 down. The repaint flag alone moves nothing, so
                // that control keeps its rectangle, as does the unlisted one.
                const RECT expected[] = {
                    Moved(before[0], 0, 0, dx, 0),
                    Moved(before[1], 0, 0, dx, dy),
                    Moved(before[2], dx, dy, dx, dy),
                    Moved(before[3], dx, 0, dx, 0),
                    before[4],
                    Moved(before[5], 0, dy, 0, dy),
                    Moved(before[6], 0, dy, dx, dy),
                    before[7],
                    Moved(before[8], dx, dy, dx, dy),
                };
                for (size_t i = 0; i < sizeof all / sizeof all[0]; ++i)
                    EXPECT_EQ(Describe(RectInParent(Item(window, all[i]))), Describe(expected[i]))
                        << all[i] << " by " << dx << "," << dy;
                if (dx > 0)
                    SaveWindowPng(window, "resizable-dialog-wider");
            }
        });
}

TEST(ResizableDialog, TheGripAndTheMinimumSizeAreOnlyMadeWhenAsked) {
    struct Case {
        bool ownGrip;
        BOOL grip;
        BOOL minimum;
        bool gripCreated;
    };
    // In turn: a grip is asked for and made; one is asked for but the template already has it;
    // neither a grip nor a minimum is asked for.
    for (Case c : {Case{false, TRUE, TRUE, true}, Case{true, TRUE, TRUE, false},
                   Case{false, FALSE, FALSE, false}}) {
        SCOPED_TRACE(std::to_string(c.ownGrip) + std::to_string(c.grip) +
                     std::to_string(c.minimum));
        LayoutDialog dialog(c.ownGrip, c.grip, c.minimum);
        RunModal([&] { return dialog.DoModal(); },
                 [&](HWND window) {
                     EXPECT_EQ(dialog.GripCreated() != FALSE, c.gripCreated);
                     HWND grip = Item(window, CResizableDialog::kGripId);
                     // A grip is there if it was asked for or came with the template; GripCreated
                     // tells the two apart.
                     EXPECT_EQ(grip != nullptr, c.grip || c.ownGrip);
                     if (c.gripCreated) {
                         wchar_t cls[32] = {};
                         ::GetClassNameW(grip, cls, 32);
                         EXPECT_STREQ(cls, L"ScrollBar");
                         EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrW(grip, GWL_STYLE)),
                                   0x5400001Cu);
                     }
                     RECT outer{};
                     ::GetWindowRect(window, &outer);
                     MINMAXINFO limits{};
                     // The message is sent directly with a limit of 1 by 1, so any other value
                     // afterwards was written by the dialog.
                     limits.ptMinTrackSize = POINT{1, 1};
                     ::SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
                     if (c.minimum) {
                         // The minimum is the whole window's size at opening, frame included, not
                         // that of the client area.
                         EXPECT_EQ(dialog.MinTrackSize().cx, outer.right - outer.left);
                         EXPECT_EQ(limits.ptMinTrackSize.x, outer.right - outer.left);
                         EXPECT_EQ(limits.ptMinTrackSize.y, outer.bottom - outer.top);
                     } else {
                         // A width of -1 stands for no minimum, and the dialog then leaves the
                         // limit untouched.
                         EXPECT_EQ(dialog.MinTrackSize().cx, -1);
                         EXPECT_EQ(limits.ptMinTrackSize.x, 1) << "left as the system gave it";
                     }
                 });
    }
}

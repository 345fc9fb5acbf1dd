// The General page's own record of its tree (CTreePlaces), which OK and Copy
// walk instead of the tree control: the records alone, and OK after every
// kind of change the page and the user make, compared with what the tree
// control shows at that moment.
#include "DialogDriver.h"
#include "SheetDriver.h"
#include "editor/CTreePlaces.h"
#include "editor/SaveMenuTree.h"
#include "resources/resource.h"
#include "tests/common/OwnedExtension.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

using namespace gui;

namespace {
HTREEITEM H(int n) {
    return reinterpret_cast<HTREEITEM>(static_cast<INT_PTR>(0x1000 + 16 * n));
}

// Item n owns a CMenuItem with the text "n"; the records as SaveMenuTree
// gives them back, in outline form.
struct Records {
    CTreePlaces places;
    CMenuItem data[16];
    int count = 0;

    Records() {
        for (int n = 0; n < 16; ++n)
            data[n].m_text = CString::FromUtf8(std::to_string(n));
    }
    void Insert(int n, HTREEITEM parent, HTREEITEM after, bool expanded = false) {
        places.Inserted(H(n), parent, after, &data[n], expanded);
        ++count;
    }
    std::string Saved(HTREEITEM under, const std::set<HTREEITEM>& open = {}) {
        std::set<HTREEITEM> asked;
        if (!places.Settle(count, [&](HTREEITEM item) {
                asked.insert(item);
                return open.count(item) != 0;
            }))
            return "broken";
        lastAsked = asked;
        CMenuItemArray items;
        SaveMenuTree(places, under, items);
        return Outline(items);
    }
    std::set<HTREEITEM> lastAsked;
};

TEST(TreePlaces, InsertionsAtEveryPlaceAndDeletionsOfSubtrees) {
    Records r;
    r.Insert(0, TVI_ROOT, TVI_LAST); // the root item
    r.Insert(1, H(0), TVI_LAST);
    r.Insert(2, H(0), TVI_LAST);
    r.Insert(3, H(0), TVI_FIRST);
    r.Insert(4, H(0), H(3)); // between 3 and 1
    r.Insert(5, H(4), TVI_LAST);
    r.Insert(6, H(5), TVI_LAST);
    r.Insert(7, H(4), TVI_FIRST);
    EXPECT_EQ(r.Saved(H(0)), "3 4(7 5(6)) 1 2");
    // The parents of insertions are asked for their state, nothing else.
    EXPECT_EQ(r.lastAsked, (std::set<HTREEITEM>{H(0), H(4), H(5)}));
    EXPECT_EQ(r.Saved(H(0), {H(4)}), "3 4(7 5(6)) 1 2") << "doubts settle once";
    EXPECT_TRUE(r.lastAsked.empty());

    // A subtree goes at once, whatever order its members are announced in.
    r.places.Deleted(H(6)); // a child before its parent
    r.places.Deleted(H(4));
    r.places.Deleted(H(5)); // already gone with 4
    r.places.Deleted(H(7));
    r.count -= 4;
    EXPECT_EQ(r.Saved(H(0), {H(0)}), "3 1 2");
    EXPECT_EQ(r.lastAsked, (std::set<HTREEITEM>{H(0)})) << "the parent that lost a child";
    r.places.Deleted(H(3)); // the first
    r.places.Deleted(H(2)); // the last
    r.count -= 2;
    r.Insert(8, H(0), TVI_FIRST);
    r.Insert(9, H(0), TVI_LAST);
    EXPECT_EQ(r.Saved(H(0)), "8 1 9");
}

TEST(TreePlaces, ExpandedStatesFromThePageAndFromDoubts) {
    Records r;
    r.Insert(0, TVI_ROOT, TVI_LAST);
    r.Insert(1, H(0), TVI_LAST);
    r.Insert(2, H(1), TVI_LAST);
    r.Insert(3, H(2), TVI_LAST);
    r.Insert(4, H(0), TVI_LAST, true); // inserted with its expanded bit
    r.places.SetExpanded(H(1), true);
    r.places.SetExpanded(H(2), false);
    // 4 asked for, as the doubtful root item; 1 and 2 known.
    EXPECT_EQ(r.Saved(H(0), {H(4)}), "1+(2(3)) 4+");
    EXPECT_EQ(r.lastAsked, (std::set<HTREEITEM>{H(0)}));
    // A selection of 3 may have opened 1 and 2, not the root's parent.
    r.places.DoubtAncestors(H(3));
    EXPECT_EQ(r.Saved(H(0), {H(2)}), "1(2+(3)) 4+");
    EXPECT_EQ(r.lastAsked, (std::set<HTREEITEM>{H(0), H(1), H(2)}));
    r.places.Doubt(H(4));
    EXPECT_EQ(r.Saved(H(0)), "1(2+(3)) 4");
}

TEST(TreePlaces, WhatTheRecordsCannotFollowSendsTheWalkToTheControl) {
    const std::function<void(Records&)> cases[] = {
        [](Records& r) { r.Insert(2, H(9), TVI_LAST); }, // an unknown parent
        [](Records& r) { r.Insert(2, H(0), TVI_SORT); }, // a sorted place
        [](Records& r) { r.Insert(2, H(0), H(9)); },     // after an unknown item
        [](Records& r) { r.Insert(1, H(0), TVI_LAST); }, // a handle twice
        [](Records& r) { ++r.count; },                   // an item the page missed
        [](Records& r) {
            r.Insert(2, H(1), TVI_LAST);
            r.Insert(3, H(0), H(2));
        }, // not a sibling
    };
    for (const auto& damage : cases) {
        Records r;
        r.Insert(0, TVI_ROOT, TVI_LAST);
        r.Insert(1, H(0), TVI_LAST);
        EXPECT_EQ(r.Saved(H(0)), "1");
        damage(r);
        EXPECT_EQ(r.Saved(H(0)), "broken");
    }
    Records r;
    r.Insert(0, TVI_ROOT, TVI_LAST);
    r.places.Clear();
    r.count = 0;
    r.Insert(5, nullptr, TVI_LAST); // null: the top, as for the control
    EXPECT_EQ(r.Saved(TVI_ROOT), "5");
}

TEST(TreePlaces, ImagesAreKnownOnlyAsThePageSetThemAndGoWithTheirItems) {
    Records r;
    r.Insert(0, TVI_ROOT, TVI_LAST);
    r.Insert(1, H(0), TVI_LAST);
    r.Insert(2, H(1), TVI_LAST);
    EXPECT_TRUE(r.places.Follows(r.count));
    EXPECT_FALSE(r.places.Follows(r.count + 1));
    EXPECT_EQ(r.places.Image(H(1)), -1); // not told: the control knows
    r.places.SetImage(H(1), 2);
    r.places.SetImage(H(2), 1);
    r.places.SetImage(H(9), 2); // an unknown item is not recorded
    EXPECT_EQ(r.places.Image(H(1)), 2);
    EXPECT_EQ(r.places.Image(H(2)), 1);
    EXPECT_EQ(r.places.Image(H(9)), -1);
    r.places.Deleted(H(1));
    r.count -= 2;
    EXPECT_EQ(r.places.Image(H(1)), -1);
    EXPECT_EQ(r.places.Image(H(2)), -1);
    EXPECT_TRUE(r.places.Follows(r.count));
    r.Insert(1, H(9), TVI_LAST); // an unknown parent breaks the records
    EXPECT_FALSE(r.places.Follows(r.count));
}

// Sets the item dialog's text and ends it with OK; waits until it is gone.
void AddNamed(const Sheet& sheet, const char16_t* text) {
    HWND dialog = sheet.OpenItemDialog(IDC_MENU_ADD);
    ASSERT_NE(dialog, nullptr);
    SetText(Item(dialog, IDC_ITEM_TEXT), text);
    Click(dialog, IDOK);
    EXPECT_TRUE(WaitUntilGone(dialog)) << "the item dialog stayed open";
}

TEST(GeneralPageRecords, OkSavesWhatTheTreeShowsAfterEveryKindOfChange) {
    struct Case {
        const char* name;
        std::function<void(const Sheet&, const MenuTreeReader&)> change;
        const char* tree; // what the tree shows afterwards
    };
    const Case cases[] = {
        {"the user closes an open item",
         [](const Sheet&, const MenuTreeReader& t) {
             t.Select(t.At({0}));
             t.Key(VK_LEFT);
         },
         "A(A1+(A1a) A2) B C(C1)"},
        {"the user opens a closed item",
         [](const Sheet&, const MenuTreeReader& t) {
             t.Select(t.At({2}));
             t.Key(VK_RIGHT);
         },
         "A+(A1+(A1a) A2) B C+(C1)"},
        {"the user opens a whole subtree",
         [](const Sheet&, const MenuTreeReader& t) {
             t.Select(t.At({0}));
             t.Key(VK_LEFT);
             t.Select(t.At({0, 0}));
             t.Key(VK_LEFT);
             t.Select(t.At({0}));
             t.Key(VK_MULTIPLY);
         },
         "A+(A1+(A1a) A2) B C(C1)"},
        {"a selection inside a closed item opens it",
         [](const Sheet&, const MenuTreeReader& t) {
             t.Select(t.At({2, 0}));
         },
         "A+(A1+(A1a) A2) B C+(C1)"},
        {"indent into a closed item, which the selection opens",
         [](const Sheet& s, const MenuTreeReader& t) {
             t.Select(t.At({0}));
             t.Key(VK_LEFT);
             t.Select(t.At({1}));
             s.Press(IDC_MENU_INDENT);
         },
         "A+(A1+(A1a) A2 B) C(C1)"},
        {"deleting the only child of an open item",
         [](const Sheet& s, const MenuTreeReader& t) {
             t.Select(t.At({0, 0, 0}));
             s.Press(IDC_MENU_DELETE);
         },
         nullptr},
        {"moves, then the user opens the moved item",
         [](const Sheet& s, const MenuTreeReader& t) {
             t.Select(t.At({0}));
             s.Press(IDC_MENU_MOVE_DOWN);
             s.Press(IDC_MENU_MOVE_DOWN);
             t.Select(t.At({2}));
             t.Key(VK_RIGHT);
             t.Select(t.At({2, 0}));
             s.Press(IDC_MENU_OUTDENT);
         },
         nullptr},
        {"Add below a closed item opens it",
         [](const Sheet& s, const MenuTreeReader& t) {
             t.Select(t.At({2}));
             AddNamed(s, u"C2");
             t.Select(t.At({0, 1}));
             AddNamed(s, u"A2a");
         },
         "A+(A1+(A1a) A2+(A2a)) B C+(C1 C2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Extension e(new CVelmoraExtension);
        SetSampleMenu(*e);
        std::string shown;
        RunSheet(*e, [&](const Sheet& sheet) {
            MenuTreeReader tree = sheet.Tree();
            c.change(sheet, tree);
            shown = tree.Outline(tree.Root());
            if (c.tree) {
                EXPECT_EQ(shown, c.tree);
            }
            sheet.Ok();
        });
        EXPECT_EQ(Saved(*e), shown);
    }
}
} // namespace

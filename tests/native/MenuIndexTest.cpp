// GetURL, SetURL and GetURLCount answer from an index of the tree; their
// numbering must stay that of the pre-order walk (GetMenuItem) on trees of
// every shape, and follow every change to the tree, however it is made.
#include "core/CVelmoraExtension.h"
#include "framework/CArchive.h"
#include "framework/CMemFile.h"
#include "tests/common/OwnedExtension.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

namespace {
CString Numbered(const char* prefix, int n) {
    std::string s = prefix + std::to_string(n);
    return CString::FromUtf8(s);
}

// Gives every item of the tree a distinct link, in no particular order.
void Label(CMenuItemArray& items, int& next) {
    for (int i = items.GetSize() - 1; i >= 0; --i) {
        items[i].m_url = Numbered("link", next++);
        Label(items[i].m_children, next);
    }
}

// Every number from below the tree to past it, against the walk.
void ExpectNumberingOfTheWalk(CVelmoraExtension& e, const char* shape) {
    int walked = 0;
    for (;; ++walked) {
        int counter = -1;
        if (!e.GetMenuItem(walked, counter, nullptr))
            break;
    }
    ASSERT_EQ(e.GetURLCount(), walked) << shape;
    for (int n = -2; n < walked + 2; ++n) {
        int counter = -1;
        CMenuItem* item = e.GetMenuItem(n, counter, nullptr);
        EXPECT_EQ(e.GetURL(n), item ? item->m_url : CString()) << shape << " " << n;
    }
}

using Shape = std::function<void(CMenuItemArray&, std::mt19937&)>;

void Random(CMenuItemArray& items, std::mt19937& rng, int depth) {
    int n = static_cast<int>(rng() % (depth ? 4 : 9));
    for (int i = 0; i < n; ++i) {
        CMenuItem& item = items.AddNew();
        if (depth < 5)
            Random(item.m_children, rng, depth + 1);
    }
}
} // namespace

TEST(MenuIndex, NumberingIsThatOfThePreOrderWalk) {
    const struct {
        const char* name;
        Shape build;
    } shapes[] = {
        {"empty", [](CMenuItemArray&, std::mt19937&) {}},
        {"flat",
         [](CMenuItemArray& items, std::mt19937&) {
             for (int i = 0; i < 40; ++i)
                 items.AddNew();
         }},
        {"chain",
         [](CMenuItemArray& items, std::mt19937&) {
             CMenuItemArray* level = &items;
             for (int i = 0; i < CArchive::kMaxNesting; ++i)
                 level = &level->AddNew().m_children;
         }},
        {"last item deep",
         [](CMenuItemArray& items, std::mt19937&) {
             items.AddNew();
             CMenuItemArray* level = &items.AddNew().m_children;
             for (int i = 0; i < 5; ++i)
                 level = &level->AddNew().m_children;
         }},
        {"random", [](CMenuItemArray& items, std::mt19937& rng) { Random(items, rng, 0); }},
    };
    std::mt19937 rng(1403);
    for (const auto& shape : shapes) {
        for (int round = 0; round < (shape.name[0] == 'r' ? 30 : 1); ++round) {
            Extension e(new CVelmoraExtension);
            e->m_items.RemoveAll();
            shape.build(e->m_items, rng);
            int next = 0;
            Label(e->m_items, next);
            ExpectNumberingOfTheWalk(*e, shape.name);
        }
    }
}

TEST(MenuIndex, SetUrlChangesTheItemTheWalkNumbers) {
    std::mt19937 rng(7);
    Extension e(new CVelmoraExtension);
    Random(e->m_items, rng, 0);
    const int count = e->GetURLCount();
    for (int n = 0; n < count; ++n)
        e->SetURL(n, Numbered("set", n));
    for (int n = 0; n < count; ++n) {
        int counter = -1;
        EXPECT_EQ(e->GetMenuItem(n, counter, nullptr)->m_url, Numbered("set", n)) << n;
    }
    e->SetURL(count, u"outside");
    e->SetURL(-1, u"outside");
    EXPECT_EQ(e->GetURLCount(), count);
}

TEST(MenuIndex, FollowsEveryChangeToTheTree) {
    // Each change is made straight on the arrays, between calls that used
    // the index; the next call must see the new tree.
    const struct {
        const char* name;
        std::function<void(CVelmoraExtension&)> change;
    } changes[] = {
        {"append at the top", [](CVelmoraExtension& e) { e.m_items.AddNew(); }},
        {"nest under the first", [](CVelmoraExtension& e) { e.m_items[0].m_children.AddNew(); }},
        {"remove a nested item", [](CVelmoraExtension& e) { e.m_items[1].m_children.RemoveAt(0); }},
        {"insert at the front", [](CVelmoraExtension& e) { e.m_items.InsertAt(0, CMenuItem()); }},
        {"replace a subtree",
         [](CVelmoraExtension& e) {
             CMenuItem other;
             other.m_children.SetSize(3);
             e.m_items[2] = other;
         }},
        {"replace the whole tree",
         [](CVelmoraExtension& e) {
             CMenuItemArray copy;
             copy.SetSize(7);
             e.m_items.Copy(copy);
         }},
        {"move a subtree", [](CVelmoraExtension& e) { e.m_items[0] = std::move(e.m_items[1]); }},
        {"defaults appended", [](CVelmoraExtension& e) { e.SetDefaults(); }},
        {"loaded",
         [](CVelmoraExtension& e) {
             Extension other(new CVelmoraExtension);
             other->m_items[3].m_children.SetSize(2);
             CMemFile file(StoredRecord(*other));
             CArchive ar(&file, CArchive::load);
             e.Serialize(ar);
         }},
    };
    for (const auto& c : changes) {
        Extension e(new CVelmoraExtension);
        e->m_items[1].m_children.SetSize(2);
        int next = 0;
        Label(e->m_items, next);
        ExpectNumberingOfTheWalk(*e, c.name); // builds the index
        c.change(*e);
        next = 100;
        Label(e->m_items, next);
        ExpectNumberingOfTheWalk(*e, c.name);
    }
}

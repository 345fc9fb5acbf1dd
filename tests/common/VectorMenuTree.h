// A menu tree in memory with the calls SaveMenuTree and MenuTreeDepth.h
// make, shaped like the General page's tree: each node holds an item's
// texts, the nesting is the tree's. Handles are node indices; node 0 is the root, 0 also means
// none.
#pragma once

#include "model/CMenuItem.h"

#include <vector>

struct VectorMenuTree {
    using Item = int;
    struct Node {
        CMenuItem data;
        int firstChild = 0;
        int nextSibling = 0;
        int parent = 0;
        bool expanded = false;
    };
    std::vector<Node> nodes{Node{}};

    Item FirstChild(Item item) const { return nodes[static_cast<size_t>(item)].firstChild; }
    Item NextSibling(Item item) const { return nodes[static_cast<size_t>(item)].nextSibling; }
    Item Parent(Item item) const { return nodes[static_cast<size_t>(item)].parent; }
    const CMenuItem* Data(Item item) const { return &nodes[static_cast<size_t>(item)].data; }
    bool IsExpanded(Item item) const { return nodes[static_cast<size_t>(item)].expanded; }

    // Appends a node after previous (0: as the first child of parent).
    int Add(int parent, int previous, const char16_t* text, bool expanded = false) {
        Node node;
        node.data.m_text = text;
        node.data.m_url = CString(text) + u".html";
        node.data.m_target = u"_top";
        node.data.m_icon = u"home";
        node.data.m_textCopy = CString(u"copy ") + text;
        node.expanded = expanded;
        node.parent = parent;
        nodes.push_back(node);
        const int added = static_cast<int>(nodes.size()) - 1;
        if (previous)
            nodes[static_cast<size_t>(previous)].nextSibling = added;
        else
            nodes[static_cast<size_t>(parent)].firstChild = added;
        return added;
    }
};

// Built-in demonstration projects of the driver. Each is built in an object
// of the library's own code as the properties sheet builds one (items, style,
// then the font size stored for the breakpoint), so that its record cannot
// disagree with itself.
#pragma once

#include "../model/CStyleSettings.h"

#include <utility>
#include <vector>

struct DemoItem {
    CString text;
    CString url;
    CString target;
    CString icon;
    std::vector<DemoItem> children;
};

struct DemoProject {
    RECT rect{0, 0, 40, 40};
    std::vector<DemoItem> items;
    // The settings of the default layout (breakpoint -1).
    CStyleSettings style;
    // Font sizes of narrower layouts: breakpoint and size in points.
    std::vector<std::pair<int, int>> breakpointFontSizes;
    // Items edited on the General page keep a second copy of their text;
    // the default items of a new object have none.
    bool textCopies = true;

    // The stored record of the object built from this project.
    std::vector<BYTE> Record() const;
};

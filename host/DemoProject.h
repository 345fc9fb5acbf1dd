// Built-in demonstration projects of the driver. The record is written in the
// object's stored form (version 102), so any settings and any item tree can
// be set up without the properties sheet.
#pragma once

#include "../framework/CString.h"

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
    // The defaults of a new object.
    RECT rect{0, 0, 40, 40};
    std::vector<DemoItem> items;
    CString fontName = u"Arial";
    int fontSize = 10;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF textHoverColor = RGB(0, 0, 0);
    COLORREF menuBackColor = RGB(0xF6, 0xF6, 0xF6);
    COLORREF backHoverColor = RGB(0xDD, 0xDD, 0xDD);
    COLORREF menuBorderColor = RGB(0xDD, 0xDD, 0xDD);
    int menuBorderWidth = 0;
    int fontStyle = 0;
    int paddingLeft = 16, paddingTop = 12, paddingRight = 16, paddingBottom = 12;
    CString minWidth = u"250";
    int animation = 1;
    int duration = 200;
    int easing = 0;
    CString placeholder = u"Search...";
    int iconSize = 24;
    int buttonBorderRadius = 0;
    int buttonBorderWidth = 0;
    COLORREF iconColor = RGB(0xFF, 0xFF, 0xFF);
    COLORREF buttonBorderColor = RGB(0x4C, 0xAF, 0x50);
    COLORREF buttonBackColor = RGB(0x4C, 0xAF, 0x50);
    int dropShadow = 1;
    std::vector<std::pair<CString, CString>> breakpointData{{u"-1", u"10"}};
    int closeOnClick = 0;
    // Items edited on the General page keep a second copy of their text;
    // the default items of a new object have none.
    bool textCopies = true;

    // The stored record, as the object's Serialize writes it.
    std::vector<BYTE> Record() const;
};

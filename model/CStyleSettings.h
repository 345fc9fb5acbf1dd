// The style settings of one menu: what the Style page edits, what the page
// output reads, and (with the two reserved integers) the settings part of the
// stored record. A plain value: the properties sheet copies it in and back
// with one assignment.
#pragma once

#include "../framework/CString.h"

class CArchive;

struct CStyleSettings {
    // The defaults of a new object.
    CString m_fontName = u"Arial";
    int m_fontSize = 10; // points
    // Stored between the style fields and restored with them; no page shows
    // them and nothing else reads them. They travel with the style so that
    // the record's settings part is this one value.
    int m_reserved1 = 0;
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_menuBackColor = RGB(0xF6, 0xF6, 0xF6);
    COLORREF m_textHoverColor = RGB(0, 0, 0);
    COLORREF m_backHoverColor = RGB(0xDD, 0xDD, 0xDD);
    COLORREF m_menuBorderColor = RGB(0xDD, 0xDD, 0xDD);
    int m_menuBorderWidth = 0;
    CString m_minWidth = u"250";
    int m_reserved2 = 2;
    int m_fontStyle = 0; // 0 normal, 1 italic, 2 bold, 3 bold italic
    int m_paddingLeft = 16;
    int m_paddingTop = 12;
    int m_paddingRight = 16;
    int m_paddingBottom = 12;
    int m_animation = 1;  // 0 none, 1 slide
    int m_duration = 200; // milliseconds
    int m_easing = 0;     // index into the easing list
    CString m_placeholder = u"Search...";
    int m_closeOnClick = 0;
    int m_iconSize = 24;
    int m_buttonBorderRadius = 0; // 500 means a round button
    int m_buttonBorderWidth = 0;
    COLORREF m_iconColor = RGB(0xFF, 0xFF, 0xFF);
    COLORREF m_buttonBorderColor = RGB(0x4C, 0xAF, 0x50);
    COLORREF m_buttonBackColor = RGB(0x4C, 0xAF, 0x50);
    int m_dropShadow = 1;

    // The settings stored after the item list (font name to drop shadow), in
    // their stored order, written or read as the archive's mode says.
    void SerializeLeading(CArchive& ar);
    // The close-on-click flag, stored after the breakpoint map.
    void SerializeTrailing(CArchive& ar);
};

// The style settings in the stored record: every field holds a value of its
// own, so that two fields written or read in each other's place show.
#include "core/CVelmoraExtension.h"
#include "framework/CArchive.h"
#include "framework/CMemFile.h"
#include "tests/common/Hex.h"
#include "tests/common/OwnedExtension.h"

#include <gtest/gtest.h>

namespace {
CStyleSettings DistinctStyle() {
    CStyleSettings s;
    s.m_fontName = u"Tahoma";
    s.m_fontSize = 11;
    s.m_reserved1 = 0x12345678;
    s.m_textColor = RGB(0x03, 0x02, 0x01);
    s.m_menuBackColor = RGB(0x07, 0x08, 0x09);
    s.m_textHoverColor = RGB(0x04, 0x05, 0x06);
    s.m_backHoverColor = RGB(0x0A, 0x0B, 0x0C);
    s.m_menuBorderColor = RGB(0x0D, 0x0E, 0x0F);
    s.m_menuBorderWidth = 0x11;
    s.m_minWidth = u"12em";
    s.m_reserved2 = -2;
    s.m_fontStyle = 3;
    s.m_paddingLeft = 0x15;
    s.m_paddingTop = 0x16;
    s.m_paddingRight = 0x17;
    s.m_paddingBottom = 0x18;
    s.m_animation = 0x19;
    s.m_duration = 400;
    s.m_easing = 0x20;
    s.m_placeholder = u"Find";
    s.m_closeOnClick = 0x1B;
    s.m_iconSize = 0x1E;
    s.m_buttonBorderRadius = 500;
    s.m_buttonBorderWidth = 4;
    s.m_iconColor = RGB(0x10, 0x11, 0x12);
    s.m_buttonBorderColor = RGB(0x13, 0x14, 0x15);
    s.m_buttonBackColor = RGB(0x16, 0x17, 0x18);
    s.m_dropShadow = 0x1A;
    return s;
}

// Version 102, one item "X", then the settings in their stored order.
const char* const kDistinctRecord =
    "66 00 00 00 01 00"                                                  // version, one item
    " FF FE FF 01 58 00 FF FE FF 00 FF FE FF 00 FF FE FF 00 FF FE FF 00" // "X"
    " 01 00 00 00 00 00"                                     // expanded, no nested items
    " FF FE FF 06 54 00 61 00 68 00 6F 00 6D 00 61 00"       // font "Tahoma"
    " 0B 00 00 00"                                           // font size 11
    " 78 56 34 12"                                           // reserved 1
    " 03 02 01 00"                                           // text
    " 04 05 06 00"                                           // text hover
    " 07 08 09 00"                                           // panel background
    " 0A 0B 0C 00"                                           // hover background
    " 0D 0E 0F 00"                                           // panel border
    " 11 00 00 00"                                           // panel border width
    " 03 00 00 00"                                           // font style
    " FE FF FF FF"                                           // reserved 2
    " 15 00 00 00 16 00 00 00 17 00 00 00 18 00 00 00"       // paddings L T R B
    " FF FE FF 04 31 00 32 00 65 00 6D 00"                   // minimum width "12em"
    " 19 00 00 00 90 01 00 00 20 00 00 00"                   // animation, duration, easing
    " FF FE FF 04 46 00 69 00 6E 00 64 00"                   // placeholder "Find"
    " 1E 00 00 00 F4 01 00 00 04 00 00 00"                   // icon size, radius, border width
    " 10 11 12 00 13 14 15 00 16 17 18 00"                   // icon, button border, background
    " 1A 00 00 00"                                           // drop shadow
    " 01 00 FF FE FF 02 2D 00 31 00 FF FE FF 02 31 00 31 00" // map {"-1": "11"}
    " 1B 00 00 00";                                          // close on click

void ExpectSameStyle(const CStyleSettings& a, const CStyleSettings& b) {
    EXPECT_EQ(a.m_fontName, b.m_fontName);
    EXPECT_EQ(a.m_fontSize, b.m_fontSize);
    EXPECT_EQ(a.m_reserved1, b.m_reserved1);
    EXPECT_EQ(a.m_textColor, b.m_textColor);
    EXPECT_EQ(a.m_menuBackColor, b.m_menuBackColor);
    EXPECT_EQ(a.m_textHoverColor, b.m_textHoverColor);
    EXPECT_EQ(a.m_backHoverColor, b.m_backHoverColor);
    EXPECT_EQ(a.m_menuBorderColor, b.m_menuBorderColor);
    EXPECT_EQ(a.m_menuBorderWidth, b.m_menuBorderWidth);
    EXPECT_EQ(a.m_minWidth, b.m_minWidth);
    EXPECT_EQ(a.m_reserved2, b.m_reserved2);
    EXPECT_EQ(a.m_fontStyle, b.m_fontStyle);
    EXPECT_EQ(a.m_paddingLeft, b.m_paddingLeft);
    EXPECT_EQ(a.m_paddingTop, b.m_paddingTop);
    EXPECT_EQ(a.m_paddingRight, b.m_paddingRight);
    EXPECT_EQ(a.m_paddingBottom, b.m_paddingBottom);
    EXPECT_EQ(a.m_animation, b.m_animation);
    EXPECT_EQ(a.m_duration, b.m_duration);
    EXPECT_EQ(a.m_easing, b.m_easing);
    EXPECT_EQ(a.m_placeholder, b.m_placeholder);
    EXPECT_EQ(a.m_closeOnClick, b.m_closeOnClick);
    EXPECT_EQ(a.m_iconSize, b.m_iconSize);
    EXPECT_EQ(a.m_buttonBorderRadius, b.m_buttonBorderRadius);
    EXPECT_EQ(a.m_buttonBorderWidth, b.m_buttonBorderWidth);
    EXPECT_EQ(a.m_iconColor, b.m_iconColor);
    EXPECT_EQ(a.m_buttonBorderColor, b.m_buttonBorderColor);
    EXPECT_EQ(a.m_buttonBackColor, b.m_buttonBackColor);
    EXPECT_EQ(a.m_dropShadow, b.m_dropShadow);
}

// An object holding the distinct style, confirmed as the properties sheet
// confirms one: the style in one assignment, then the breakpoint's size.
Extension DistinctObject() {
    Extension e(new CVelmoraExtension);
    e->m_items.RemoveAll();
    e->m_items.AddNew().m_text = u"X";
    e->m_style = DistinctStyle();
    e->StoreBreakpointData();
    return e;
}
} // namespace

TEST(StyleSettings, EveryFieldIsStoredInItsOwnPlace) {
    Extension e = DistinctObject();
    EXPECT_EQ(ToHex(StoredRecord(*e)), ToHex(FromHex(kDistinctRecord)));
}

TEST(StyleSettings, EveryFieldIsReadIntoItsOwnMember) {
    Extension e(new CVelmoraExtension);
    CMemFile file(FromHex(kDistinctRecord));
    CArchive ar(&file, CArchive::load);
    e->Serialize(ar);
    EXPECT_EQ(file.GetPosition(), FromHex(kDistinctRecord).size());
    ExpectSameStyle(e->m_style, DistinctStyle());
    ASSERT_EQ(e->m_items.GetSize(), 1);
    EXPECT_EQ(e->m_items[0].m_text, CString(u"X"));
    CString size;
    ASSERT_TRUE(e->m_breakpointData.Lookup(u"-1", size));
    EXPECT_EQ(size, CString(u"11"));
}

TEST(StyleSettings, DefaultsAreThoseOfANewObject) {
    // SetDefaults puts back every setting, including the two reserved ones.
    Extension e = DistinctObject();
    e->SetDefaults();
    ExpectSameStyle(e->m_style, CStyleSettings());
    EXPECT_EQ(CStyleSettings().m_reserved1, 0);
    EXPECT_EQ(CStyleSettings().m_reserved2, 2);
}

TEST(StyleSettings, OutputFollowsAnAssignedStyle) {
    // The generators read the object's style as it stands after one
    // assignment, with nothing else to update.
    Extension e = DistinctObject();
    e->Move(0, 0, 40, 40);
    const CString css = e->GetCSS();
    for (const char16_t* part :
         {u"   font-family: Tahoma;\r\n", u"   font-size: 15px;\r\n", u"   min-width: 12em;\r\n",
          u"   background: #070809;\r\n", u"   border: 17px solid #0D0E0F;\r\n",
          u"   color: #030201;\r\n", u"   padding: 22px 23px 24px 21px;\r\n",
          u"   background: #0A0B0C;\r\n   color: #040506;\r\n", u"   border-radius: 50%;\r\n",
          u"   border: 4px solid #131415;\r\n", u"   background-color: #161718;\r\n",
          u"   color: #101112;\r\n", u"   transition: all 400ms linear;\r\n",
          u"   width: 30px;\r\n", u"   font-weight: bold;\r\n   font-style: italic;\r\n",
          u"   box-shadow: 0px 8px 16px 0px rgba(0,0,0,0.2);\r\n"})
        EXPECT_GE(css.Find(part), 0) << CString(part).ToUtf8();
    EXPECT_GE(e->GetHtml(u"").Find(u"placeholder=\"Find\""), 0);
    const CString script = e->GetDocumentReadyScript();
    EXPECT_GE(script.Find(u"toggle();"), 0) << "animation 25 is not 1: no slide";
    EXPECT_GE(script.Find(u"$(\"#$ID$-menu a\").click"), 0) << "close on click is on";
}

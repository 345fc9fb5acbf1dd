// The font list: its filter over the fonts Wine really reports and over
// records the machine's fonts do not offer, in a dialog as the Style page
// uses it, and its handles.
#include "DialogDriver.h"
#include "DialogTemplate.h"
#include "GuiObjectCount.h"
#include "WindowCapture.h"
#include "controls/CFontCombo.h"
#include "framework/win32/CDataExchange.h"
#include "framework/win32/CDialog.h"
#include "framework/win32/CScreenDC.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <set>

using namespace gui;

namespace {
const int kFontList = 5043;

struct Reported {
    DWORD type = 0;
    BYTE charSet = 0;
    int times = 0; // once per character set
};

int CALLBACK Record(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM all) {
    Reported& r =
        (*reinterpret_cast<std::map<CString, Reported>*>(all))[CString::FromWide(font->lfFaceName)];
    r.type = type;
    r.charSet = font->lfCharSet;
    ++r.times;
    return 1;
}

// What EnumFontsW reports on the screen, by face name.
std::map<CString, Reported> ReportedFonts() {
    std::map<CString, Reported> all;
    CScreenDC dc;
    ::EnumFontsW(dc, nullptr, &Record, reinterpret_cast<LPARAM>(&all));
    return all;
}

std::vector<CString> Entries(const CComboBox& combo) {
    std::vector<CString> entries;
    for (int i = 0; i < combo.GetCount(); ++i)
        entries.push_back(combo.GetLBText(i));
    return entries;
}

HWND RawFontList(HWND parent) {
    return ::CreateWindowExW(
        0, L"COMBOBOX", L"",
        (parent ? WS_CHILD : WS_POPUP) | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT, 0, 0, 200, 300,
        parent, parent ? reinterpret_cast<HMENU>(kFontList) : nullptr, nullptr, nullptr);
}

const DLGTEMPLATE* StyleTemplate() {
    static DialogTemplate t = [] {
        DialogTemplate d(L"Font", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 170, 120);
        d.Add(L"STATIC", L"Font:", 0xFFFF, SS_LEFT, 10, 12, 50, 10)
            .Add(L"COMBOBOX", L"", kFontList, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP,
                 65, 10, 85, 99)
            .Add(L"BUTTON", L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 56, 98, 50, 14)
            .Add(L"BUTTON", L"Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 112, 98, 50, 14);
        return d;
    }();
    return t.Get();
}

// A dialog that binds its font list through data exchange and selects and
// stores the font name, as the Style page does.
class FontDialog : public CDialog {
public:
    FontDialog() : CDialog(StyleTemplate()) {}

    CFontCombo m_fonts;
    CString m_fontName = u"Liberation Sans";

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, kFontList, m_fonts);
        if (!pDX->m_bSaveAndValidate)
            m_fonts.SelectString(-1, m_fontName);
        else if (m_fonts.GetCurSel() >= 0)
            m_fontName = m_fonts.GetLBText(m_fonts.GetCurSel());
    }
};
} // namespace

TEST(FontList, KeepsOnlyTrueTypeTextFontsOfTheRealEnumeration) {
    const std::map<CString, Reported> reported = ReportedFonts();
    HWND raw = RawFontList(nullptr);
    ASSERT_NE(raw, nullptr);
    CFontCombo fonts;
    ASSERT_TRUE(fonts.SubclassWindow(raw));
    const std::vector<CString> entries = Entries(fonts);
    const std::set<CString> listed(entries.begin(), entries.end());

    // The fonts that tell: what each is reported as, and whether it is listed.
    struct Case {
        const char16_t* face;
        DWORD type;
        bool symbol;
        bool listed;
    };
    const Case cases[] = {
        {u"Liberation Sans", TRUETYPE_FONTTYPE, false, true},
        {u"Liberation Serif", TRUETYPE_FONTTYPE, false, true},
        {u"Liberation Mono", TRUETYPE_FONTTYPE, false, true},
        {u"DejaVu Sans", TRUETYPE_FONTTYPE, false, true},
        {u"Tahoma", TRUETYPE_FONTTYPE, false, true},
        {u"Marlett", TRUETYPE_FONTTYPE, true, false},   // window-frame symbols
        {u"Wingdings", TRUETYPE_FONTTYPE, true, false}, // pictures
        {u"Symbol", TRUETYPE_FONTTYPE, true, false},    // Greek and signs
        {u"System", RASTER_FONTTYPE, false, false},     // bitmap font
        {u"Courier", RASTER_FONTTYPE, false, false},    //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.face).ToUtf8());
        auto it = reported.find(c.face);
        ASSERT_NE(it, reported.end()) << "not installed in the test prefix";
        EXPECT_EQ(it->second.type, c.type);
        EXPECT_EQ(it->second.charSet == SYMBOL_CHARSET, c.symbol);
        EXPECT_EQ(listed.count(c.face), c.listed ? 1u : 0u);
    }

    // Exactly the reported fonts that pass, each once, in the control's order.
    std::set<CString> expected;
    for (const auto& font : reported) {
        LOGFONTW lf{};
        lf.lfCharSet = font.second.charSet;
        wcsncpy(lf.lfFaceName, font.first.GetWide(), LF_FACESIZE - 1);
        if (CFontCombo::IsListed(lf, font.second.type))
            expected.insert(font.first);
    }
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(entries.size(), listed.size()) << "a face listed twice";
    // The TrueType text fonts of the set-up's packages and Wine's Tahoma
    // (FontSet.OnlyWinesFontsAndThoseOfTheSetUpPackages names them).
    EXPECT_EQ(entries.size(), 8u) << "the prefix's fonts are not those the set-up installs";
    // Wine reports a face once per character set it covers: listed once.
    EXPECT_GT(reported.at(u"DejaVu Sans").times, 1);
    for (size_t i = 1; i < entries.size(); ++i)
        EXPECT_LT(::lstrcmpiW(entries[i - 1].GetWide(), entries[i].GetWide()), 0)
            << entries[i - 1].ToUtf8() << " before " << entries[i].ToUtf8();

    // Binding again does not list every font twice.
    fonts.UnsubclassWindow();
    ASSERT_TRUE(fonts.SubclassWindow(raw));
    EXPECT_EQ(Entries(fonts), entries);
    fonts.UnsubclassWindow();
    ::DestroyWindow(raw);
}

TEST(FontList, FilterOverRecordsTheMachineDoesNotOffer) {
    struct Case {
        const wchar_t* face;
        DWORD type;
        BYTE charSet;
        bool listed;
    };
    const Case cases[] = {
        {L"Text Sans", TRUETYPE_FONTTYPE, ANSI_CHARSET, true},
        {L"Text Sans", TRUETYPE_FONTTYPE, DEFAULT_CHARSET, true},
        {L"Text Sans", TRUETYPE_FONTTYPE, OEM_CHARSET, true},
        {L"MS Gothic", TRUETYPE_FONTTYPE, SHIFTJIS_CHARSET, true},
        {L"@MS Gothic", TRUETYPE_FONTTYPE, SHIFTJIS_CHARSET, false}, // vertical writing
        {L"@", TRUETYPE_FONTTYPE, ANSI_CHARSET, false},
        {L"A@B", TRUETYPE_FONTTYPE, ANSI_CHARSET, true}, // only the first character
        {L"Pictures", TRUETYPE_FONTTYPE, SYMBOL_CHARSET, false},
        {L"Bitmap", RASTER_FONTTYPE, ANSI_CHARSET, false},
        {L"Vector", 0, ANSI_CHARSET, false},
        {L"Printer", DEVICE_FONTTYPE, ANSI_CHARSET, false},
        {L"Printer TrueType", TRUETYPE_FONTTYPE | DEVICE_FONTTYPE, ANSI_CHARSET, false},
        {L"Odd", TRUETYPE_FONTTYPE | RASTER_FONTTYPE, ANSI_CHARSET, false},
        {L"OpenType", TRUETYPE_FONTTYPE | 0x10000, ANSI_CHARSET, false},
    };
    for (const Case& c : cases) {
        LOGFONTW font{};
        font.lfCharSet = c.charSet;
        wcscpy(font.lfFaceName, c.face);
        EXPECT_EQ(CFontCombo::IsListed(font, c.type), c.listed)
            << CString::FromWide(c.face).ToUtf8() << " type " << c.type;
    }
}

TEST(FontList, WithoutADeviceContextTheListStaysEmpty) {
    HWND raw = RawFontList(nullptr);
    CFontCombo fonts;
    ASSERT_TRUE(fonts.SubclassWindow(raw));
    ASSERT_GT(fonts.GetCount(), 0);
    fonts.Fill(nullptr);
    EXPECT_EQ(fonts.GetCount(), 0);
    EXPECT_EQ(fonts.GetCurSel(), -1);
    // A device context no longer valid: EnumFontsW reports nothing.
    HDC gone = ::CreateCompatibleDC(nullptr);
    ::DeleteDC(gone);
    fonts.Fill(gone);
    EXPECT_EQ(fonts.GetCount(), 0);
    fonts.UnsubclassWindow();
    ::DestroyWindow(raw);
}

namespace {
// Opens the dialog on Liberation Sans, picks DejaVu Sans in the open list
// (saved as the picture) and confirms.
void PickInDialog(const char* picture) {
    FontDialog dialog;
    auto script = [&](HWND window) {
        HWND list = Item(window, kFontList);
        EXPECT_EQ(::SendMessageW(list, CB_GETCOUNT, 0, 0), 8);
        EXPECT_EQ(TextOf(list), u"Liberation Sans");
        ::SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
        LRESULT dejaVu = ::SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(L"DejaVu Sans"));
        ASSERT_NE(dejaVu, CB_ERR);
        ::SendMessageW(list, CB_SETCURSEL, dejaVu, 0);
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        ASSERT_TRUE(::GetComboBoxInfo(list, &info));
        ::UpdateWindow(info.hwndList);
        SavePng(CaptureWindows({window, info.hwndList}), picture);
        ::SendMessageW(list, CB_SHOWDROPDOWN, FALSE, 0);
        Click(window, IDOK);
    };
    INT_PTR result = RunModal([&] { return dialog.DoModal(); }, script);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_fontName, u"DejaVu Sans");
}
} // namespace

TEST(FontList, InADialogItFillsOnDataExchangeAndTheChoiceIsStored) {
    PickInDialog("font-list-open");
}

// Run in the prefix with the visual style off.
TEST(ClassicFontList, InADialog) {
    PickInDialog("font-list-open-classic");
}

TEST(FontList, HandlesStayFlatOverTwoHundredFills) {
    HWND raw = RawFontList(nullptr);
    CFontCombo fonts;
    ASSERT_TRUE(fonts.SubclassWindow(raw));
    const int count = fonts.GetCount();
    fonts.UnsubclassWindow();
    const GuiObjectCount before = CountGuiObjects();
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(fonts.SubclassWindow(raw)); // fills from the control's own DC
        ASSERT_EQ(fonts.GetCount(), count);
        fonts.UnsubclassWindow();
    }
    EXPECT_EQ(CountGuiObjects().ToString(), before.ToString());
    ::DestroyWindow(raw);
}

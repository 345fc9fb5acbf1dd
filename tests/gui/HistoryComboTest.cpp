// The URL history box: its list, its registry values, and a dialog of ours
// that uses it as the menu item dialog will.
#include "DialogDriver.h"
#include "DialogTemplate.h"
#include "GuiObjectCount.h"
#include "WindowCapture.h"
#include "dialogs/CHistoryCombo.h"
#include "framework/win32/CDataExchange.h"
#include "framework/win32/CDialog.h"
#include "framework/win32/CRegKey.h"
#include "framework/win32/CWinApp.h"
#include "framework/win32/WindowClass.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace gui;

namespace {
const char16_t* kSection = u"URL_History";
const int kUrlBox = 5040;

CString KeyPath() {
    return AfxGetApp()->GetSectionKeyPath(kSection);
}

// The result is not looked at, so a key that does not exist yet is as good as one just deleted.
void ClearHistory() {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, KeyPath().GetWide());
}

// Values by position; a null text leaves a gap.
void WriteValues(const std::vector<const char16_t*>& values) {
    // Values of an earlier test would otherwise remain beyond the new ones. With an empty list the
    // key exists but holds nothing.
    ClearHistory();
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, KeyPath()), ERROR_SUCCESS);
    for (size_t i = 0; i < values.size(); ++i) {
        // The position still counts: one, two, null, four writes the values 0, 1 and 3.
        if (!values[i])
            continue;
        CString name;
        name.Format(u"URL_History%d", static_cast<int>(i));
        ASSERT_EQ(key.SetStringValue(name, values[i]), ERROR_SUCCESS);
    }
}

// Every value of the section by name, with its type and exact size.
struct Value {
    CString text;
    DWORD type;
    // As stored, terminator included if there is one.
    DWORD bytes;
};
// A missing key and a key without values both give an empty map.
std::map<CString, Value> ReadValues() {
    std::map<CString, Value> values;
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, KeyPath().GetWide(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return values;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        // Set anew on each pass, because RegEnumValueW replaces it with the length of the name it
        // found.
        DWORD nameLength = 256;
        BYTE data[4096] = {};
        // The last two bytes stay zero, so a value stored without its terminator still ends as a
        // string.
        DWORD bytes = sizeof data - 2;
        DWORD type = 0;
        if (::RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data, &bytes) !=
            ERROR_SUCCESS)
            break;
        values[CString::FromWide(name)] =
            Value{CString::FromWide(reinterpret_cast<const wchar_t*>(data)), type, bytes};
    }
    ::RegCloseKey(key);
    return values;
}

// "URL_History0=abc|, URL_History1=..." in position order.
std::string Stored() {
    std::map<CString, Value> values = ReadValues();
    std::string all;
    // The four extra positions let values behind a gap show. With values at 0, 1 and 5 the map
    // holds three, so positions 0 to 6 are tried and 5 is found.
    for (int i = 0; i < static_cast<int>(values.size()) + 4; ++i) {
        CString name;
        name.Format(u"URL_History%d", i);
        auto it = values.find(name);
        if (it == values.end())
            continue;
        EXPECT_EQ(it->second.type, DWORD(REG_SZ));
        // For "abc|" that is four characters and the terminator, 10 bytes.
        EXPECT_EQ(it->second.bytes, DWORD((it->second.text.GetLength() + 1) * 2))
            << "written with its terminator";
        all += (all.empty() ? "" : ", ") + name.ToUtf8() + "=" + it->second.text.ToUtf8();
    }
    return all;
}

// Gives each entry as its text with the data part in brackets, so a stored "a|b" reads "a[b]", and
// an entry without a data part ends in "[]".
std::string Listed(const CHistoryCombo& box) {
    std::string all;
    for (int i = 0; i < box.GetCount(); ++i)
        all +=
            (i ? ", " : "") + box.GetLBText(i).ToUtf8() + "[" + box.GetDataPart(i).ToUtf8() + "]";
    return all;
}

const wchar_t* HostClass() {
    return AfxRegisterWndClass(0);
}

// A history box on a window of its own, loaded from the section.
struct Box {
    // Declared before the combo, so the combo's object is destroyed before that of its parent
    // window.
    CWnd host;
    CHistoryCombo combo;
    explicit Box(bool dataParts = true, const CString& section = kSection) {
        RECT frame{0, 0, 300, 200};
        EXPECT_TRUE(host.CreateEx(0, HostClass(), L"", WS_POPUP, frame, nullptr, 0));
        RECT at{5, 5, 280, 150};
        EXPECT_TRUE(combo.CreateEx(0, L"COMBOBOX", L"",
                                   WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_AUTOHSCROLL, at, host,
                                   kUrlBox));
        // Must come before Load, which splits the values at "|" or takes them whole according to
        // this setting.
        combo.SetDataParts(dataParts);
        combo.Load(section);
    }
};

CString Repeat(char16_t c, int n) {
    return CString(c, n);
}
} // namespace

TEST(HistoryCombo, LoadsUpToTheFirstMissingEmptyOrTooLongValue) {
    // 259 characters and a terminator make 260, the most that is loaded; one character more ends
    // the list.
    const CString fits = Repeat(u'a', 259);
    const CString tooLong = Repeat(u'b', 260);
    struct Case {
        std::vector<const char16_t*> values;
        std::string listed;
    };
    // The text runs to the first "|" and the data part from there to the second; the rest is
    // dropped, so "a|b|c" gives a[b] and "x||y" gives x[]. A missing, empty or too long value ends
    // the loading, even when good values follow it.
    const Case cases[] = {
        {{u"one|", u"two|", nullptr, u"four|"}, "one[], two[]"},
        {{u"first|", u"", u"third|"}, "first[]"},
        {{u"abc|", u"a|b|c", u"plain", u"x||y"}, "abc[], a[b], plain[], x[]"},
        {{fits.GetString(), u"after"}, fits.ToUtf8() + "[], after[]"},
        {{u"before", tooLong.GetString(), u"after"}, "before[]"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        WriteValues(c.values);
        Box box;
        EXPECT_EQ(Listed(box.combo), c.listed);
    }
    // Loading applies no maximum.
    std::vector<CString> many;
    for (int i = 0; i < 20; ++i) {
        CString v;
        v.Format(u"%d|", i);
        many.push_back(v);
    }
    // The pointers refer into the strings of many, which is complete by now and outlives them.
    std::vector<const char16_t*> pointers;
    for (const CString& v : many)
        pointers.push_back(v.GetString());
    WriteValues(pointers);
    Box box;
    // More than the 16 entries that Add keeps.
    EXPECT_EQ(box.combo.GetCount(), 20);
}

TEST(HistoryCombo, AValueWithoutItsTerminatorFitsOnlyWithRoomForIt) {
    for (int length : {259, 260}) {
        ClearHistory();
        CRegKey key;
        ASSERT_EQ(key.Create(HKEY_CURRENT_USER, KeyPath()), ERROR_SUCCESS);
        CString text = Repeat(u'c', length);
        // The size given leaves the terminator out: 518 bytes for 259 characters, 520 for 260.
        // SetStringValue is passed over because it takes no size.
        ASSERT_EQ(::RegSetValueExW(key, L"URL_History0", 0, REG_SZ,
                                   reinterpret_cast<const BYTE*>(text.GetWide()),
                                   static_cast<DWORD>(length * 2)),
                  ERROR_SUCCESS);
        Box box;
        EXPECT_EQ(box.combo.GetCount(), length == 259 ? 1 : 0) << length;
    }
}

TEST(HistoryCombo, AddStoresTheBoxTextUnlessItIsNoAddress) {
    struct Case {
        std::vector<const char16_t*> before;
        const char16_t* typed;
        int result;
        std::string stored; // all values afterwards
        std::string listed;
    };
    const Case cases[] = {
        {{}, u"  abc  ", 0, "URL_History0=abc|", "abc[]"},
        {{}, u"", -1, "", ""},
        {{}, u"   ", -1, "", ""},
        {{}, u"./news.html", -1, "", ""},
        {{}, u"folder/./page.html", -1, "", ""},
        {{}, u"http://", -1, "", ""},
        {{}, u" http:// ", -1, "", ""},
        {{}, u"HTTP://", 0, "URL_History0=HTTP://|", "HTTP://[]"},
        {{u"one|", u"two|"},
         u"three",
         2,
         "URL_History0=one|, URL_History1=two|, URL_History2=three|",
         "one[], two[], three[]"},
        // Found without regard to case: no new entry, the text stays, all is rewritten.
        {{u"abc|", u"def|"}, u"ABC", 0, "URL_History0=abc|, URL_History1=def|", "abc[], def[]"},
        {{u"a|b|c", u"abc|"},
         u"new",
         2,
         "URL_History0=a|b, URL_History1=abc|, URL_History2=new|",
         "a[b], abc[], new[]"},
        // The edit text is taken whole: a "|" in it only shows on the next load.
        {{}, u"x|y", 0, "URL_History0=x|y|", "x|y[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.typed).ToUtf8());
        WriteValues(c.before);
        // Created after the values are written, since the box reads them only while it is being
        // set up.
        Box box;
        box.combo.SetWindowText(c.typed);
        EXPECT_EQ(box.combo.Add(), c.result);
        EXPECT_EQ(Stored(), c.stored);
        EXPECT_EQ(Listed(box.combo), c.listed);
    }
    // What x|y stored loads back cut before its first "|".
    Box again;
    // Relies on the last case above having left "x|y|" in the registry, so that case has to stay
    // last.
    EXPECT_EQ(Listed(again.combo), "x[y]");
}

TEST(HistoryCombo, AFoundEntryIsRewrittenInItsPlace) {
    WriteValues({u"abc|", u"def|"});
    Box box;
    // Written over from outside: a save shows in the values again.
    CRegKey key;
    // The box has already loaded its list, so it knows nothing of the two values written next.
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, KeyPath(), KEY_WRITE), ERROR_SUCCESS);
    key.SetStringValue(u"URL_History0", u"changed|");
    key.SetStringValue(u"URL_History5", u"beyond|");
    // Matches "def" at position 1. The entry keeps its old spelling, and position 0 is restored
    // from the list as well.
    box.combo.SetWindowText(u"DEF");
    EXPECT_EQ(box.combo.Add(), 1);
    EXPECT_EQ(Stored(), "URL_History0=abc|, URL_History1=def|, URL_History5=beyond|")
        << "every value is rewritten; those beyond the count stay";
}

TEST(HistoryCombo, TheSeventeenthEntryPushesOutTheOldest) {
    std::vector<CString> values;
    for (int i = 0; i < 16; ++i) {
        CString v;
        v.Format(u"site%d|", i);
        values.push_back(v);
    }
    std::vector<const char16_t*> pointers;
    for (const CString& v : values)
        pointers.push_back(v.GetString());
    WriteValues(pointers);
    Box box;
    box.combo.SetWindowText(u"latest");
    // The oldest entry leaves first and the others move up, so the new one lands at 15, the last
    // of 16 places.
    EXPECT_EQ(box.combo.Add(), 15);
    // Every stored value shifts with the list: site1 moves to position 0 and site15 to position
    // 14.
    std::string expected;
    for (int i = 0; i < 15; ++i)
        expected += "URL_History" + std::to_string(i) + "=site" + std::to_string(i + 1) + "|, ";
    expected += "URL_History15=latest|";
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(box.combo.GetCount(), 16);
    EXPECT_EQ(box.combo.GetLBText(0), u"site1");
}

TEST(HistoryCombo, AnEntryGivenCarriesItsDataPart) {
    WriteValues({u"keep|old"});
    Box box;
    // Only the part between the first two bars is kept as data, so "t|d|ignored" is stored as
    // "t|d".
    EXPECT_EQ(box.combo.Add(u"t|d|ignored"), 1);
    EXPECT_EQ(box.combo.Add(u"KEEP|new"), 0) << "found: its data part is replaced";
    // Unlike the box's own text, a given entry keeps its blanks in the list and in the registry.
    EXPECT_EQ(box.combo.Add(u"  spaced |x"), 2) << "checked trimmed, appended as given";
    EXPECT_EQ(box.combo.Add(u"./page.html|p"), -1);
    EXPECT_EQ(Listed(box.combo), "keep[new], t[d],   spaced [x]");
    EXPECT_EQ(Stored(), "URL_History0=keep|new, URL_History1=t|d, URL_History2=  spaced |x");
    // Finding the entry by the box's text must not wipe the data part "new" set above.
    box.combo.SetWindowText(u"keep");
    EXPECT_EQ(box.combo.Add(), 0);
    EXPECT_EQ(box.combo.GetDataPart(0), u"new") << "the edit text has no data part to give";
}

// In this mode "|" is an ordinary character: loading does not split at it and saving does not
// append it.
TEST(HistoryCombo, WithoutDataPartsValuesAreTheTextsAlone) {
    WriteValues({u"a|b", u"plain"});
    Box box(false);
    EXPECT_EQ(Listed(box.combo), "a|b[], plain[]");
    box.combo.SetWindowText(u"new");
    EXPECT_EQ(box.combo.Add(), 2);
    EXPECT_EQ(Stored(), "URL_History0=a|b, URL_History1=plain, URL_History2=new");
    // Found: its position at once, nothing saved.
    CRegKey key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, KeyPath(), KEY_WRITE), ERROR_SUCCESS);
    // Changed behind the box's back. With data parts a found entry would cause a rewrite and undo
    // this; here the change has to survive.
    key.SetStringValue(u"URL_History1", u"changed");
    box.combo.SetWindowText(u"PLAIN");
    EXPECT_EQ(box.combo.Add(), 1);
    EXPECT_EQ(Stored(), "URL_History0=a|b, URL_History1=changed, URL_History2=new");
}

TEST(HistoryCombo, AKeyThatCannotBeOpenedLeavesTheListEmptyAndSavesNothing) {
    // A key name longer than the registry allows.
    const CString section = Repeat(u's', 300);
    Box box(true, section);
    HKEY probe = nullptr;
    // Makes sure the key really cannot be opened, as otherwise the checks below would prove
    // nothing.
    ASSERT_NE(::RegOpenKeyExW(HKEY_CURRENT_USER, AfxGetApp()->GetSectionKeyPath(section).GetWide(),
                              0, KEY_READ, &probe),
              ERROR_SUCCESS);
    EXPECT_EQ(box.combo.GetCount(), 0);
    box.combo.SetWindowText(u"www.example.com");
    // The result is the position in the list, so it does not tell whether the entry was also
    // saved.
    EXPECT_EQ(box.combo.Add(), 0) << "the list takes it";
    EXPECT_EQ(box.combo.ReadValue(0), u"");
    // Writing to the unusable key has no effect and raises nothing; reading gives an empty text
    // both before and after.
    box.combo.WriteValue(0, u"x");
    EXPECT_EQ(box.combo.ReadValue(0), u"");
}

namespace {
const DLGTEMPLATE* UrlTemplate() {
    // Static, so the template is built once, on the first call, and the pointer handed out stays
    // valid for every dialog made from it.
    static DialogTemplate t = [] {
        DialogTemplate d(L"Link", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 240, 100);
        // The label comes right before the combo box in the order of controls, so its access key
        // moves the focus to the box.
        d.Add(L"STATIC", L"&URL:", 0xFFFF, 0, 8, 10, 30, 12)
            .Add(L"COMBOBOX", L"", kUrlBox,
                 CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 40, 8, 190, 72)
            .Add(L"BUTTON", L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 126, 80, 50, 14)
            .Add(L"BUTTON", L"Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 182, 80, 50, 14);
        return d;
    }();
    return t.Get();
}

// The URL box of the menu item dialog, on a small dialog: loads on opening,
// adds the box's text on OK.
class UrlDialog : public CDialog {
public:
    UrlDialog() : CDialog(UrlTemplate()) {}
    CHistoryCombo m_url;
    CString m_link;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        // Attaches m_url to the control, which its Load and Add work on. The text of the same
        // control is exchanged separately with m_link.
        DDX_Control(pDX, kUrlBox, m_url);
        DDX_Text(pDX, kUrlBox, m_link);
    }
    BOOL OnInitDialog() override {
        // The base class goes first, because its exchange attaches m_url and shows m_link. Load
        // then fills the list and leaves the shown text alone.
        CDialog::OnInitDialog();
        m_url.Load(kSection);
        return TRUE;
    }
    void OnOK() override {
        // Takes the text into m_link as typed, blanks included, while Add trims its own copy for
        // the history. Both need the control, so they come before the base class closes the
        // dialog.
        UpdateData(TRUE);
        m_url.Add();
        CDialog::OnOK();
    }
};
} // namespace

TEST(HistoryCombo, TheDialogRemembersWhatWasTypedOnOk) {
    ClearHistory();
    UrlDialog first;
    first.m_link = u"http://";
    INT_PTR result =
        RunModal([&] { return first.DoModal(); },
                 [&](HWND window) {
                     EXPECT_EQ(TextOf(Item(window, kUrlBox)), u"http://");
                     // The text given through m_link stands in the edit field only and is not an
                     // entry of the list.
                     EXPECT_EQ(::SendMessageW(Item(window, kUrlBox), CB_GETCOUNT, 0, 0), 0);
                     SetText(Item(window, kUrlBox), u"  www.example.com  ");
                     Click(window, IDOK);
                 });
    EXPECT_EQ(result, IDOK);
    // The caller gets the blanks that the stored value has lost.
    EXPECT_EQ(first.m_link, u"  www.example.com  ");
    EXPECT_EQ(Stored(), "URL_History0=www.example.com|");

    UrlDialog second;
    result = RunModal([&] { return second.DoModal(); },
                      [&](HWND window) {
                          HWND box = Item(window, kUrlBox);
                          // The entry saved by the first dialog is loaded by the second.
                          ASSERT_EQ(::SendMessageW(box, CB_GETCOUNT, 0, 0), 1);
                          // Add refuses this text because of "./", yet OK still closes the dialog
                          // with IDOK.
                          SetText(box, u"./local.html");
                          ::SendMessageW(box, CB_SHOWDROPDOWN, TRUE, 0);
                          // The list is dropped down just for the picture and closed again before
                          // OK.
                          SaveWindowPng(window, "history-combo-dialog");
                          ::SendMessageW(box, CB_SHOWDROPDOWN, FALSE, 0);
                          Click(window, IDOK);
                      });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Stored(), "URL_History0=www.example.com|") << "a page of the project is not kept";
}

TEST(HistoryCombo, OpeningAndClosingLeavesNoObjectsBehind) {
    WriteValues({u"one|", u"two|", u"three|"});
    auto openAndClose = [] {
        UrlDialog dialog;
        RunModal([&] { return dialog.DoModal(); },
                 [&](HWND window) {
                     // Already in the list, so the history stays at three entries and each cycle
                     // does the same work.
                     SetText(Item(window, kUrlBox), u"two");
                     Click(window, IDOK);
                 });
    };
    EXPECT_TRUE(CyclesLeaveNothingBehind(100, openAndClose));
    // Leaves no values behind for whatever reads this section next.
    ClearHistory();
}

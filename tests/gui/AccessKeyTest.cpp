// Access keys of every dialog template of the library, read from the built
// library file: no two controls of one dialog share a key, and every button
// and every field that a label introduces has one. Then the same over the
// live windows, where texts change at run time: the sheet with each page
// (its own buttons included) and the menu item dialog for each kind of link.
#include "DialogDriver.h"
#include "HostProcess.h"
#include "InputDriver.h"
#include "SheetDriver.h"
#include "resources/resource.h"
#include "tests/common/OwnedExtension.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace gui;

namespace {
struct TemplateControl {
    DWORD style = 0;
    DWORD id = 0;
    WORD classAtom = 0; // 0x80 button, 0x81 edit, 0x82 static, 0x85 combo box
    std::wstring className;
    std::wstring text;
};

struct DialogInfo {
    int id = 0;
    std::vector<TemplateControl> controls;
};

// A name or an ordinal in a template: 0 (none), 0xFFFF and a WORD, or a
// zero-ended text. Advances p past it.
void ReadNameOrOrdinal(const WORD*& p, WORD& ordinal, std::wstring& name) {
    ordinal = 0;
    name.clear();
    if (*p == 0xFFFF) {
        ordinal = p[1];
        p += 2;
        return;
    }
    for (; *p; ++p)
        name += static_cast<wchar_t>(*p);
    ++p;
}

const WORD* AlignToDWord(const WORD* p, const void* base) {
    const auto offset = reinterpret_cast<const BYTE*>(p) - static_cast<const BYTE*>(base);
    return offset % 4 ? p + 1 : p;
}

// The controls of a DIALOGEX template (the form the resource compiler
// writes for every dialog of the library).
bool ParseTemplate(const void* data, DWORD size, DialogInfo& dialog) {
    const auto* p = static_cast<const WORD*>(data);
    if (size < 26 || p[0] != 1 || p[1] != 0xFFFF)
        return false;
    const DWORD style = p[6] | (DWORD(p[7]) << 16);
    const WORD count = p[8];
    p += 13;
    WORD ordinal = 0;
    std::wstring text;
    ReadNameOrOrdinal(p, ordinal, text); // menu
    ReadNameOrOrdinal(p, ordinal, text); // class
    ReadNameOrOrdinal(p, ordinal, text); // caption
    if (style & (DS_SETFONT | DS_SHELLFONT)) {
        p += 3; // point size, weight, italic and character set
        ReadNameOrOrdinal(p, ordinal, text);
    }
    for (WORD i = 0; i < count; ++i) {
        p = AlignToDWord(p, data);
        TemplateControl control;
        control.style = p[4] | (DWORD(p[5]) << 16);
        control.id = p[10] | (DWORD(p[11]) << 16);
        p += 12;
        ReadNameOrOrdinal(p, control.classAtom, control.className);
        WORD textOrdinal = 0;
        ReadNameOrOrdinal(p, textOrdinal, control.text);
        const WORD extra = *p++;
        p = reinterpret_cast<const WORD*>(reinterpret_cast<const BYTE*>(p) + extra);
        dialog.controls.push_back(control);
    }
    return reinterpret_cast<const BYTE*>(p) <= static_cast<const BYTE*>(data) + size;
}

BOOL CALLBACK CollectDialog(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR param) {
    auto& dialogs = *reinterpret_cast<std::vector<DialogInfo>*>(param);
    DialogInfo dialog;
    dialog.id = IS_INTRESOURCE(name) ? static_cast<int>(reinterpret_cast<ULONG_PTR>(name)) : -1;
    HRSRC found = ::FindResourceW(module, name, type);
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    EXPECT_TRUE(data && ParseTemplate(data, ::SizeofResource(module, found), dialog))
        << "dialog " << dialog.id << " cannot be read";
    dialogs.push_back(dialog);
    return TRUE;
}

// The access key of a text ("&x", "&&" being a plain "&"), upper case; 0
// for none.
wchar_t AccessKey(const std::wstring& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&')
            continue;
        if (text[i + 1] == L'&') {
            ++i;
            continue;
        }
        return static_cast<wchar_t>(std::towupper(text[i + 1]));
    }
    return 0;
}

bool HasLetter(const std::wstring& text) {
    for (wchar_t c : text)
        if (std::iswalnum(c))
            return true;
    return false;
}

bool IsLabel(const TemplateControl& c) {
    return c.classAtom == 0x82 && !(c.style & SS_NOPREFIX);
}

bool IsGroupBox(const TemplateControl& c) {
    return c.classAtom == 0x80 && (c.style & BS_TYPEMASK) == BS_GROUPBOX;
}

// The fields a person reaches through the label before them.
bool IsField(const TemplateControl& c) {
    return c.classAtom == 0x81 || c.classAtom == 0x85 || c.classAtom == 0x83 ||
           c.className == L"SysTreeView32";
}

std::string Narrow(const std::wstring& text) {
    return CString(reinterpret_cast<const char16_t*>(text.c_str())).ToUtf8();
}

// The Style page's texts hold 24 letters for its 26 labelled controls:
// these two go without a key.
const std::set<std::pair<int, DWORD>> kWithoutKey = {
    {IDD_STYLE_PAGE, IDC_STYLE_BUTTON_RADIUS},
    {IDD_STYLE_PAGE, IDC_STYLE_MENU_BORDER_WIDTH},
};
} // namespace

TEST(AccessKeys, NoDialogTemplateOfTheLibrarySharesAKeyAndEveryButtonAndLabelledFieldHasOne) {
    const CString path = TestProgramFolder() + u"Corvale.uvlx";
    HMODULE library = ::LoadLibraryExW(reinterpret_cast<LPCWSTR>(path.GetString()), nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(library, nullptr) << path.ToUtf8();
    std::vector<DialogInfo> dialogs;
    ::EnumResourceNamesW(library, MAKEINTRESOURCEW(5), &CollectDialog,
                         reinterpret_cast<LONG_PTR>(&dialogs));
    ::FreeLibrary(library);
    std::set<int> ids;
    for (const DialogInfo& d : dialogs)
        ids.insert(d.id);
    for (int expected : {IDD_SELECT_PAGE, IDD_GENERAL_PAGE, IDD_STYLE_PAGE, IDD_MENU_ITEM})
        EXPECT_EQ(ids.count(expected), 1u) << "dialog " << expected << " not found";

    for (const DialogInfo& d : dialogs) {
        SCOPED_TRACE("dialog " + std::to_string(d.id));
        std::map<wchar_t, std::string> owners;
        for (size_t i = 0; i < d.controls.size(); ++i) {
            const TemplateControl& c = d.controls[i];
            const wchar_t key = IsLabel(c) || c.classAtom == 0x80 ? AccessKey(c.text) : 0;
            if (key) {
                auto [at, added] = owners.emplace(key, Narrow(c.text));
                EXPECT_TRUE(added) << "\"" << Narrow(c.text) << "\" and \"" << at->second
                                   << "\" share " << char(key);
            }
            if (kWithoutKey.count({d.id, c.id}))
                continue;
            const TemplateControl* label =
                i > 0 && IsLabel(d.controls[i - 1]) ? &d.controls[i - 1] : nullptr;
            if (IsField(c) && label) {
                EXPECT_NE(AccessKey(label->text), 0)
                    << "the label \"" << Narrow(label->text) << "\" of field " << c.id;
            } else if (c.classAtom == 0x80 && !IsGroupBox(c) && c.id != IDOK && c.id != IDCANCEL &&
                       HasLetter(c.text)) {
                // A button introduced by a label (a colour picker, whose own
                // text does not show) takes the label's key.
                const std::wstring& text = label ? label->text : c.text;
                EXPECT_NE(AccessKey(text), 0) << "button " << c.id << " \"" << Narrow(text) << "\"";
            }
        }
    }
}

namespace {
// The access keys of the visible controls below the window, with the texts
// that carry them; a second text with the same key fails the test.
void ExpectDistinctKeys(HWND window, const std::string& where) {
    SCOPED_TRACE(where);
    std::map<wchar_t, std::string> owners;
    struct Walk {
        std::map<wchar_t, std::string>* owners;
        static BOOL CALLBACK Each(HWND child, LPARAM param) {
            auto* walk = reinterpret_cast<Walk*>(param);
            wchar_t cls[64] = {};
            ::GetClassNameW(child, cls, 64);
            const std::wstring name = cls;
            if (!::IsWindowVisible(child) || (name != L"Button" && name != L"Static"))
                return TRUE;
            if (name == L"Static" && (::GetWindowLongW(child, GWL_STYLE) & SS_NOPREFIX))
                return TRUE;
            const CString text = TextOf(child);
            const std::wstring wide(reinterpret_cast<const wchar_t*>(text.GetString()));
            if (const wchar_t key = AccessKey(wide)) {
                auto [at, added] = walk->owners->emplace(key, text.ToUtf8());
                EXPECT_TRUE(added) << "\"" << text.ToUtf8() << "\" and \"" << at->second
                                   << "\" share " << char(key);
            }
            return TRUE;
        }
    } walk{&owners};
    ::EnumChildWindows(window, &Walk::Each, reinterpret_cast<LPARAM>(&walk));
    EXPECT_GE(owners.size(), 1u);
}
} // namespace

TEST(AccessKeys, TheLiveSheetAndItemDialogShareNoKey) {
    Extension e(new CVelmoraExtension);
    SetSampleMenu(*e);
    RunSheet(*e, [&](const Sheet& sheet) {
        ExpectDistinctKeys(sheet.hwnd, "General");
        ::SendMessageW(sheet.hwnd, PSM_SETCURSEL, 1, 0);
        ExpectDistinctKeys(sheet.hwnd, "Style");
        ::SendMessageW(sheet.hwnd, PSM_SETCURSEL, 0, 0);

        HWND dialog = sheet.OpenItemDialog(IDC_MENU_ADD);
        ASSERT_NE(dialog, nullptr);
        HWND linkTo = Item(dialog, IDC_ITEM_LINK_TO);
        const int kinds = static_cast<int>(::SendMessageW(linkTo, CB_GETCOUNT, 0, 0));
        EXPECT_GE(kinds, 4);
        for (int kind = 0; kind < kinds; ++kind) {
            ::SendMessageW(linkTo, CB_SETCURSEL, kind, 0);
            ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_ITEM_LINK_TO, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(linkTo));
            ExpectDistinctKeys(dialog, "item dialog, link kind " + std::to_string(kind) + " (" +
                                           TextOf(Item(dialog, IDC_ITEM_LINK_LABEL)).ToUtf8() +
                                           ")");
            EXPECT_NE(AccessKey(std::wstring(reinterpret_cast<const wchar_t*>(
                          TextOf(Item(dialog, IDC_ITEM_LINK_LABEL)).GetString()))),
                      0);
        }
        Click(dialog, IDCANCEL);
        EXPECT_TRUE(WaitUntilGone(dialog));
    });
}

// Each link label's key, pressed for real, reaches the box it names: the
// URL, page and file boxes share one place and stand apart in the dialog's
// order, and a label's key goes to the control after it.
TEST(AccessKeys, TheLinkLabelsKeyReachesTheBoxOfEachKind) {
    struct Kind {
        int index;
        int box;
    };
    const Kind kinds[] = {{3, IDC_ITEM_FILE},
                          {0, IDC_ITEM_URL},
                          {1, IDC_ITEM_PAGE},
                          {2, IDC_ITEM_URL},
                          {3, IDC_ITEM_FILE}};
    Extension e(new CVelmoraExtension);
    SetSampleMenu(*e);
    RunSheet(*e, [&](const Sheet& sheet) {
        HWND dialog = sheet.OpenItemDialog(IDC_MENU_ADD);
        ASSERT_NE(dialog, nullptr);
        HWND linkTo = Item(dialog, IDC_ITEM_LINK_TO);
        for (const Kind& kind : kinds) {
            ::SendMessageW(linkTo, CB_SETCURSEL, kind.index, 0);
            ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_ITEM_LINK_TO, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(linkTo));
            const std::wstring label(reinterpret_cast<const wchar_t*>(
                TextOf(Item(dialog, IDC_ITEM_LINK_LABEL)).GetString()));
            SCOPED_TRACE(std::string(label.begin(), label.end()));
            const wchar_t key = AccessKey(label);
            ASSERT_NE(key, 0);
            ::SendMessageW(dialog, WM_NEXTDLGCTL,
                           reinterpret_cast<WPARAM>(Item(dialog, IDC_ITEM_TEXT)), TRUE);
            Settle(dialog);
            TapChord({VK_MENU, static_cast<WORD>(::VkKeyScanW(key) & 0xFF)});
            Settle(dialog);
            HWND focus = FocusOf(dialog);
            EXPECT_TRUE(focus == Item(dialog, kind.box) ||
                        ::GetParent(focus) == Item(dialog, kind.box))
                << "the focus is on control " << ::GetDlgCtrlID(focus);
        }
        Click(dialog, IDCANCEL);
        EXPECT_TRUE(WaitUntilGone(dialog));
    });
}

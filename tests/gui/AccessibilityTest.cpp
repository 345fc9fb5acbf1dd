// What a screen reader hears of the library's owner-drawn controls, asked
// as one asks: AccessibleObjectFromWindow, then get_accName and
// get_accValue (and the palette's parts by child id). The pickers name
// their label and colour, the palette's cells their colours, the icon list
// its label with the selected icon as value; standard controls keep the
// system's answers.
#include "DialogDriver.h"
#include "InputDriver.h"
#include "SheetDriver.h"
#include "controls/CColorPicker.h"
#include "controls/CColorPopup.h"
#include "controls/ColorTable.h"
#include "resources/resource.h"
#include "tests/common/OwnedExtension.h"

#include <gtest/gtest.h>

#include <oleacc.h>

#include <thread>

using namespace gui;

namespace {
// COM for this thread while it lives (the accessible objects are COM
// objects, passed between the two threads of a test).
class ComScope {
public:
    ComScope() : m_result(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope() {
        if (SUCCEEDED(m_result))
            ::CoUninitialize();
    }

private:
    HRESULT m_result;
};

struct Answers {
    HRESULT found = E_FAIL;
    std::string name, value;
    long children = -1;
    long role = -1, state = -1; // VT_I4 answers only
};

std::string Narrow(BSTR text) {
    if (!text)
        return "<none>";
    std::string out = CString(reinterpret_cast<const char16_t*>(text)).ToUtf8();
    ::SysFreeString(text);
    return out;
}

// The window's client object's name and value for the child (0: itself).
Answers Ask(HWND window, long child = CHILDID_SELF) {
    ComScope com;
    Answers answers;
    IAccessible* object = nullptr;
    answers.found =
        ::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                     __uuidof(IAccessible), reinterpret_cast<void**>(&object));
    if (FAILED(answers.found) || !object)
        return answers;
    VARIANT id{};
    id.vt = VT_I4;
    id.lVal = child;
    BSTR text = nullptr;
    answers.name = SUCCEEDED(object->get_accName(id, &text)) ? Narrow(text) : "<failed>";
    text = nullptr;
    answers.value = SUCCEEDED(object->get_accValue(id, &text)) ? Narrow(text) : "<failed>";
    object->get_accChildCount(&answers.children);
    VARIANT number{};
    if (SUCCEEDED(object->get_accRole(id, &number)) && number.vt == VT_I4)
        answers.role = number.lVal;
    number = VARIANT{};
    if (SUCCEEDED(object->get_accState(id, &number)) && number.vt == VT_I4)
        answers.state = number.lVal;
    object->Release();
    return answers;
}
} // namespace

TEST(Accessibility, ColourPickersNameTheirLabelAndColour) {
    ComScope com;
    Extension e(new CVelmoraExtension);
    e->m_style.m_textColor = RGB(0x41, 0x69, 0xE1);      // Royal Blue, a named colour
    e->m_style.m_menuBackColor = RGB(0xF6, 0xF6, 0xF6);  // a light gray no cell has
    e->m_style.m_backHoverColor = RGB(0x80, 0x20, 0x20); // a dark red no cell has
    RunSheet(*e, [&](const Sheet& sheet) {
        ::SendMessageW(sheet.hwnd, PSM_SETCURSEL, 1, 0);
        Settle(sheet.hwnd);
        struct Case {
            int id;
            const char* name;
            const char* value;
        };
        const Case cases[] = {
            {IDC_STYLE_BUTTON_BACK, "Background: #4CAF50, Green", "#4CAF50, Green"},
            {IDC_STYLE_ICON_COLOR, "Icon: #FFFFFF, White", "#FFFFFF, White"},
            {IDC_STYLE_TEXT, "Text: #4169E1, Royal Blue", "#4169E1, Royal Blue"},
            {IDC_STYLE_MENU_BACK, "Background: #F6F6F6, White", "#F6F6F6, White"},
            {IDC_STYLE_BACK_HOVER, "Background hover: #802020, Red", "#802020, Red"},
            {IDC_STYLE_MENU_BORDER, "Border: #DDDDDD, Gray", "#DDDDDD, Gray"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const Answers a = Ask(Item(sheet.Page(), c.id));
            ASSERT_EQ(a.found, S_OK);
            EXPECT_EQ(a.name, c.name);
            EXPECT_EQ(a.value, c.value);
        }
        // A standard control keeps the system's answer: an edit's name is
        // its label's text.
        const Answers duration = Ask(Item(sheet.Page(), IDC_STYLE_DURATION));
        EXPECT_EQ(duration.found, S_OK);
        ::SendMessageW(sheet.hwnd, PSM_SETCURSEL, 0, 0);
        const Answers add = Ask(Item(sheet.Page(), IDC_MENU_ADD));
        EXPECT_EQ(add.name, "Add...") << "the system's name of a push button";
        sheet.Ok();
    });
}

TEST(Accessibility, ThePalettesCellsAndButtonNameTheirColours) {
    ComScope com;
    CColorPicker picker;
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 160},
                                nullptr, 0));
    ASSERT_TRUE(picker.Create(RECT{10, 10, 110, 32}, parent, 149));
    picker.SetColor(RGB(0x41, 0x69, 0xE1));
    picker.SendMessage(BM_CLICK);
    HWND palette = picker.GetPopupWindow();
    ASSERT_NE(palette, nullptr);
    ::SendMessageW(palette, WM_KEYDOWN, VK_DOWN, 0); // the button is hot
    ::SendMessageW(palette, WM_KEYDOWN, VK_DOWN, 0); // then Black
    Answers self, cells[3];
    std::thread reader([&] {
        self = Ask(palette);
        const long ids[] = {1, 72, 141}; // Black, Royal Blue, the button
        for (int i = 0; i < 3; ++i)
            cells[i] = Ask(palette, ids[i]);
    });
    while (::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT) != WAIT_FAILED &&
           !cells[2].name.size())
        PumpMessages();
    reader.join();
    EXPECT_EQ(self.found, S_OK);
    EXPECT_EQ(self.children, 141);
    EXPECT_EQ(self.name, "Black") << "named after its hot place";
    EXPECT_EQ(self.value, "#000000");
    EXPECT_EQ(cells[0].name, "Black");
    EXPECT_EQ(cells[1].name, "Royal Blue");
    EXPECT_EQ(cells[1].value, "#4169E1");
    EXPECT_EQ(cells[2].name, "More Colors...");
    // Every part is a selectable cell; the window answers as the standard
    // object does.
    for (const Answers& cell : cells) {
        EXPECT_EQ(cell.role, ROLE_SYSTEM_CELL) << cell.name;
        EXPECT_EQ(cell.state, STATE_SYSTEM_SELECTABLE) << cell.name;
    }
    EXPECT_EQ(self.role, ROLE_SYSTEM_CLIENT);
    ::SendMessageW(palette, WM_KEYDOWN, VK_ESCAPE, 0);
    PumpMessages(5, 5);
}

TEST(Accessibility, TheIconListNamesItsLabelAndSelectedIcon) {
    ComScope com;
    Extension e(new CVelmoraExtension);
    gui::SetMenu(*e, {gui::MakeItem("Home")});
    e->m_items[0].m_icon = u"home";
    RunSheet(*e, [&](const Sheet& sheet) {
        MenuTreeReader tree = sheet.Tree();
        tree.Select(tree.At({0}));
        HWND dialog = sheet.OpenItemDialog(IDC_MENU_EDIT);
        ASSERT_NE(dialog, nullptr);
        const Answers icons = Ask(Item(dialog, IDC_ITEM_ICON));
        EXPECT_EQ(icons.found, S_OK);
        EXPECT_EQ(icons.name, "Icon");
        EXPECT_EQ(icons.value, "home");
        ::SendMessageW(Item(dialog, IDC_ITEM_ICON), CB_SETCURSEL, 0, 0);
        EXPECT_EQ(Ask(Item(dialog, IDC_ITEM_ICON)).value, "(None)");
        Click(dialog, IDCANCEL);
        EXPECT_TRUE(WaitUntilGone(dialog));
    });
}

// Dialogs on templates in memory and the exchange of fields with controls.
#include "DialogDriver.h"
#include "DialogTemplate.h"
#include "GuiObjectCount.h"
#include "WindowCapture.h"
#include "framework/win32/CDataExchange.h"
#include "framework/win32/CDialog.h"
#include "framework/win32/CWinApp.h"

#include <gtest/gtest.h>

using namespace gui;

namespace {
// Control ids shared by the template, the exchange and the tests. Each must be the same in all
// three, as it is the only link between a field and its control.
enum { kNumber = 100, kText = 101, kCheck = 102, kChoice = 103 };

// Builds the template on the first call and keeps it in a static, so the pointer handed out still
// points at live memory after the return, for each dialog made from it.
const DLGTEMPLATE* FieldsTemplate() {
    static DialogTemplate t = [] {
        DialogTemplate d(L"Fields", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 200, 110);
        d.Add(L"EDIT", L"", kNumber, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 10, 80, 12)
            .Add(L"EDIT", L"", kText, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 28, 120, 12)
            .Add(L"BUTTON", L"Enable", kCheck, BS_AUTOCHECKBOX | WS_TABSTOP, 10, 46, 80, 10)
            .Add(L"COMBOBOX", L"", kChoice, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 10, 62, 80,
                 60)
            .Add(L"BUTTON", L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 86, 90, 50, 14)
            .Add(L"BUTTON", L"Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 142, 90, 50, 14);
        return d;
    }();
    return t.Get();
}

// A dialog with one field for each kind of exchange tested here. The starting values are what the
// controls must show on opening, and a cancelled dialog must leave them as they are.
class FieldsDialog : public CDialog {
public:
    FieldsDialog() : CDialog(FieldsTemplate()) {}

    int m_number = 7;
    CString m_text = u"hello";
    int m_check = 1;
    // A zero-based index into the entries added in OnInitDialog, so 2 selects "two", the last of
    // them.
    int m_choice = 2;

protected:
    // The same calls serve both directions: they fill the controls when the dialog opens and read
    // them back on OK, with pDX carrying the direction.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kNumber, m_number);
        DDX_Text(pDX, kText, m_text);
        DDX_Check(pDX, kCheck, m_check);
        DDX_CBIndex(pDX, kChoice, m_choice);
    }
    BOOL OnInitDialog() override {
        // The entries must be in the list before the base class runs the exchange, since index 2
        // can't be selected in an empty list. The list has no CBS_SORT style, so they keep this
        // order.
        for (const wchar_t* s : {L"zero", L"one", L"two"})
            ::SendDlgItemMessageW(m_hWnd, kChoice, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        return CDialog::OnInitDialog();
    }
};

INT_PTR RunDialog(CDialog& dialog, const std::function<void(HWND)>& script) {
    return RunModal([&] { return dialog.DoModal(); }, script);
}
} // namespace

TEST(DataExchange, ReadsIntegersAsTheFrameworkDoes) {
    struct Case {
        const char16_t* text;
        bool ok;
        int value;
    };
    // Spaces and tabs around the number are accepted, a newline is not, and leading zeros stay
    // decimal. The limits are tried on both sides: 2147483647 is read, 2147483648 is refused. The
    // smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int before the
    // minus applies.
    const Case cases[] = {
        {u"42", true, 42},
        {u"  -12 ", true, -12},
        {u"\t+5\t", true, 5},
        {u"0", true, 0},
        {u"007", true, 7},
        {u"2147483647", true, 2147483647},
        {u"-2147483648", true, -2147483647 - 1},
        {u"2147483648", false, 0},
        {u"-2147483649", false, 0},
        {u"99999999999999999999", false, 0},
        {u"", false, 0},
        {u"  ", false, 0},
        {u"-", false, 0},
        {u"4 2", false, 0},
        {u"12abc", false, 0},
        {u"abc", false, 0},
        {u"0x10", false, 0},
        {u"1.5", false, 0},
        {u"1e3", false, 0},
        {u"--1", false, 0},
        {u"\n1", false, 0},
    };
    for (const Case& c : cases) {
        // No case yields -99, so finding it afterwards proves that a refused text left the output
        // untouched.
        int value = -99;
        EXPECT_EQ(ParseDialogInteger(c.text, value), c.ok) << CString(c.text).ToUtf8();
        EXPECT_EQ(value, c.ok ? c.value : -99) << CString(c.text).ToUtf8();
    }
}

TEST(DataExchange, ShowsTheFieldsAndReadsThemBackOnOk) {
    FieldsDialog dialog;
    INT_PTR result = RunDialog(dialog, [&](HWND window) {
        EXPECT_EQ(TextOf(Item(window, kNumber)), u"7");
        EXPECT_EQ(TextOf(Item(window, kText)), u"hello");
        EXPECT_EQ(::SendMessageW(Item(window, kCheck), BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(::SendMessageW(Item(window, kChoice), CB_GETCURSEL, 0, 0), 2);
        SaveWindowPng(window, "data-exchange-fields");

        // The number loses its spaces and is read as -12, while the text below must keep its own.
        SetText(Item(window, kNumber), u" -12 ");
        SetText(Item(window, kText), u"  new text ");
        ::SendMessageW(Item(window, kCheck), BM_SETCHECK, BST_UNCHECKED, 0);
        ::SendMessageW(Item(window, kChoice), CB_SETCURSEL, 0, 0);
        Click(window, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_number, -12);
    EXPECT_EQ(dialog.m_text, u"  new text ") << "text is taken as typed";
    EXPECT_EQ(dialog.m_check, 0);
    EXPECT_EQ(dialog.m_choice, 0);
}

TEST(DataExchange, CancelReadsNothing) {
    FieldsDialog dialog;
    INT_PTR result = RunDialog(dialog, [&](HWND window) {
        SetText(Item(window, kNumber), u"31");
        Click(window, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dialog.m_number, 7);
}

TEST(DataExchange, ANumberThatIsNoneShowsTheStandardMessageAndKeepsTheDialog) {
    FieldsDialog dialog;
    // Taken outside the script, which runs on the driver thread and would get that thread's id
    // instead.
    const DWORD uiThread = ::GetCurrentThreadId();
    INT_PTR result = RunDialog(dialog, [&](HWND window) {
        // The text is five characters long. Its selection is emptied next, so the range 0 to 5
        // found later must have been set after OK.
        SetText(Item(window, kNumber), u"12abc");
        ::SendMessageW(Item(window, kNumber), EM_SETSEL, 0, 0);
        // The focus elsewhere, as after the user moved on to OK.
        ::SendMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(window, kText)), TRUE);
        GUITHREADINFO info{};
        // GetGUIThreadInfo fails unless the size is filled in first.
        info.cbSize = sizeof info;
        ASSERT_TRUE(::GetGUIThreadInfo(uiThread, &info));
        ASSERT_EQ(info.hwndFocus, Item(window, kText));
        // Posted, not sent: the message box runs inside the handling of OK, so a sent command
        // would not return until the box closed, and closing it is this script's own job.
        PostCommand(window, IDOK);
        // The dialog has the class #32770 too, so the owner is what tells the box apart from it.
        HWND box = WaitForWindow(uiThread, L"#32770", window);
        ASSERT_NE(box, nullptr) << "no message box";
        EXPECT_EQ(TextOf(::GetDlgItem(box, 0xFFFF)), u"Please enter an integer.");
        EXPECT_EQ(TextOf(box), AfxGetApp()->m_profileName);
        SaveWindowPng(box, "data-exchange-not-an-integer");
        ::SendMessageW(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitUntilGone(box));
        ASSERT_TRUE(::IsWindow(window)) << "the dialog stays open";

        ASSERT_TRUE(::GetGUIThreadInfo(uiThread, &info));
        EXPECT_EQ(info.hwndFocus, Item(window, kNumber)) << "the focus is back in the field";
        DWORD start = 0, end = 0;
        ::SendMessageW(Item(window, kNumber), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                       reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, 5u) << "with its text selected";

        // With a valid number no box comes up, so the click can be sent and waited for.
        SetText(Item(window, kNumber), u"5");
        Click(window, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_number, 5);
}

// No template has this id, so DoModal returns at once with -1. It is called without RunDialog,
// whose driver thread would wait for a window that never shows and report a failure.
TEST(DataExchange, AMissingTemplateOpensNothing) {
    CDialog dialog(55555);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST(DataExchange, OpeningAndClosingLeavesNoObjectsBehind) {
    // Each cycle makes a new dialog and driver thread, but the static template is shared by all of
    // them.
    auto openAndClose = [] {
        FieldsDialog dialog;
        RunDialog(dialog, [&](HWND window) { Click(window, IDOK); });
    };
    EXPECT_TRUE(CyclesLeaveNothingBehind(100, openAndClose));
}

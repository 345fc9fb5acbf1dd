/*
 * Fills the style form and carries its values to and from m_style. The tables pair each control
 * with the settings field it edits, and DoDataExchange walks them, so one loop per kind of control
 * serves both loading and saving. OnInitDialog fills the fixed lists, lets the base class run the
 * exchange, and only then selects the font and size and sets the spin ranges. Font and size have
 * no value exchange: OnCommand writes them to m_style as soon as the user picks an entry.
 */
#include "CStylePage.h"

#include "../framework/win32/CDataExchange.h"
#include "../resources/resource.h"
#include "HelpFile.h"

namespace {
// The rows of the form, each bound to its setting.
struct IntRow {
    int id;
    // A pointer to member: the row names a field without an object, and m_style.*row.field yields
    // the int to exchange.
    int CStyleSettings::*field;
};
// Selection index of a fixed list.
const IntRow kListRows[] = {
    {IDC_STYLE_FONT_STYLE, &CStyleSettings::m_fontStyle},
    {IDC_STYLE_ANIMATION, &CStyleSettings::m_animation},
    {IDC_STYLE_EASING, &CStyleSettings::m_easing},
};
// Integer text: any integer typed is stored, whatever its spin allows.
const IntRow kNumberRows[] = {
    {IDC_STYLE_PADDING_LEFT, &CStyleSettings::m_paddingLeft},
    {IDC_STYLE_PADDING_RIGHT, &CStyleSettings::m_paddingRight},
    {IDC_STYLE_PADDING_TOP, &CStyleSettings::m_paddingTop},
    {IDC_STYLE_PADDING_BOTTOM, &CStyleSettings::m_paddingBottom},
    {IDC_STYLE_ICON_SIZE, &CStyleSettings::m_iconSize},
    {IDC_STYLE_BUTTON_BORDER_WIDTH, &CStyleSettings::m_buttonBorderWidth},
    {IDC_STYLE_BUTTON_RADIUS, &CStyleSettings::m_buttonBorderRadius},
    {IDC_STYLE_MENU_BORDER_WIDTH, &CStyleSettings::m_menuBorderWidth},
    {IDC_STYLE_DURATION, &CStyleSettings::m_duration},
};
// The flags are int fields too, so IntRow serves them; only the exchange call differs.
const IntRow kCheckRows[] = {
    {IDC_STYLE_DROP_SHADOW, &CStyleSettings::m_dropShadow},
    {IDC_STYLE_CLOSE_ON_CLICK, &CStyleSettings::m_closeOnClick},
};
struct ColorRow {
    int id;
    COLORREF CStyleSettings::*field;
};
// Through the colour pickers (CStylePage::m_colorPickers, in this order).
const ColorRow kColorRows[] = {
    {IDC_STYLE_BUTTON_BACK, &CStyleSettings::m_buttonBackColor},
    {IDC_STYLE_ICON_COLOR, &CStyleSettings::m_iconColor},
    {IDC_STYLE_BUTTON_BORDER, &CStyleSettings::m_buttonBorderColor},
    {IDC_STYLE_MENU_BACK, &CStyleSettings::m_menuBackColor},
    {IDC_STYLE_TEXT, &CStyleSettings::m_textColor},
    {IDC_STYLE_BACK_HOVER, &CStyleSettings::m_backHoverColor},
    {IDC_STYLE_TEXT_HOVER, &CStyleSettings::m_textHoverColor},
    {IDC_STYLE_MENU_BORDER, &CStyleSettings::m_menuBorderColor},
};
struct TextRow {
    int id;
    CString CStyleSettings::*field;
};
// Stored as typed, blanks and units included.
const TextRow kTextRows[] = {
    {IDC_STYLE_MIN_WIDTH, &CStyleSettings::m_minWidth},
    {IDC_STYLE_PLACEHOLDER, &CStyleSettings::m_placeholder},
};

// The spins attached to members (CStylePage::m_spins, in this order) and
// the range each offers; the edits take any number typed.
struct SpinRow {
    int id;
    int lower;
    int upper;
};
// The loops over this table run to its length and index m_spins with the same i. It has eight rows
// for the eight elements of m_spins, so a new row needs a larger array.
const SpinRow kSpinRows[] = {
    {IDC_STYLE_PADDING_LEFT_SPIN, 0, 99},
    {IDC_STYLE_PADDING_RIGHT_SPIN, 0, 99},
    {IDC_STYLE_PADDING_TOP_SPIN, 0, 99},
    {IDC_STYLE_PADDING_BOTTOM_SPIN, 0, 99},
    {IDC_STYLE_BUTTON_BORDER_WIDTH_SPIN, 0, 99},
    {IDC_STYLE_BUTTON_RADIUS_SPIN, 0, 500}, // 500: the round button
    {IDC_STYLE_MENU_BORDER_WIDTH_SPIN, 0, 99},
    {IDC_STYLE_DURATION_SPIN, 0, 10000}, // milliseconds
};
// Not attached, but given a range the right way up (pixels).
const SpinRow kIconSizeSpin = {IDC_STYLE_ICON_SIZE_SPIN, 0, 999};

// The position in each of these lists is the number held in the settings: m_fontStyle 2 shows
// "bold". Reordering or inserting entries changes what settings already stored mean.
const char16_t* const kFontStyles[] = {u"normal", u"italic", u"bold", u"bold italic"};
const char16_t* const kAnimations[] = {u"none", u"slide"};
const char16_t* const kEasings[] = {
    u"linear",         u"swing",          u"jswing",           u"easeInQuad",
    u"easeOutQuad",    u"easeInOutQuad",  u"easeInCubic",      u"easeOutCubic",
    u"easeInOutCubic", u"easeInQuart",    u"easeOutQuart",     u"easeInOutQuart",
    u"easeInQuint",    u"easeOutQuint",   u"easeInOutQuint",   u"easeInSine",
    u"easeOutSine",    u"easeInOutSine",  u"easeInExpo",       u"easeOutExpo",
    u"easeInOutExpo",  u"easeInCirc",     u"easeOutCirc",      u"easeInOutCirc",
    u"easeInElastic",  u"easeOutElastic", u"easeInOutElastic", u"easeInBack",
    u"easeOutBack",    u"easeInOutBack",  u"easeInBounce",     u"easeOutBounce",
    u"easeInOutBounce"};
static_assert(sizeof kEasings / sizeof kEasings[0] == 33, "the script's easing list");

// N is deduced from the array, so the loop follows the table's length. Clearing first keeps a
// second call from doubling the entries.
template <size_t N> void Fill(CComboBox list, const char16_t* const (&texts)[N]) {
    list.ResetContent();
    for (const char16_t* text : texts)
        list.AddString(text);
}
} // namespace

CStylePage::CStylePage() : CPropertyPage(IDD_STYLE_PAGE) {}

void CStylePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STYLE_FONT, m_fontCombo);
    DDX_Control(pDX, IDC_STYLE_SIZE, m_sizeCombo);
    for (size_t i = 0; i < sizeof kSpinRows / sizeof kSpinRows[0]; ++i)
        DDX_Control(pDX, kSpinRows[i].id, m_spins[i]);
    static_assert(sizeof kColorRows / sizeof kColorRows[0] == 8, "one picker per colour row");
    for (size_t i = 0; i < 8; ++i) {
        // The picker is attached to its control before the colour is exchanged under the same id.
        DDX_Control(pDX, kColorRows[i].id, m_colorPickers[i]);
        DDX_ColorPicker(pDX, kColorRows[i].id, m_style.*kColorRows[i].field);
    }
    for (const IntRow& row : kListRows)
        DDX_CBIndex(pDX, row.id, m_style.*row.field);
    for (const IntRow& row : kNumberRows)
        DDX_Text(pDX, row.id, m_style.*row.field);
    for (const TextRow& row : kTextRows)
        DDX_Text(pDX, row.id, m_style.*row.field);
    for (const IntRow& row : kCheckRows)
        DDX_Check(pDX, row.id, m_style.*row.field);
}

BOOL CStylePage::OnInitDialog() {
    // The fixed lists first, so that the exchange can select in them.
    Fill(CComboBox(GetDlgItem(IDC_STYLE_FONT_STYLE)), kFontStyles);
    Fill(CComboBox(GetDlgItem(IDC_STYLE_ANIMATION)), kAnimations);
    Fill(CComboBox(GetDlgItem(IDC_STYLE_EASING)), kEasings);
    // The exchange run here also attaches m_fontCombo, m_sizeCombo and m_spins to their controls,
    // so the calls that use them must come after it.
    CPropertyPage::OnInitDialog();

    SelectFont();
    SelectSize();
    for (size_t i = 0; i < sizeof kSpinRows / sizeof kSpinRows[0]; ++i)
        m_spins[i].SetRange32(kSpinRows[i].lower, kSpinRows[i].upper);
    // An up-down control starts with its range upside down, so without this call the up arrow
    // would lower the icon size.
    CSpinButtonCtrl(GetDlgItem(kIconSizeSpin.id))
        .SetRange32(kIconSizeSpin.lower, kIconSizeSpin.upper);
    return TRUE;
}

void CStylePage::SelectFont() {
    // The first font whose name begins with the stored one; else one that
    // begins with "Arial". The stored name stays as it is either way.
    int index = m_fontCombo.FindString(-1, m_style.m_fontName);
    if (index < 0)
        index = m_fontCombo.FindString(0, u"Arial"); // from the second entry round to the first
    // When neither search finds a font, index is negative and the list shows no selection.
    // Selecting from code sends no CBN_SELCHANGE, so OnFontChange does not run and m_fontName is
    // untouched.
    m_fontCombo.SetCurSel(index);
}

// Rebuilds the list and notes the index of the stored size. With entries in the order added, 12 is
// the seventh and gets index 6; a stored 17 matches nothing and leaves selected at -1.
void CStylePage::SelectSize() {
    m_sizeCombo.ResetContent();
    int selected = -1;
    for (int size : kFontSizes) {
        CString text;
        text.Format(u"%d", size);
        const int index = m_sizeCombo.AddString(text);
        if (size == m_style.m_fontSize)
            selected = index;
    }
    m_sizeCombo.SetCurSel(selected); // none when the stored size is not listed
}

void CStylePage::OnFontChange() {
    const int index = m_fontCombo.GetCurSel();
    if (index >= 0)
        m_style.m_fontName = m_fontCombo.GetLBText(index);
}

// Takes the size from the entry's text, not its position. With no selection, or text that does not
// parse, m_fontSize keeps its value.
void CStylePage::OnSizeChange() {
    int size = 0;
    const int index = m_sizeCombo.GetCurSel();
    if (index >= 0 && ParseDialogInteger(m_sizeCombo.GetLBText(index), size))
        m_style.m_fontSize = size;
}

// Only the font and size lists are handled at once; a selection change in any other list goes to
// the base class, and its value reaches m_style through DoDataExchange.
BOOL CStylePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == CBN_SELCHANGE) {
        switch (LOWORD(wParam)) {
        case IDC_STYLE_FONT:
            OnFontChange();
            return TRUE;
        case IDC_STYLE_SIZE:
            OnSizeChange();
            return TRUE;
        default:
            break;
        }
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

BOOL CStylePage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->code == PSN_HELP)
        OpenHelpFile(); // then the usual handling
    return CPropertyPage::OnNotify(wParam, lParam, result);
}

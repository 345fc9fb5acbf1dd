/*
 * Builds the site structure as XML text around one gap. The caller's elements go in unchanged
 * after Spring news and before the Blog folder's closing tag, so they must be complete elements
 * for the whole to stay well-formed.
 */
#include "TypicalSite.h"

namespace gui {
CString TypicalSite(const char16_t* blogEnd) {
    CString site =
        u"<site>"
        u"<page name=\"Home\" url=\"./index.html\" current_page=\"true\"><bookmark name=\"top\"/>"
        u"</page>"
        u"<page name=\"About us\" url=\"./about-us.html\"/>"
        u"<folder name=\"Products\">"
        u"<page name=\"Lamps\" url=\"./products/lamps.html\"/>"
        u"<page name=\"Chairs\" url=\"./products/chairs.html\"><bookmark name=\"prices\"/></page>"
        u"<page name=\"Tables\" url=\"./products/tables.html\"/>"
        u"</folder>"
        u"<folder name=\"Blog\">"
        u"<page name=\"Spring news\" url=\"./blog/spring-news.html\"/>";
    site += blogEnd;
    site += u"</folder>"
            u"<page name=\"Contact\" url=\"./contact.html\"/>"
            u"</site>";
    return site;
}
} // namespace gui

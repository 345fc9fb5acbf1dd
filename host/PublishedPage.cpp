/*
 * Builds a complete HTML page as one string around a single positioned object. Text() writes the
 * head first, with linked style sheets, inline rules and scripts, and then the body. WithId puts
 * the object's id into its css, breakpoint css, script and html on the way, and MediaQuery
 * supplies the condition around each breakpoint's css.
 */
#include "PublishedPage.h"

#include <algorithm>

CString WithId(const CString& text, const CString& id) {
    CString out(text);
    out.Replace(u"$ID$", id);
    return out;
}

CString PublishedPage::MediaQuery(int number) {
    if (number < 0)
        return u"@media all";
    CString query;
    query.Format(u"@media (max-width: %dpx)", number);
    return query;
}

CString PublishedPage::Text() const {
    CString page;
    page.Preallocate(html.GetLength() + css.GetLength() + script.GetLength() + 4096);
    page += u"<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n";
    page += u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n";
    page += u"<title>Corvale</title>\r\n";
    // No favicon request for a page that has none.
    page += u"<link rel=\"icon\" href=\"data:,\">\r\n";
    for (const CString& sheet : styleSheets)
        page += u"<link rel=\"stylesheet\" href=\"" + sheet + u"\">\r\n";
    page += u"<style>\r\n";
    page += fontRules;
    page += WithId(css, id);
    // The default layout first, then narrower layouts, so that the narrowest
    // matching one has the last word.
    std::vector<Breakpoint> ordered(breakpoints);
    // Breakpoints 480, -1 and 768 come out as -1, 768, 480. On a page 400 pixels wide all three
    // rules match, and among equally specific declarations CSS takes the last, here the one for
    // 480. Equal numbers keep their given order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Breakpoint& a, const Breakpoint& b) {
        if ((a.number < 0) != (b.number < 0))
            return a.number < 0;
        return a.number > b.number;
    });
    for (const Breakpoint& b : ordered)
        page += MediaQuery(b.number) + u"\r\n{\r\n" + WithId(b.css, id) + u"}\r\n";
    page += u"</style>\r\n";
    for (const CString& src : scripts)
        page += u"<script src=\"" + src + u"\"></script>\r\n";
    // This block uses $ as soon as it is read, so the linked scripts have to stand above it.
    page += u"<script>\r\n$(document).ready(function()\r\n{\r\n";
    page += WithId(script, id);
    page += u"});\r\n</script>\r\n</head>\r\n<body>\r\n";
    CString place;
    // The right and bottom edges are widened to 64 bits before the subtraction, because the
    // difference of two 32-bit edges can exceed an int.
    place.Format(u"position:absolute;left:%dpx;top:%dpx;width:%lldpx;height:%lldpx;",
                 static_cast<int>(rect.left), static_cast<int>(rect.top),
                 static_cast<long long>(rect.right) - rect.left,
                 static_cast<long long>(rect.bottom) - rect.top);
    page += u"<div id=\"" + id + u"\" style=\"" + place + u"\">\r\n";
    page += WithId(html, id);
    page += u"</div>\r\n</body>\r\n</html>\r\n";
    return page;
}

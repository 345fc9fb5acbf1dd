// The page the driver publishes: an HTML5 document holding one object at its
// rectangle, with the object's style sheet, its breakpoint style sheets in
// media rules, its script in a document-ready handler and the files it needs.
#pragma once

#include "../framework/CString.h"

#include <vector>

class PublishedPage {
public:
    struct Breakpoint {
        int number;  // the host's breakpoint number; -1 the default layout
        CString css; // GetBreakPointCSS for it
    };

    RECT rect{0, 0, 40, 40};
    CString id;
    CString html;
    CString css;
    CString script;
    std::vector<Breakpoint> breakpoints;
    std::vector<CString> styleSheets; // addresses, in order
    std::vector<CString> scripts;     // addresses, in order
    CString fontRules;                // @font-face rules of supplied font families

    // The whole page, "$ID$" replaced by id everywhere; lines end in CR LF
    // like the object's own texts.
    CString Text() const;

    // A media rule for a breakpoint: the default layout applies at every
    // width, another breakpoint number is the widest page width in pixels
    // that its layout is for.
    static CString MediaQuery(int number);
};

// Replaces every "$ID$" of the text.
CString WithId(const CString& text, const CString& id);

// Names for assistive technology of an owner-drawn control: the system's
// standard accessible object of the window, with the name, the value and
// the children (their names, values and places) asked of the window itself.
//
// The window answers WM_GETOBJECT by calling Answer, and answers the
// message DescribeMessage() (lParam: an AccessibleQuery) by filling the
// query and returning TRUE. The object asks the window by that message on
// every call, so it never outlives anything it points at: once the window
// is gone or no longer answers, the standard object's answers stand.
#pragma once

#include "../CString.h"
#include "../Platform.h"

struct AccessibleQuery {
    enum Kind { kName, kValue, kChildCount, kLocation };
    AccessibleQuery(Kind kind, long child) : kind(kind), child(child) {}
    Kind kind;
    long child; // 0: the window itself; 1 .. count: its parts
    CString text;
    long count = 0;
    RECT screen{}; // a part's place in screen coordinates
};

class CAccessibleProxy {
public:
    // The private message of the queries, the same in every window.
    static UINT DescribeMessage();
    // WM_GETOBJECT's answer for the window's client object; 0 for other
    // objects or when the system cannot make one.
    static LRESULT Answer(HWND window, WPARAM wParam, LPARAM lParam);
    // The text of the label before the window (the static text just before
    // it among its siblings, as a dialog template places labels) without
    // its access key mark and closing colon; empty without one.
    static CString LabelOf(HWND window);
};

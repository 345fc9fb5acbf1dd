/*
 * Gives assistive technology an accessible object that asks the window first and falls back on the
 * system's standard object. Answer wraps the standard object in a Proxy and turns it into the
 * result of WM_GETOBJECT. Each call on the proxy that concerns names, values, the child count or
 * places sends the window an AccessibleQuery; what the window declines, and the calls the proxy
 * only forwards, go to the standard object. Parts are addressed by child ids from 1, which IsPart
 * checks against the window's current count. LabelOf stands apart and derives a name from the
 * static text before a control.
 */
#include "CAccessibleProxy.h"

#include <oleacc.h>

#include <algorithm>
#include <string>

namespace {
// The standard object with the window's own answers in front of it.
class Proxy final : public IAccessible {
public:
    // Takes over the caller's reference to the standard object without adding one; the destructor
    // gives it back.
    Proxy(HWND window, IAccessible* standard) : m_window(window), m_standard(standard) {}
    Proxy(const Proxy&) = delete;
    Proxy& operator=(const Proxy&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        if (iid == IID_IOleWindow || iid == IID_IEnumVARIANT)
            return m_standard->QueryInterface(iid, out);
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is copied first, because the member is gone once the object has deleted
        // itself.
        const ULONG left = --m_references;
        if (!left)
            delete this;
        return left;
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return m_standard->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return m_standard->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return m_standard->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argError) override {
        return m_standard->Invoke(id, iid, locale, flags, params, result, exception, argError);
    }

    // IAccessible: the window's answers where it has them.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return m_standard->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        if (!count)
            return E_POINTER;
        // The count is written only when the window answers; otherwise the standard object fills
        // it in.
        AccessibleQuery query{AccessibleQuery::kChildCount, CHILDID_SELF};
        if (Ask(query)) {
            *count = query.count;
            return S_OK;
        }
        return m_standard->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (IsPart(child)) { // a part is a simple element, no object of its own
            if (!out)
                return E_POINTER;
            *out = nullptr;
            // S_FALSE with a null object tells the client to keep using this object together with
            // the child id.
            return S_FALSE;
        }
        return m_standard->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // The last argument is the standard object's method of the same purpose, which Text calls
        // when the window gives no answer.
        return Text(AccessibleQuery::kName, child, name, &IAccessible::get_accName);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return Text(AccessibleQuery::kValue, child, value, &IAccessible::get_accValue);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
        // Parts carry no description, so the client gets null and S_FALSE; the window itself and
        // unknown ids go to the standard object.
        return IsPart(child) ? Empty(out) : m_standard->get_accDescription(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return Number(child, role, ROLE_SYSTEM_CELL, &IAccessible::get_accRole);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return Number(child, state, STATE_SYSTEM_SELECTABLE, &IAccessible::get_accState);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override {
        return IsPart(child) ? Empty(out) : m_standard->get_accHelp(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return m_standard->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
        return IsPart(child) ? Empty(out) : m_standard->get_accKeyboardShortcut(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return m_standard->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return m_standard->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
        return IsPart(child) ? Empty(out) : m_standard->get_accDefaultAction(child, out);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return m_standard->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        if (IsPart(child)) {
            if (!left || !top || !width || !height)
                return E_POINTER;
            // IsPart asked only for the count. The place is a second query, which the window may
            // still decline, and then the call fails with the outputs untouched. The answer holds
            // edges while the client expects sizes: left 10 and right 50 give a width of 40.
            AccessibleQuery query{AccessibleQuery::kLocation, child.lVal};
            if (!Ask(query))
                return E_INVALIDARG;
            *left = query.screen.left;
            *top = query.screen.top;
            *width = query.screen.right - query.screen.left;
            *height = query.screen.bottom - query.screen.top;
            return S_OK;
        }
        return m_standard->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return m_standard->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        return m_standard->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return m_standard->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return m_standard->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return m_standard->put_accValue(child, value);
    }

private:
    // Private, so that the object can end only through Release.
    ~Proxy() { m_standard->Release(); }

    bool Ask(AccessibleQuery& query) const {
        // SendMessageW returns only after the window has handled the message, so the query can
        // live on the caller's stack. The window gets a bare address, which has meaning only
        // inside this process. A destroyed window and a zero reply both count as no answer.
        return ::IsWindow(m_window) && ::SendMessageW(m_window, CAccessibleProxy::DescribeMessage(),
                                                      0, reinterpret_cast<LPARAM>(&query)) != 0;
    }
    // A child id of one of the window's parts (not the window itself).
    bool IsPart(const VARIANT& child) const {
        // The type is tested first, since lVal holds a child id only in a VT_I4 variant.
        if (child.vt != VT_I4 || child.lVal == CHILDID_SELF)
            return false;
        // The count is asked anew on each call, so ids follow a window whose parts change. With a
        // count of 5, ids 1 to 5 are parts, while 6 is left to the standard object.
        AccessibleQuery query{AccessibleQuery::kChildCount, CHILDID_SELF};
        return Ask(query) && child.lVal >= 1 && child.lVal <= query.count;
    }
    static HRESULT Empty(BSTR* out) {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        return S_FALSE;
    }
    // The same number for every part (a role, a state); the window's own
    // from the standard object.
    HRESULT Number(const VARIANT& child, VARIANT* out, long value,
                   HRESULT (STDMETHODCALLTYPE IAccessible::*standard)(VARIANT, VARIANT*)) {
        // A null output is checked only for parts; for other ids the standard object receives the
        // pointer as it came.
        if (!IsPart(child))
            return (m_standard->*standard)(child, out);
        if (!out)
            return E_POINTER;
        out->vt = VT_I4;
        out->lVal = value;
        return S_OK;
    }
    HRESULT Text(AccessibleQuery::Kind kind, const VARIANT& child, BSTR* out,
                 HRESULT (STDMETHODCALLTYPE IAccessible::*standard)(VARIANT, BSTR*)) {
        if (!out)
            return E_POINTER;
        // Unlike Number, this does not go through IsPart: id 0 is sent as well, so the window can
        // name itself. The window decides which ids it knows, and declining leads to the standard
        // object below.
        if (child.vt == VT_I4) {
            AccessibleQuery query{kind, child.lVal};
            if (Ask(query)) {
                *out = ::SysAllocStringLen(query.text.GetWide(),
                                           static_cast<UINT>(query.text.GetLength()));
                // SysAllocStringLen returns a valid string even for zero characters, so null here
                // means that memory ran out. The client frees the string.
                return *out ? S_OK : E_OUTOFMEMORY;
            }
        }
        return (m_standard->*standard)(child, out);
    }

    // Starts at one for the creator, which Answer gives up once the result has been made.
    ULONG m_references = 1;
    HWND m_window;
    IAccessible* m_standard;
};
} // namespace

UINT CAccessibleProxy::DescribeMessage() {
    // Registering the same text gives the same number throughout the session, so the window and
    // the proxy agree on it without sharing a constant; the static keeps it after the first call.
    static const UINT message = ::RegisterWindowMessageW(L"Corvale.AccessibleQuery");
    return message;
}

LRESULT CAccessibleProxy::Answer(HWND window, WPARAM wParam, LPARAM lParam) {
    // Object ids are negative 32-bit numbers, OBJID_CLIENT being -4. The cast compares the low 32
    // bits only, so the match holds whether or not a 64-bit lParam was sign-extended.
    if (static_cast<LONG>(lParam) != OBJID_CLIENT)
        return 0;
    IAccessible* standard = nullptr;
    if (FAILED(::CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                           reinterpret_cast<void**>(&standard))) ||
        !standard)
        return 0;
    auto* proxy = new Proxy(window, standard);
    // On success this value goes back to the system unchanged as the window's reply. A failure
    // arrives as a negative HRESULT in the same value and is turned into 0 below.
    const LRESULT result = ::LresultFromObject(__uuidof(IAccessible), wParam, proxy);
    proxy->Release(); // the result holds its own reference
    return FAILED(result) ? 0 : result;
}

CString CAccessibleProxy::LabelOf(HWND window) {
    HWND before = ::GetWindow(window, GW_HWNDPREV);
    // Room for 15 characters and the terminator. A longer class name is cut short, but still
    // cannot equal "Static".
    wchar_t cls[16] = {};
    if (!before || !::GetClassNameW(before, cls, 16) || ::lstrcmpiW(cls, L"Static") != 0)
        return CString();
    const int length = ::GetWindowTextLengthW(before);
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    ::GetWindowTextW(before, reinterpret_cast<wchar_t*>(&text[0]), length + 1);
    // Cuts off the extra unit that was needed for the terminator GetWindowTextW writes.
    text.resize(static_cast<size_t>(std::max(length, 0)));
    CString label;
    for (size_t i = 0; i < text.size(); ++i) {
        // A mark at the very end has nothing to introduce and is kept as text.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i; // "&x" shows x; "&&" shows one "&"
        label += CString(text[i]);
    }
    // Only one colon goes, after the marks are resolved: "&Name:" becomes "Name:" and then "Name".
    if (!label.IsEmpty() && label[label.GetLength() - 1] == u':')
        label = label.Left(label.GetLength() - 1);
    return label;
}

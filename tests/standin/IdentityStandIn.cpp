// A module that tells an application identity with the library's copy rule,
// as a host's executable does: a registry key name of 300 characters (more
// than a path buffer of MAX_PATH holds) and a short profile name.
#include <windows.h>

namespace {
int CopyName(const wchar_t* name, int length, wchar_t* buffer, int maxLength) {
    if (!buffer || maxLength <= 0)
        return 0;
    const int copied = length < maxLength ? length : maxLength - 1;
    for (int i = 0; i < copied; ++i)
        buffer[i] = name[i];
    buffer[copied] = L'\0';
    return length < maxLength ? length : maxLength;
}

struct LongName {
    wchar_t text[301];
    LongName() {
        for (int i = 0; i < 300; ++i)
            text[i] = static_cast<wchar_t>(L'a' + i % 26);
        text[300] = L'\0';
    }
} g_longKey;
} // namespace

extern "C" {
__declspec(dllexport) int GetAppRegistryKey(wchar_t* buffer, int maxLength) {
    return CopyName(g_longKey.text, 300, buffer, maxLength);
}
__declspec(dllexport) int GetAppProfileName(wchar_t* buffer, int maxLength) {
    return CopyName(L"stand-in", 8, buffer, maxLength);
}
}

// The application identity corvale-host offers the library: the registry
// key name and profile name under which the library keeps the host's
// profile strings and its URL history, in the registry key
// HKEY_CURRENT_USER\Software\Corvale\corvale-host. The library finds these
// two functions by name in the executable of its process.
#include <windows.h>

namespace {
// The copy rule of the library's own text exports: at most maxLength
// characters with the terminator; the length, or maxLength when cut. Kept
// free of library calls, so it works whoever loaded this executable.
int CopyName(const wchar_t* name, wchar_t* buffer, int maxLength) {
    int length = 0;
    while (name[length])
        ++length;
    if (buffer && maxLength > 0) {
        int n = length < maxLength - 1 ? length : maxLength - 1;
        for (int i = 0; i < n; ++i)
            buffer[i] = name[i];
        buffer[n] = L'\0';
    }
    return length <= maxLength ? length : maxLength;
}
} // namespace

extern "C" {
__declspec(dllexport) int GetAppRegistryKey(wchar_t* buffer, int maxLength) {
    return CopyName(L"Corvale", buffer, maxLength);
}

__declspec(dllexport) int GetAppProfileName(wchar_t* buffer, int maxLength) {
    return CopyName(L"corvale-host", buffer, maxLength);
}
}

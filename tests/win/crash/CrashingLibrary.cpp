// A stand-in library for the driver's crash report: it has the five exports
// of a plug-in, and its toolbar text crashes with an access violation.
#include <windows.h>

extern "C" {
__declspec(dllexport) HBITMAP GetToolbarBitmap() {
    return nullptr;
}

__declspec(dllexport) int GetToolbarText(wchar_t* buffer, int maxLength) {
    // A write to an address no process maps (Wine maps page 0), through a
    // pointer the compiler cannot see through.
    int* volatile nowhere = reinterpret_cast<int*>(~static_cast<UINT_PTR>(0) - 15);
    *nowhere = maxLength;
    return buffer ? 0 : 1;
}

__declspec(dllexport) int GetDescription(wchar_t*, int) {
    return 0;
}

__declspec(dllexport) void* CreateExtensionObject() {
    return nullptr;
}

__declspec(dllexport) void DeleteExtensionObject(void*) {}
}

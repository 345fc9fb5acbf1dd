// The Linux build has no GDI and no windows: it serves tests, fuzzers and
// benchmarks of the platform-neutral code, which never draw or open the sheet.
#include "CVelmoraExtension.h"

void CVelmoraExtension::Draw(HDC, const RECT*) {}

void CVelmoraExtension::Properties(HWND) {}

void CVelmoraExtension::GetMinimumSize(int& width, int& height) {
    width = 0;
    height = 0;
}

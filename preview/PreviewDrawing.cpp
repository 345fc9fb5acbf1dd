// Design-view preview of the trigger button.
#include "../core/CVelmoraExtension.h"

void CVelmoraExtension::Draw(HDC, const RECT*) {}

void CVelmoraExtension::GetMinimumSize(int& width, int& height) {
    width = 0;
    height = 0;
}

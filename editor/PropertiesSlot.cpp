// Slot 3. The properties sheet is not part of this build yet; the host's
// call returns without showing anything.
#include "../core/CVelmoraExtension.h"

void CVelmoraExtension::Properties(HWND) {}

// The release version that a module's version resource carries, as Windows
// shows it in the file's properties.
#pragma once

#include "../framework/CString.h"

#include <windows.h>

// The "FileVersion" text of the module's file (U.S. English, Unicode block),
// or empty when the file has no version resource.
CString FileVersionOf(HMODULE module);

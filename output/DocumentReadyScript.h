#pragma once

#include "../framework/CString.h"

// Name of the jQuery easing at a Style page list index; empty outside 0..32.
CString EasingName(int index);

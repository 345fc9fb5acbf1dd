// The tests' name for the object owned as the host owns one (the driver's
// own lives in core/, below the driver).
#pragma once

#include "core/OwnedExtension.h"

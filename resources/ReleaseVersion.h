// The release version of Corvale: the one place it is set. The library's
// version resource, `corvale-host info`, the manual and the name of the
// release zip all take it from here (CMake reads the three numbers below).
#pragma once

#define CORVALE_VERSION_MAJOR 1
#define CORVALE_VERSION_MINOR 0
#define CORVALE_VERSION_PATCH 0

#define CORVALE_VERSION_TEXT_OF(a, b, c) #a "." #b "." #c
#define CORVALE_VERSION_TEXT_EXPANDED(a, b, c) CORVALE_VERSION_TEXT_OF(a, b, c)
// "1.0.0"
#define CORVALE_VERSION_TEXT                                                                       \
    CORVALE_VERSION_TEXT_EXPANDED(CORVALE_VERSION_MAJOR, CORVALE_VERSION_MINOR,                    \
                                  CORVALE_VERSION_PATCH)

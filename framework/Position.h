// Opaque iteration position of the framework's collections; null ends a walk.
#pragma once

struct __POSITION {};
using POSITION = __POSITION*;

// Project files of corvale-host written by tests: the header, then a stored
// record, so that a test can give the driver any settings or any damage.
#pragma once

#include "tests/common/OwnedExtension.h"

#include <vector>

// "CVLH", format 1, the rectangle, then the record.
std::vector<BYTE> ProjectFileBytes(const RECT& rect, const std::vector<BYTE>& record);

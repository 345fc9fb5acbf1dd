/*
 * Puts a project file together in memory, writing the rectangle's values lowest byte first: 40
 * becomes 28 00 00 00.
 */
#include "TestProjects.h"

std::vector<BYTE> ProjectFileBytes(const RECT& rect, const std::vector<BYTE>& record) {
    std::vector<BYTE> bytes = {'C', 'V', 'L', 'H', 1, 0, 0, 0};
    for (LONG v : {rect.left, rect.top, rect.right, rect.bottom})
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<BYTE>(static_cast<std::uint32_t>(v) >> (8 * i)));
    bytes.insert(bytes.end(), record.begin(), record.end());
    return bytes;
}

#include "IconFont.h"

#include "framework/CString.h"
#include "tests/common/RepositoryPath.h"

namespace gui {
bool RegisterIconFont() {
    // Kept for the whole run: a private font goes with the process.
    static const bool registered = [] {
        CString path = CString::FromUtf8(
            RepositoryPath("node_modules/font-awesome/fonts/fontawesome-webfont.ttf"));
        return ::AddFontResourceExW(path.GetWide(), FR_PRIVATE, nullptr) > 0;
    }();
    return registered;
}
} // namespace gui

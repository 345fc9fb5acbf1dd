// The icon font for this test process: fontawesome-webfont.ttf of the
// repository's npm package, registered privately (AddFontResourceExW with
// FR_PRIVATE) as the driver registers it. The library installs no font.
#pragma once

namespace gui {
// Registers the font once for the process; false when it cannot be.
bool RegisterIconFont();
} // namespace gui

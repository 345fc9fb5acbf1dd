#!/bin/sh
# Prepares a private Wine prefix (once) and keeps one wineserver alive that
# every test program of the run shares; wine_stop ends it. With "classic"
# as second argument the prefix has its visual style switched off.
set -e
prefix="$1"
face="${2:-themed}"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# The fonts Wine finds through fontconfig are those FONTCONFIG_FILE names
# (the build's wine-fonts.conf). A prefix keeps the fonts it has seen in its
# registry, so one made under another font configuration (or none) is made
# anew, without the machine's other fonts.
fonts_conf=$(cat "${FONTCONFIG_FILE:-/dev/null}" | md5sum)
if [ -f "$prefix/system.reg" ] && [ "$(cat "$prefix/.fonts-conf" 2>/dev/null)" != "$fonts_conf" ]; then
    wineserver -k </dev/null >/dev/null 2>&1 || true
    rm -rf "$prefix"
fi
mkdir -p "$prefix"
# -p keeps the server running without clients; it answers 2 when one already runs.
wineserver -p </dev/null >/dev/null 2>&1 || true
if [ ! -f "$prefix/system.reg" ]; then
    wineboot -i </dev/null >/dev/null 2>&1 || true
    # A crashing test should end with a backtrace, not wait on a dialog.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        </dev/null >/dev/null 2>&1
fi
# Wine's own fonts (Tahoma, Marlett, Symbol, Wingdings, the bitmap fonts of
# fonts-wine) are found only in the prefix's Fonts folder; Debian's fonts
# (Liberation, DejaVu) Wine finds through fontconfig. Together they make a
# font list like a real machine's, the same on every machine.
fonts="$prefix/drive_c/windows/Fonts"
if [ -d /usr/share/wine/fonts ] && [ -d "$fonts" ]; then
    for font in /usr/share/wine/fonts/*; do
        [ -e "$fonts/$(basename "$font")" ] || ln -s "$font" "$fonts/"
    done
fi
# Without a window manager (Xvfb) Wine leaves windows without a caption
# unless it draws the frames itself: the GUI tests' pictures of the dialogs
# need it to, and so do those of the driver's windows.
for program in corvale_gui_tests.exe corvale-host.exe; do
    wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$program\\X11 Driver" /v Managed \
        /d N /f </dev/null >/dev/null 2>&1 || true
    wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$program\\X11 Driver" /v Decorated \
        /d N /f </dev/null >/dev/null 2>&1 || true
done
# The visual style, read by the visual-styles library when a program
# starts: Wine's built-in light style in the main prefix (what Wine sets up
# by default, made sure of here), none in the classic one.
themes='HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager'
if [ "$face" = classic ]; then
    wine reg add "$themes" /v ThemeActive /d 0 /f </dev/null >/dev/null 2>&1 || true
else
    wine reg add "$themes" /v DllName /d 'C:\windows\resources\themes\light\light.msstyles' /f \
        </dev/null >/dev/null 2>&1 || true
    wine reg add "$themes" /v ThemeActive /d 1 /f </dev/null >/dev/null 2>&1 || true
fi
# Start the prefix's services now, detached from the test runner's output:
# services started later by a test program would inherit its pipes and keep
# CTest waiting for them until the server ends.
wineboot </dev/null >/dev/null 2>&1 || true
echo "$fonts_conf" >"$prefix/.fonts-conf"
echo "wine prefix ready: $prefix"

#!/bin/sh
# Prepares a private Wine prefix (once) and keeps one wineserver alive that
# every test program of the run shares; wine_stop ends it.
set -e
prefix="$1"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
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
# font list like a real machine's.
fonts="$prefix/drive_c/windows/Fonts"
if [ -d /usr/share/wine/fonts ] && [ -d "$fonts" ]; then
    for font in /usr/share/wine/fonts/*; do
        [ -e "$fonts/$(basename "$font")" ] || ln -s "$font" "$fonts/"
    done
fi
# Without a window manager (Xvfb) Wine leaves windows without a caption
# unless it draws the frames itself: the GUI tests' pictures of the dialogs
# need it to.
wine reg add 'HKCU\Software\Wine\AppDefaults\corvale_gui_tests.exe\X11 Driver' /v Managed \
    /d N /f </dev/null >/dev/null 2>&1 || true
wine reg add 'HKCU\Software\Wine\AppDefaults\corvale_gui_tests.exe\X11 Driver' /v Decorated \
    /d N /f </dev/null >/dev/null 2>&1 || true
# Start the prefix's services now, detached from the test runner's output:
# services started later by a test program would inherit its pipes and keep
# CTest waiting for them until the server ends.
wineboot </dev/null >/dev/null 2>&1 || true
echo "wine prefix ready: $prefix"

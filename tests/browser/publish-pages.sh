#!/bin/sh
# Publishes the driver's demo projects with corvale-host under Wine, one
# folder per page, for the browser tests.
#   publish-pages.sh WINE HOST_EXE OUT_DIR NODE_MODULES
set -e
wine="$1" host="$2" out="$3" modules="$4"
rm -rf "$out"
mkdir -p "$out"
publish() {
    name="$1"
    shift
    "$wine" "$host" demo "Z:$out/$name.cvlh" --variant "$name"
    "$wine" "$host" publish "Z:$out/$name.cvlh" "Z:$out/$name" --assets "Z:$modules" "$@"
}
# Default publish folders, a breakpoint for narrow screens.
publish showcase --id menu1 --breakpoints "-1;480"
# A new object with the default publish folders.
publish plain
# No publish folders at all: every file in the publish folder itself.
publish instant --id quick --publish-folders ""
# A family that is not web-safe, supplied from a folder of font files (any
# TrueType file serves to show that the page loads it).
mkdir -p "$out/fonts"
cp "$modules/font-awesome/fonts/fontawesome-webfont.ttf" "$out/fonts/Corvale Sans.ttf"
publish webfont --fonts "Z:$out/fonts"
# Nested folders: the font two levels below the style sheet's folder.
"$wine" "$host" publish "Z:$out/showcase.cvlh" "Z:$out/nested" --assets "Z:$modules" \
    --id nest --publish-folders "js|lib\\js;css|lib\\css;ttf|lib\\css\\fonts;png|img;pdf|docs"

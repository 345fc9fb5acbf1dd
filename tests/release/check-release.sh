#!/bin/sh
# The release zip works on its own: unpacked into an empty folder, its
# corvale-host.exe describes the plug-in beside it, writes the demo project
# and publishes it with the page files of the zip, and the page's menu opens
# and filters in headless Chromium. The commands are the read-me's.
#   check-release.sh WINE ZIP VERSION NODE CHROMIUM
set -e
wine="$1" zip="$2" version="$3" node="$4" chromium="$5"
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "release: $*" >&2
    exit 1
}

python3 -m zipfile -e "$zip" "$work"
cd "$work"
[ "$(ls)" = "Corvale-$version" ] || fail "the zip does not hold the one folder Corvale-$version"
cd "Corvale-$version"

# Exactly these files, nothing of the build or the repository.
listing="$work/files.txt" expected="$work/expected.txt"
find . -type f | sed 's|^\./||' | LC_ALL=C sort >"$listing"
cat >"$expected" <<LIST
Corvale.pdf
Corvale.uvlx
README.txt
THIRD-PARTY-NOTICES.txt
corvale-host.exe
node_modules/font-awesome/README.md
node_modules/font-awesome/css/font-awesome.min.css
node_modules/font-awesome/fonts/fontawesome-webfont.ttf
node_modules/font-awesome/package.json
node_modules/jquery-ui/AUTHORS.txt
node_modules/jquery-ui/MIT-LICENSE.txt
node_modules/jquery-ui/effect.js
node_modules/jquery-ui/package.json
node_modules/jquery/AUTHORS.txt
node_modules/jquery/LICENSE.txt
node_modules/jquery/dist/jquery.min.js
node_modules/jquery/package.json
LIST
diff "$expected" "$listing" || fail "unexpected files in the zip"

# The read-me names the release; the notices carry each licence.
grep -q "^Corvale $version" README.txt || fail "README.txt does not name release $version"
for text in "jQuery 1.12.4 (MIT License)" "jQuery UI 1.10.5 (MIT License)" \
    "Copyright jQuery Foundation and other contributors" \
    "Font Awesome 4.7.0: the font under the SIL Open Font License 1.1" \
    "The Font Awesome font is licensed under the SIL OFL 1.1" \
    "Font: SIL OFL 1.1, CSS: MIT License" "SIL OPEN FONT LICENSE" \
    "PERMISSION & CONDITIONS" "Permission is hereby granted, free of charge"; do
    grep -qF "$text" THIRD-PARTY-NOTICES.txt || fail "THIRD-PARTY-NOTICES.txt lacks: $text"
done
grep -q "<copyright holders>" THIRD-PARTY-NOTICES.txt && fail "a licence template line is left in"
# Our texts and the licence texts are wrapped at 72 columns; the packages'
# own files stand as they are, none wider than Font Awesome's style-sheet
# header (81).
for text in README.txt THIRD-PARTY-NOTICES.txt; do
    wide=$(tr -d '\r' <"$text" | awk 'length($0) > 81 { print NR ": " $0; exit }')
    [ -z "$wide" ] || fail "$text has a line wider than 81 columns: $wide"
done
head -c 4 Corvale.pdf | grep -q "%PDF" || fail "Corvale.pdf is no PDF"

"$wine" corvale-host.exe info >info.txt || fail "corvale-host.exe info failed"
tr -d '\r' <info.txt >info.lf
grep -qx "name: Corvale" info.lf || fail "info: $(cat info.lf)"
grep -qx "release: $version" info.lf || fail "info names no release $version: $(cat info.lf)"
"$wine" corvale-host.exe demo demo.cvlh || fail "demo failed"
"$wine" corvale-host.exe publish demo.cvlh site || fail "publish failed"
for file in index.html scripts/jquery-1.12.4.min.js scripts/jquery.ui.effect.min.js \
    fonts/fontawesome-webfont.ttf styles/font-awesome.min.css images/searchicon.png; do
    [ -s "site/$file" ] || fail "the published page lacks $file"
done
# The design canvas's picture of the demo's object, three times its size.
preview="${CORVALE_ARTIFACTS:-$work}/release-preview.png"
"$wine" corvale-host.exe preview demo.cvlh "$(winepath -w "$preview")" --scale 3 ||
    fail "preview failed"
head -c 8 "$preview" | grep -q "PNG" || fail "preview wrote no PNG"
"$node" "$here/release-page.mjs" "$PWD/site/index.html" "$chromium"
echo "release Corvale-$version works on its own"

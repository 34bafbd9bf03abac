#!/usr/bin/env bash
# `cmake --install` into a temporary DESTDIR, then the installed game checked as a player and a
# packager would: exactly the files expected, nothing pointing into the build folder, the program
# run from there (headless, and drawing its screenshot with the font it finds on the system), and
# the menu entry, the metainfo and the manual page passed by Debian's own tools. The manual and
# --version must agree with --help.
source "$(dirname "$0")/common.sh"

root=$TMP/root
DESTDIR=$root "$CMAKE" --install "$BUILD" --strip >"$TMP/install.log" || { cat "$TMP/install.log"; fail "cmake --install failed"; }
diff <(expected_files) <(files_under "$root") || fail "the installed files differ from the expected ones (< expected, > installed)"
if grep -rlF "$BUILD" "$root"; then fail "the files above name the build folder $BUILD"; fi

bin=$root$PREFIX/$BINDIR/artillero
check_version as_player "$TMP/home" "$bin"
check_plays "$TMP/home" "$bin"

# The desktop entry: valid, starting the installed program, with the installed icon.
desktop=$root$PREFIX/$DATADIR/applications/$APP_ID.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ "$exec_line" = "$PREFIX/$BINDIR/artillero" ] || fail "the menu entry starts '$exec_line', not $PREFIX/$BINDIR/artillero"
[ "$(sed -n 's/^Icon=//p' "$desktop")" = "$APP_ID" ] || fail "the menu entry's icon is not $APP_ID"
grep -q '^Categories=Game;' "$desktop" || fail "the menu entry is not in the Game category"
# Each icon a PNG of its size, the largest a picture (not one flat colour).
for s in $ICON_SIZES; do
  icon=$root$PREFIX/$DATADIR/icons/hicolor/${s}x${s}/apps/$APP_ID.png
  [[ "$(file -b "$icon")" == "PNG image data, $s x $s,"* ]] || fail "$icon is not a ${s}x${s} PNG: $(file -b "$icon")"
done
"$PNG_CHECK" "$icon" "$s" "$s" || fail "the ${s}x${s} icon is no picture"

# The metainfo: valid alone and with the tree it describes, its release this version.
metainfo=$root$PREFIX/$DATADIR/metainfo/$APP_ID.metainfo.xml
appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli refused $metainfo"
appstreamcli validate-tree --no-net "$root$PREFIX" || fail "appstreamcli refused the installed tree"
grep -q "<release version=\"$VERSION\"" "$metainfo" || fail "the metainfo's newest release is not $VERSION"
# Every screenshot it shows, drawn by the installed program from its script, at the size the
# metainfo gives, finding its font where the system keeps it (in a sanitizer build without the
# leak check: the GL driver keeps a few allocations to the end).
shown=$(grep -c '<image type="source"' "$metainfo")
[ "$shown" = "$(wc -w <<<"$SHOTS")" ] || fail "the metainfo shows $shown screenshots, not the build's: $SHOTS"
for shot in $SHOTS; do
  name=${shot%%:*}
  at=${shot#*:}
  size=$(sed -n "s/.*<image type=\"source\" width=\"\([0-9]*\)\" height=\"\([0-9]*\)\">.*screenshots\/$name\.png<.*/\1 \2/p" "$metainfo")
  [ -n "$size" ] || fail "the metainfo shows no screenshot $name.png"
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" as_player "$TMP/home" \
    xvfb-run -a -s "-screen 0 ${size/ /x}x24" "$bin" --settings "$TMP/$name-settings.txt" --seed 1 \
    --script "$SOURCE/packaging/screenshot-$name.txt" --screenshot "$TMP/$name.png" --at "$at" >"$TMP/$name.log" 2>&1 ||
    { cat "$TMP/$name.log"; fail "the installed game drew no screenshot $name"; }
  if grep -E "No font|No image|No mesh|Renderer:" "$TMP/$name.log"; then fail "the installed game drew $name without its font or renderer"; fi
  # shellcheck disable=SC2086
  "$PNG_CHECK" "$TMP/$name.png" $size || fail "the screenshot $name is not the metainfo's size ($size)"
done

# The manual page: no warning from man, and `man artillero` over the installed pages says what
# --help says, option for option, and names this version.
manpage=$root$PREFIX/$MANDIR/man6/artillero.6.gz
warnings=$(LC_ALL=C MANWIDTH=100 man --warnings -l "$manpage" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns about the manual page: $warnings"
man_text=$(LC_ALL=C MANWIDTH=100 MANPAGER=cat man -M "$root$PREFIX/$MANDIR" 6 artillero) || fail "man artillero found no page"
help_text=$(as_player "$TMP/home" "$bin" --help)
"$(dirname "$0")/same_options.sh" <(echo "$help_text") <(echo "$man_text") || fail "the manual page and --help disagree"
footer=$(tail -n 1 <<<"$man_text")
[[ "$footer" == *"artillero $VERSION "* ]] || fail "the manual page's footer '$footer' does not name artillero $VERSION"
echo "installed into DESTDIR: $(expected_files | wc -l) files, all checked"

#!/usr/bin/env bash
# The Debian package, as cpack (make deb) builds it from the build folder: `dpkg -c` lists exactly
# the files `cmake --install` puts in place; it depends on the Debian packages of every library
# the program links and on the font; dpkg installs it into an empty root of its own (dpkg
# --root), where the program runs as a player's would; and removing it leaves nothing there but
# the player's own settings.
source "$(dirname "$0")/common.sh"

(cd "$BUILD" && "$CPACK" -G DEB -B "$TMP/package" >"$TMP/cpack.log" 2>&1) || { cat "$TMP/cpack.log"; fail "cpack failed"; }
debs=("$TMP"/package/artillero_"$VERSION"_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no artillero_${VERSION}_ARCH.deb: $(ls "$TMP/package")"
deb=${debs[0]}

# dpkg -c: the installed files, no more and no fewer (the folders holding them aside).
DESTDIR=$TMP/tree "$CMAKE" --install "$BUILD" >/dev/null
diff <(files_under "$TMP/tree") <(dpkg -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort) ||
  fail "dpkg -c lists other files than cmake --install puts in place (< installed, > packaged)"
[ "$(dpkg-deb -f "$deb" Package)" = artillero ] || fail "the package is not named artillero"
[ "$(dpkg-deb -f "$deb" Version)" = "$VERSION" ] || fail "the package's version is not $VERSION"

# Its dependencies: the font, and for every library the program links, the Debian package that
# holds it here. No library travels inside the package.
depends=$(dpkg-deb -f "$deb" Depends)
names=" $(sed 's/ *([^)]*)//g; s/,/ /g' <<<"$depends") "
[[ "$names" == *" fonts-dejavu-core "* ]] || fail "the package does not depend on fonts-dejavu-core: $depends"
# The package that holds a library file, under any of its names (with /usr merged into /, dpkg
# knows each file by the one its package gave).
package_of() {
  local real candidate
  real=$(readlink -f "$1")
  for candidate in "$1" "$real" "${1#/usr}" "${real#/usr}" "/usr$1" "/usr$real"; do
    if dpkg -S "$candidate" >/dev/null 2>&1; then
      dpkg -S "$candidate" | sed -n '1s/:.*//p'
      return
    fi
  done
}
program=$TMP/tree$PREFIX/$BINDIR/artillero
linked=$(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
[ -n "$linked" ] || fail "objdump found no library the program links"
for lib in $linked; do
  # awk reads to the end: a reader that leaves early would kill ldconfig with SIGPIPE, which
  # pipefail turns into a silent failure of the whole test.
  path=$(ldconfig -p | awk -v l="$lib" '$1 == l && !found { print $NF; found = 1 }')
  [ -n "$path" ] || fail "$lib, which the program links, is not on this system"
  owner=$(package_of "$path")
  [ -n "$owner" ] || fail "no Debian package here holds $lib ($path)"
  [[ "$names" == *" $owner "* ]] || fail "the program links $lib from $owner, which the package does not depend on: $depends"
done
if dpkg -c "$deb" | grep -E '\.so(\.[0-9]+)*$'; then fail "the package carries the libraries above"; fi

# Installed into an empty root by dpkg itself (the libraries come from this system's, as the
# dependencies would bring them), played by a player whose home is in that root, then removed.
root=$TMP/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
in_root() { dpkg --root="$root" --log="$TMP/dpkg.log" --force-not-root "$@"; }
in_root --force-depends -i "$deb" >"$TMP/dpkg-install.log" 2>&1 || { cat "$TMP/dpkg-install.log"; fail "dpkg -i failed"; }
[ "$(dpkg-query --root="$root" -W -f='${Status}' artillero)" = "install ok installed" ] || fail "dpkg does not call it installed"
diff <(files_under "$TMP/tree") <(files_under "$root" | grep -v '^./var/lib/dpkg/') || fail "dpkg put other files in place"
home=$root/home/player
check_version as_player "$home" "$root$PREFIX/$BINDIR/artillero"
check_plays "$home" "$root$PREFIX/$BINDIR/artillero"
LC_ALL=C MANPAGER=cat man -M "$root$PREFIX/$MANDIR" 6 artillero >/dev/null || fail "man artillero finds no page in the root"

in_root -P artillero >"$TMP/dpkg-purge.log" 2>&1 || { cat "$TMP/dpkg-purge.log"; fail "dpkg -P failed"; }
left=$(cd "$root" && find . -mindepth 1 ! -type d | grep -v '^./var/lib/dpkg/' | LC_ALL=C sort)
kept=$(cd "$root" && find ./home/player -mindepth 1 ! -type d | LC_ALL=C sort)
[ "$left" = "$kept" ] || fail "removing the package left files other than the player's: $(comm -23 <(echo "$left") <(echo "$kept"))"
[ -n "$kept" ] || fail "the player's settings went with the package"
stray=$(cd "$root" && find . -mindepth 1 -type d ! -path './var*' ! -path './home*')
[ -z "$stray" ] || fail "removing the package left folders: $stray"
echo "the package: $(dpkg -c "$deb" | awk '$1 !~ /^d/' | wc -l) files; installed, played and removed in a root of its own"

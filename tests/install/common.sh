# What the install and package tests share. The test's CMake hands in, through the environment:
# CMAKE and CPACK (its programs), BUILD, SOURCE, PREFIX (CMAKE_INSTALL_PREFIX), BINDIR, DATADIR, MANDIR, DOCDIR (GNU install dirs,
# relative to PREFIX), APP_ID, VERSION, ICON_SIZES, SHOTS (the metainfo's screenshots, NAME:SECONDS),
# CHECKOUT (1 when SOURCE is a git checkout) and PNG_CHECK.
set -euo pipefail
# A command that fails outside `fail` still says which one it was.
trap 'echo "FAIL: ${BASH_SOURCE[0]##*/} line $LINENO: $BASH_COMMAND (exit $?)" >&2' ERR

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for v in CMAKE CPACK BUILD SOURCE PREFIX BINDIR DATADIR MANDIR DOCDIR APP_ID VERSION ICON_SIZES SHOTS CHECKOUT PNG_CHECK; do
  [ -n "${!v:-}" ] || fail "the test needs $v in its environment (run it through ctest)"
done
for tool in desktop-file-validate appstreamcli man dpkg dpkg-deb objdump file xvfb-run; do
  command -v "$tool" >/dev/null || fail "$tool is missing (make test installs it)"
done

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# Every file the game installs, relative to the root it is installed in, sorted.
expected_files() {
  {
    echo ".$PREFIX/$BINDIR/artillero"
    echo ".$PREFIX/$DATADIR/applications/$APP_ID.desktop"
    echo ".$PREFIX/$DATADIR/metainfo/$APP_ID.metainfo.xml"
    for s in $ICON_SIZES; do echo ".$PREFIX/$DATADIR/icons/hicolor/${s}x${s}/apps/$APP_ID.png"; done
    echo ".$PREFIX/$MANDIR/man6/artillero.6.gz"
    echo ".$PREFIX/$DOCDIR/SCRIPTS.md"
  } | LC_ALL=C sort
}

# The files (not folders) under a root, as expected_files writes them.
files_under() {
  (cd "$1" && find . ! -type d | LC_ALL=C sort)
}

# Runs an installed program as a player's shell would: from a folder of its own, with nothing of
# the build on its path and a home of its own (the sanitizers' settings kept).
as_player() {
  local home=$1
  shift
  mkdir -p "$home" "$TMP/cwd"
  (cd "$TMP/cwd" && env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 \
    ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} "$@")
}

# `artillero --version`: the project's version, and the commit when built from a checkout.
check_version() {
  local out rev
  out=$("$@" --version)
  [[ "$out" =~ ^artillero\ ${VERSION//./\\.}(\ \(([0-9a-f]{7,40})(-modified)?\))?$ ]] ||
    fail "--version printed '$out', not 'artillero $VERSION (REVISION)'"
  rev=${BASH_REMATCH[2]}
  if [ "$CHECKOUT" = 1 ]; then
    [ -n "$rev" ] || fail "built from a git checkout, but --version names no revision: '$out'"
    git -C "$SOURCE" cat-file -e "$rev^{commit}" 2>/dev/null || fail "--version names $rev, no commit of $SOURCE"
  else
    [ -z "$rev" ] || fail "built outside a checkout, but --version names a revision: '$out'"
  fi
}

# A headless game by the built-in player: it plays, keeps the settings in the player's home.
check_plays() {
  local home=$1
  shift
  local out
  out=$(as_player "$home" "$@" --headless --autoplay --minutes 0.5 --seed 1) || fail "the headless game failed: $out"
  [[ "$(tail -n 1 <<<"$out")" == "Levels completed: "* ]] || fail "the headless game printed no summary: $out"
  [ -f "$home/.config/artillero/settings.txt" ] || fail "the game kept no settings in $home/.config/artillero"
}

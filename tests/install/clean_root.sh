#!/usr/bin/env bash
# clean_root.sh DEBDIR WORKDIR (make deb-check; as root): the package built in DEBDIR installed
# with `apt install ./artillero_*.deb` into a Debian root made fresh with debootstrap in WORKDIR,
# as on a new machine: apt brings its dependencies from the mirror this system's apt uses. The
# game must run there headless and draw in a virtual display with its font, its menu entry must
# be in place, and purging the package must leave nothing of it but the player's settings.
set -euo pipefail
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
[ $# = 2 ] || fail "usage: clean_root.sh DEBDIR WORKDIR"
[ "$(id -u)" = 0 ] || fail "debootstrap and chroot need root"
debs=("$1"/artillero_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "expected one artillero_*.deb in $1 (make deb makes it)"
deb=${debs[0]}
work=$(realpath -m "$2")
root=$work/root
mkdir -p "$work"

codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' | awk -v r="$codename" '$2 == r && !found { print $1; found = 1 }')
[ -n "$mirror" ] || fail "this system's apt has no mirror for $codename"
if mountpoint -q "$root/proc"; then umount "$root/proc"; fi
rm -rf "$root"
echo "clean root: debootstrap $codename into $root"
debootstrap --variant=minbase "$codename" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
  { tail -20 "$work/debootstrap.log"; fail "debootstrap failed"; }
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
trap 'umount "$root/proc" 2>/dev/null || true' EXIT
in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}
# A player: a user of that root, with a user's path (Debian's, games included).
in_root useradd --create-home player
as_player() {
  chroot --userspec=player:player "$root" /usr/bin/env -i HOME=/home/player LANG=C.UTF-8 \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games "$@"
}

cp "$deb" "$root/tmp/"
name=$(basename "$deb")
echo "clean root: apt install ./$name"
in_root apt-get update -qq
in_root sh -c "cd /tmp && apt-get install -y -qq ./$name" >"$work/apt-install.log" 2>&1 ||
  { tail -20 "$work/apt-install.log"; fail "apt could not install the package"; }
rm "$root/tmp/$name"
installed=$(in_root dpkg -L artillero)

# The game, as a player runs it: headless, then drawing in a virtual display.
version=$(as_player artillero --version) || fail "artillero --version failed"
echo "clean root: $version"
summary=$(as_player sh -c 'cd /tmp && artillero --headless --autoplay --minutes 0.5 --seed 1' | tail -n 1)
[[ "$summary" == "Levels completed: "* ]] || fail "the headless game printed no summary: $summary"
in_root apt-get install -y -qq --no-install-recommends xvfb xauth >"$work/apt-xvfb.log" 2>&1 ||
  { tail -20 "$work/apt-xvfb.log"; fail "apt could not install xvfb"; }
as_player sh -c 'cd /tmp && xvfb-run -a -s "-screen 0 1280x720x24" artillero --seed 1 --screenshot /tmp/title.png --at 6' \
  >"$work/screenshot.log" 2>&1 || { cat "$work/screenshot.log"; fail "the game drew no screenshot"; }
if grep -E "No font|No image|No mesh|Renderer:" "$work/screenshot.log"; then fail "the game drew without its font or renderer"; fi
[[ "$(file -b "$root/tmp/title.png")" == "PNG image data, 1280 x 720,"* ]] || fail "the screenshot is no 1280x720 PNG"
cp "$root/tmp/title.png" "$work/title.png"
desktop=$(grep '^/usr/share/applications/.*\.desktop$' <<<"$installed") || fail "the package has no menu entry"
exec_line=$(sed -n 's/^Exec=//p' "$root$desktop")
[ -x "$root$exec_line" ] || fail "the menu entry starts $exec_line, which is not there"
settings=$root/home/player/.config/artillero/settings.txt
[ -s "$settings" ] || fail "the game kept no settings in the player's home"

# Purged: none of its files is left, and nothing named after it but the player's own.
echo "clean root: apt purge artillero"
in_root apt-get purge -y -qq artillero >"$work/apt-purge.log" 2>&1 || { tail -20 "$work/apt-purge.log"; fail "apt purge failed"; }
while read -r f; do
  if [ -e "$root$f" ] && [ ! -d "$root$f" ]; then fail "purging left $f"; fi
done <<<"$installed"
left=$(cd "$root" && find . -path ./proc -prune -o -iname '*artillero*' -print | grep -v '^./home/player/' || true)
[ -z "$left" ] || fail "purging left: $left"
[ -s "$settings" ] || fail "purging took the player's settings"
echo "clean root: installed, played, drew $work/title.png and purged; the player's settings stay"

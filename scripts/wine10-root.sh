#!/usr/bin/env bash
# Makes, once per machine, a Debian 13 root with Wine 10 beside the machine's own Wine 8, so the
# Windows program is tested on both. The root is made by debootstrap from the Debian archive that
# the machine's own apt sources name, and is only ever entered read-only through bubblewrap
# (tests/win32/wine-run.sh), so nothing of it is left mounted and the host's apt stays untouched.
#   wine10-root.sh           make the root if it is not there yet, and print where it is
#   wine10-root.sh --where   print where it is (made or not)
# It lives outside every build tree, so that a fresh clone reuses it: $VELORIN_WINE10_ROOT, or
# /var/cache/velorin/debian13-wine10 (about 1.3 GB, made in a minute or two).
set -euo pipefail

root="${VELORIN_WINE10_ROOT:-/var/cache/velorin/debian13-wine10}"
# Raised whenever the packages below change, so that an older root is made again.
recipe=1
packages=(
  wine wine64 fonts-noto-cjk locales
  # What Wine's X11 driver and font code load at run time; Wine only recommends them.
  libx11-6 libx11-xcb1 libxext6 libxrender1 libxrandr2 libxi6 libxcursor1 libxinerama1
  libxcomposite1 libxfixes3 libxxf86vm1 libfontconfig1 libfreetype6
)

if [ "${1:-}" = --where ]; then
  echo "$root"
  exit 0
fi

ready() { [ "$(cat "$root/.velorin-ready" 2>/dev/null)" = "$recipe" ]; }
if ready; then
  echo "$root"
  exit 0
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# The archive of the machine's own Debian release, as its apt sources give it (one-line or
# deb822), without the security or updates suites.
archive() {
  local codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  {
    cat /etc/apt/sources.list 2>/dev/null || true
    for f in /etc/apt/sources.list.d/*.list; do [ -f "$f" ] && cat "$f"; done
  } | sed 's/\[[^]]*\]//' | awk -v c="$codename" '$1 == "deb" && $3 == c { print $2; exit }'
  for f in /etc/apt/sources.list.d/*.sources; do [ -f "$f" ] && cat "$f" && echo; done |
    awk -v c="$codename" 'function flush() { if (uri != "" && (" " suites " ") ~ (" " c " "))
        { print uri; exit } uri = ""; suites = "" }
      /^[ \t]*$/ { flush(); next }
      $1 == "URIs:" { uri = $2 } $1 == "Suites:" { $1 = ""; suites = $0 } END { flush() }'
}

# Several runs may start at once: one makes the root, the others wait for it.
$sudo mkdir -p "$(dirname "$root")"
[ -w "$root.lock" ] || { $sudo touch "$root.lock" && $sudo chmod 666 "$root.lock"; }
exec 8>"$root.lock"
flock 8
if ready; then
  echo "$root"
  exit 0
fi

mirror=$(archive | head -n 1)
if [ -z "$mirror" ]; then
  echo "wine10-root.sh: no Debian archive found in the machine's apt sources" >&2
  exit 2
fi
echo "wine10-root.sh: making a Debian 13 root with Wine 10 in $root from $mirror" >&2
work="$root.new"
$sudo rm -rf "$work"
if ! $sudo debootstrap --variant=minbase trixie "$work" "$mirror" >"$root.log" 2>&1; then
  tail -n 20 "$root.log" >&2
  echo "wine10-root.sh: debootstrap failed (the whole log: $root.log)" >&2
  exit 1
fi
# apt and dpkg inside the new root need root's powers there, and the network and name service.
install_script="
set -e
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends ${packages[*]}
sed -i 's/^# *zh_CN.UTF-8 UTF-8\$/zh_CN.UTF-8 UTF-8/' /etc/locale.gen
grep -qx 'zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' >>/etc/locale.gen
locale-gen
apt-get clean
rm -rf /var/lib/apt/lists/*
"
if ! $sudo bwrap --bind "$work" / --dev /dev --proc /proc --tmpfs /tmp \
  --ro-bind /etc/resolv.conf /etc/resolv.conf --cap-add ALL --unshare-pid --die-with-parent \
  /bin/sh -c "$install_script" >>"$root.log" 2>&1; then
  tail -n 20 "$root.log" >&2
  echo "wine10-root.sh: installing Wine 10 in the root failed (the whole log: $root.log)" >&2
  exit 1
fi
echo "$recipe" | $sudo tee "$work/.velorin-ready" >/dev/null
$sudo rm -rf "$root"
$sudo mv "$work" "$root"
echo "$root"

#!/usr/bin/env bash
# Installs from Debian 12 what building and testing Velorin needs and a fresh machine lacks.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config clang-format clang-tidy
  libgtest-dev libgmock-dev libbenchmark-dev
  libicu-dev clang-14 libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev qt6-wayland libxkbcommon-dev
  fonts-noto-cjk locales
  xvfb xauth xdotool xclip x11-utils x11-apps imagemagick
  appstream desktop-file-utils dpkg-dev file groff-base man-db time lintian licensecheck
  bash-completion
  # The Windows downloads: the portable zip, and the installer made with wixl.
  msitools wixl
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 wine wine64 python3
  # A screen reader's view of the window over AT-SPI, and a real input method, for the tests.
  python3-pyatspi gir1.2-atspi-2.0 at-spi2-core dbus dbus-daemon orca openbox
  fcitx5 fcitx5-chinese-addons fcitx5-frontend-qt6 ibus ibus-libpinyin
  # A Debian 13 root with Wine 10 beside the machine's Wine 8, for the Windows tests.
  debootstrap bubblewrap
  # Profiling the boxes and the heap in a long session.
  valgrind heaptrack
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Wine runs as a simplified-Chinese Windows would only under a Chinese locale; velorin-query is
# tested under the GBK and GB18030 locales as well. locale -a lists zh_CN.UTF-8 as zh_CN.utf8.
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
regenerate=false
for entry in "zh_CN.UTF-8 UTF-8" "zh_CN.GBK GBK" "zh_CN.GB18030 GB18030"; do
  listed=$(echo "${entry%% *}" | tr 'A-Z' 'a-z' | tr -d '-')
  locale -a 2>/dev/null | tr 'A-Z' 'a-z' | grep -qx "$listed" && continue
  $sudo sed -i "s/^# *$entry\$/$entry/" /etc/locale.gen
  grep -qx "$entry" /etc/locale.gen || echo "$entry" | $sudo tee -a /etc/locale.gen >/dev/null
  regenerate=true
done
if $regenerate; then
  $sudo locale-gen >/dev/null
fi

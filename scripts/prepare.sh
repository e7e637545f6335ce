#!/usr/bin/env bash
# Installs what the build needs (Debian 12 packages) and builds everything
# into build/. Sourced by the run and test scripts.
set -euo pipefail

GB_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
GB_BUILD="${GB_BUILD:-$GB_ROOT/build}"

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools
    qt6-svg-dev qt6-declarative-dev qt6-webengine-dev qt6-webengine-dev-tools
    libgl-dev libxcb1-dev libmspack-dev
    xvfb xauth mscompress desktop-file-utils valgrind
    python3-gi gir1.2-glib-2.0 libglib2.0-bin libglib2.0-dev gvfs dpkg-dev lintian appstream
    openbox xfwm4 icewm dbus-bin dbus-daemon xdotool x11-utils xtrace x11-xserver-utils
    xfconf xfdesktop4 gsettings-desktop-schemas mate-desktop-common cinnamon-desktop-data pcmanfm
    xwallpaper feh
    qt6-wayland qt6-wayland-dev qt6-wayland-dev-tools qt6-base-private-dev libwayland-dev
    libwayland-bin wayland-protocols sway swaybg grim foot wtype jq
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO=sudo
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update
    $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# A compiler cache, where the machine has one, makes a build after a switch
# of branches or a fresh clone quick; the build does not need it.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Configuring takes seconds each time; a configured folder reconfigures by
# itself in the build step when a CMakeLists changed.
if [ ! -f "$GB_BUILD/CMakeCache.txt" ] || [ ! -f "$GB_BUILD/build.ninja" ]; then
    cmake -S "$GB_ROOT" -B "$GB_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
fi
cmake --build "$GB_BUILD" -j"$(nproc)"

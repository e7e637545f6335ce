#!/usr/bin/env bash
# Installs the packages, builds everything with the distribution folder
# build/dist, runs the installer there when no installed wizard is found in
# the default install folder, and then starts the installed wizard.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/prepare.sh"
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
installed="${XDG_DATA_HOME:-$HOME/.local/share}/DeskReel"
if [ ! -x "$installed/DeskReel" ]; then
    "$GB_BUILD/dist/setup" || true
fi
if [ ! -x "$installed/DeskReel" ]; then
    echo "No installed wizard in $installed: start it from its launcher" \
         "\"Glimmerbox Wallpaper Wizard\" if you installed it elsewhere." >&2
    exit 1
fi
exec "$installed/DeskReel"

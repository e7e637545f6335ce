#!/usr/bin/env bash
# Installs, builds and starts the wallpaper wizard from the build's program folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/prepare.sh"
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
exec "$GB_BUILD/bin/DeskReel"

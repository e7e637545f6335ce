#!/usr/bin/env bash
# Checks the built Debian package without installing it: lintian, the
# AppStream metadata, the menu entry, the file list, and a first start of the
# packaged wizard from an unpacked copy with a fresh home folder.
#   package-check.sh <build folder> <version>
# Exits 77 (skipped) when a tool it needs is missing.
set -euo pipefail
build="$1"
version="$2"

for tool in dpkg-deb lintian appstreamcli desktop-file-validate; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/prepare.sh installs it)"
        exit 77
    fi
done
if [ "$(id -u)" -eq 0 ] && ! command -v setpriv >/dev/null; then
    echo "SKIP: setpriv is needed to start the wizard as a user"
    exit 77
fi

shopt -s nullglob
debs=("$build"/glimmerbox_"$version"_*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "FAIL: expected one package in $build, found ${#debs[@]}"; exit 1; }
deb="${debs[0]}"
id=example.glimmerbox.DeskReel
failed=0
fail() { echo "FAIL: $*"; failed=1; }

work="$(mktemp -d)"
cleanup() { chmod -R u+w "$work" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

echo "== lintian"
lintian --fail-on error --info "$deb" || fail "lintian found errors"

echo "== contents"
dpkg-deb --contents "$deb" | awk '{ print $6 ($7 == "->" ? " -> " $8 : "") }' >"$work/contents"
expected=(
    ./usr/lib/glimmerbox/DeskReel ./usr/lib/glimmerbox/DeskHost
    ./usr/lib/glimmerbox/ReelUtil.dll ./usr/lib/glimmerbox/DeskReel.hlp
    ./usr/lib/glimmerbox/DeskReel.cnt
    "./usr/bin/deskreel -> ../lib/glimmerbox/DeskReel"
    "./usr/bin/DeskHost -> ../lib/glimmerbox/DeskHost"
    ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml
    ./usr/share/icons/hicolor/scalable/apps/$id.svg
    ./usr/share/doc/glimmerbox/copyright ./usr/share/doc/glimmerbox/changelog.Debian.gz
)
for size in 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for sample in Nature/ArchRock.jpg Nature/Sheep.jpg Sunsets/Sunset1.jpg WFalls/Water3.jpg \
              Bkgnds1/turtle.gif Bkgnds1/sandston.jpg Bkgnds2/beach.jpg; do
    expected+=("./usr/share/glimmerbox/samples/$sample")
done
for entry in "${expected[@]}"; do
    grep -Fxq -- "$entry" "$work/contents" || fail "the package lacks $entry"
done
# Nothing but the samples' pictures in the samples folder (no build script).
if grep '^./usr/share/glimmerbox/samples/.*[^/]$' "$work/contents" | grep -Evq '\.(jpg|gif)$'; then
    fail "the samples folder holds other files"
fi

echo "== control"
dpkg-deb --field "$deb" Depends | tee "$work/depends"
grep -q 'libqt6webenginecore6-bin' "$work/depends" || fail "no dependency on the web engine's process"
grep -q 'libqt6widgets6' "$work/depends" || fail "no library dependencies from dpkg-shlibdeps"

root="$work/root"
dpkg-deb -x "$deb" "$root"

echo "== metadata"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" ||
    fail "appstreamcli rejects the metadata"
desktop-file-validate "$root/usr/share/applications/$id.desktop" ||
    fail "desktop-file-validate rejects the menu entry"

echo "== first start"
# The wizard as a user who cannot write the program folder, with a home of
# its own: root could write anywhere, so the start runs as nobody.
home="$work/home"
# A login session's runtime folder, which Qt would otherwise make in /tmp.
mkdir -p -m 700 "$home/runtime"
chmod 755 "$work"
find "$root" -exec touch -h -d '2000-01-01' {} +
chmod -R a-w "$root"
run=(env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen
     QTWEBENGINE_DISABLE_SANDBOX=1 QT_LOGGING_RULES=glimmerbox.frame.info=true)
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody "$home"
    run=(setpriv --reuid=nobody --regid=nogroup --clear-groups "${run[@]}")
fi
log="$work/wizard.log"
# Started by its command on the PATH, as the menu starts it: its data folder
# is named after the program, not after the command.
"${run[@]}" "$root/usr/bin/deskreel" >"$log" 2>&1 &
wizard=$!
# Up to a minute for the first page on a busy machine; then it is ended.
shown=0
for _ in $(seq 600); do
    if grep -q 'Showing page 0 ' "$log"; then shown=1; break; fi
    kill -0 "$wizard" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$wizard" 2>/dev/null; then
    kill -TERM "$wizard"
    wait "$wizard" || true
else
    wait "$wizard" && status=0 || status=$?
    fail "the wizard ended by itself (status $status)"
fi
[ "$shown" -eq 1 ] || { cat "$log"; fail "the wizard did not show its first page"; }

data="$home/.local/share/DeskReel"
samples="$root/usr/share/glimmerbox/samples"
for list in Photos.dat BkGnds.dat lastrn.dat; do
    [ -f "$data/$list" ] || fail "no $list in the user's data folder"
done
for folder in Sunsets Nature WFalls; do
    grep -aq "$samples/$folder" "$data/Photos.dat" 2>/dev/null ||
        fail "Photos.dat does not name the packaged $folder"
done
for folder in Bkgnds1 Bkgnds2; do
    grep -aq "$samples/$folder" "$data/BkGnds.dat" 2>/dev/null ||
        fail "BkGnds.dat does not name the packaged $folder"
done
changed="$(find "$root" -newermt '2000-01-02' -print)"
[ -z "$changed" ] || fail "the wizard wrote into the program files: $changed"
outside="$(find "$work" -mindepth 1 -maxdepth 1 ! -name root ! -name home ! -name contents \
               ! -name depends ! -name wizard.log -print)"
[ -z "$outside" ] || fail "the wizard wrote beside its home: $outside"

[ "$failed" -eq 0 ] && echo "The package passes its checks."
exit "$failed"

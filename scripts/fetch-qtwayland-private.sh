#!/usr/bin/env bash
# Fetches the private headers of the Qt Wayland client library, which Debian
# ships in no binary package, from Debian's source package of exactly the Qt
# that is installed, and lays them out as Qt's own build would:
#
#   <dest>/include/QtWaylandClient/private/*_p.h  and the headers Qt's build
#   generates from its protocols (qwayland-*.h, wayland-*-client-protocol.h)
#
#   fetch-qtwayland-private.sh <dest folder> <Qt version, e.g. 6.4.2>
#
# The source line comes from the machine's own APT sources, as deb-src, in
# an APT configuration of its own under <dest>: the machine's sources stay as
# they are, and no root is needed. Exits non-zero, with the reason on stderr,
# when the source cannot be had (no network, no such version).
set -euo pipefail

DEST=$1
QT_VERSION=$2
APT=$DEST/apt
SRC=$DEST/src
OUT=$DEST/include/QtWaylandClient/private

say() { echo "fetch-qtwayland-private: $*" >&2; }

for tool in apt-get dpkg-source wayland-scanner; do
    command -v "$tool" >/dev/null || { say "$tool is not installed"; exit 1; }
done
SCANNER=
for candidate in "$(qtpaths6 --query QT_HOST_LIBEXECS 2>/dev/null)/qtwaylandscanner" \
    /usr/lib/qt6/libexec/qtwaylandscanner; do
    [ -x "$candidate" ] && { SCANNER=$candidate; break; }
done
[ -n "$SCANNER" ] || { say "qtwaylandscanner (qt6-wayland-dev-tools) is not installed"; exit 1; }

rm -rf "$APT" "$SRC" "$DEST/include"
mkdir -p "$APT/lists/partial" "$APT/cache/archives/partial" "$APT/sources.list.d" "$SRC" "$OUT"

# The machine's binary sources, as source sources: one-line .list files and
# deb822 .sources files alike.
shopt -s nullglob
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >>"$APT/sources.list.d/machine.list"
done
for sources in /etc/apt/sources.list.d/*.sources; do
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*[[:space:]]deb([[:space:]]|$)/ {
             sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$sources" \
        >"$APT/sources.list.d/$(basename "$sources")"
done
[ -s "$APT/sources.list.d/machine.list" ] || rm -f "$APT/sources.list.d/machine.list"
if [ -z "$(ls "$APT/sources.list.d")" ]; then
    say "the machine has no APT sources to derive a source line from"
    exit 1
fi

apt_private() {
    apt-get -q -o Dir::Etc::SourceList=/dev/null \
        -o Dir::Etc::SourceParts="$APT/sources.list.d" \
        -o Dir::State::Lists="$APT/lists" -o Dir::Cache="$APT/cache" \
        -o Dir::State::status=/var/lib/dpkg/status -o Debug::NoLocking=1 \
        -o APT::Sandbox::User="$(id -un)" "$@"
}

apt_private update >"$APT/update.log" 2>&1 || { say "apt-get update failed:"; tail -n 5 "$APT/update.log" >&2; exit 1; }
# apt-get update succeeds when a source cannot be reached, and only warns.
if ! ls "$APT/lists/" | grep -q '_Sources'; then
    say "no source index could be fetched (no network?):"
    grep -E '^(W|E):' "$APT/update.log" | head -n 3 >&2
    exit 1
fi

# The Debian revision of the installed client library: its headers are the
# ones it was built from.
PACKAGE_VERSION=$(dpkg-query -W -f='${Version}' libqt6waylandclient6 2>/dev/null || true)
case $PACKAGE_VERSION in
"$QT_VERSION"-*) ;;
*) say "the installed Qt Wayland client library is '$PACKAGE_VERSION', not Qt $QT_VERSION"; exit 1 ;;
esac
(cd "$SRC" && apt_private source --download-only "qt6-wayland=$PACKAGE_VERSION") \
    >"$APT/source.log" 2>&1 || { say "apt-get source failed:"; tail -n 5 "$APT/source.log" >&2; exit 1; }
DSC=$(ls "$SRC"/*.dsc | head -n 1)
(cd "$SRC" && dpkg-source --no-check -x "$DSC" tree) >"$APT/extract.log" 2>&1 ||
    { say "dpkg-source failed:"; tail -n 5 "$APT/extract.log" >&2; exit 1; }
TREE=$SRC/tree
grep -q "QT_REPO_MODULE_VERSION \"$QT_VERSION\"" "$TREE/.cmake.conf" ||
    { say "the source is not that of Qt $QT_VERSION"; exit 1; }

# The private headers, flat, as Qt's own installation names them.
find "$TREE/src/client" -name '*_p.h' -exec cp {} "$OUT/" \;

# The headers Qt's build generates from the protocols the client library
# speaks; its private headers include them by these names.
for xml in "$TREE"/src/3rdparty/protocol/*.xml "$TREE"/src/extensions/*.xml; do
    name=$(basename "$xml" .xml)
    wayland-scanner client-header "$xml" "$OUT/wayland-$name-client-protocol.h"
    "$SCANNER" client-header "$xml" --header-path=QtWaylandClient/private \
        >"$OUT/qwayland-$name.h"
done

# Only the headers are kept.
rm -rf "$SRC" "$APT"
say "private headers of Qt Wayland $QT_VERSION in $DEST/include"

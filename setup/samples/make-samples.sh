#!/usr/bin/env bash
# Makes the distribution's sample pictures, checked in beside this script:
# photographs scaled down from freely licensed pictures in Debian 12 packages
# (authors and licences in ../dist/Readme.txt), and pattern tiles of our own,
# drawn from seeded noise so that each run gives the same files.
#
# Usage: make-samples.sh [ROOT]
# ROOT is where the packages below are unpacked (for each .deb from
# `apt-get download`, `dpkg-deb -x PKG.deb ROOT`); without it the script reads
# them where `apt-get install` puts them, under /.
#   mate-backgrounds 1.26.0-1
#   plasma-workspace-wallpapers 4:5.27.5-2
#   lomiri-wallpapers-16.04 20.04.0-2
#   gcompris-qt-data 3.1-2
# Also needs imagemagick (with WebP support, as Debian builds it) and python3.
set -euo pipefail
root="$(realpath "${1:-/}")"
cd "$(dirname "${BASH_SOURCE[0]}")"
mate="$root/usr/share/backgrounds/mate/nature"
plasma="$root/usr/share/wallpapers"
lomiri="$root/usr/share/backgrounds"
gcompris="$root/usr/share/gcompris-qt/rcc"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# GCompris keeps its pictures inside Qt resource bundles; this prints one file
# of a bundle. Arguments: the .rcc file and the file's path inside it.
from_rcc() {
    python3 - "$1" "$2" <<'PY'
import struct, sys, zlib
bundle, wanted = open(sys.argv[1], "rb").read(), sys.argv[2].strip("/").split("/")
if bundle[:4] != b"qres":
    sys.exit(f"{sys.argv[1]} is no Qt resource bundle")
version, tree, data, names = struct.unpack(">IIII", bundle[4:20])
entry = 14 if version == 1 else 22
def name(at):
    length, = struct.unpack(">H", bundle[names + at : names + at + 2])
    return bundle[names + at + 6 : names + at + 6 + 2 * length].decode("utf-16-be")
node = 0
for part in wanted:
    at = tree + node * entry
    count, first = struct.unpack(">II", bundle[at + 6 : at + 14])
    for child in range(first, first + count):
        if name(struct.unpack(">I", bundle[tree + child * entry : tree + child * entry + 4])[0]) == part:
            node = child
            break
    else:
        sys.exit(f"{sys.argv[2]} is not in {sys.argv[1]}")
at = tree + node * entry
flags, = struct.unpack(">H", bundle[at + 4 : at + 6])
offset, = struct.unpack(">I", bundle[at + 10 : at + 14])
size, = struct.unpack(">I", bundle[data + offset : data + offset + 4])
blob = bundle[data + offset + 4 : data + offset + 4 + size]
if flags & 4:
    sys.exit(f"{sys.argv[2]} is compressed with zstd, which this reader does not unpack")
sys.stdout.buffer.write(zlib.decompress(blob[4:]) if flags & 1 else blob)
PY
}

# A photograph at 480 x 300, at the best JPEG quality that stays under
# 40,000 bytes, without metadata. Options after the two paths (a crop, say)
# apply to the full-size picture before it is scaled.
photo() {
    local from="$1" to="$2"
    shift 2
    for q in 85 80 75 70 65 60; do
        convert "$from" "$@" -resize 480x300^ -gravity center -extent 480x300 -strip \
            -interlace none -quality "$q" "$to"
        [ "$(stat -c %s "$to")" -lt 40000 ] && return 0
    done
    echo "$to stays above 40,000 bytes" >&2
    return 1
}

from_rcc "$gcompris/explore_farm_animals.rcc" \
    gcompris/src/activities/explore_farm_animals/resource/animals/sheep.webp >"$work/sheep.webp"
from_rcc "$gcompris/erase.rcc" \
    gcompris/src/activities/erase/resource/spoonbills.webp >"$work/spoonbills.webp"

mkdir -p Sunsets Nature WFalls Bkgnds1 Bkgnds2
photo "$plasma/EveningGlow/contents/images/1920x1200.jpg" Sunsets/Sunset1.jpg
photo "$lomiri/sunset_by_Aitzol_Berasategi.jpg" Sunsets/Sunset2.jpg
photo "$plasma/summer_1am/contents/images/1920x1200.jpg" Sunsets/Sunset3.jpg
photo "$lomiri/life_by_Aitzol_Berasategi.jpg" WFalls/Water1.jpg
# The cascades in the middle of the same stream, closer.
photo "$lomiri/life_by_Aitzol_Berasategi.jpg" WFalls/Water2.jpg -crop 960x600+1280+760 +repage
photo "$mate/Aqua.jpg" WFalls/Water3.jpg
photo "$lomiri/aitzgorri_by_Aitzol_Berasategi.jpg" Nature/ArchRock.jpg
photo "$lomiri/picosdeeuropa_by_Aitzol_Berasategi.jpg" Nature/Boulders.jpg
photo "$mate/Garden.jpg" Nature/Garden.jpg
photo "$work/spoonbills.webp" Nature/Gulls.jpg
photo "$work/sheep.webp" Nature/Sheep.jpg

# A seamless tile of `size` pixels: noise blurred around the tile's wrapped
# edges, mapped between two colours. The rest are the output's options.
tile() {
    local to="$1" seed="$2" blur="$3" dark="$4" light="$5" size="$6"
    shift 6
    convert -seed "$seed" -size "${size}x${size}" xc: +noise Random -virtual-pixel tile \
        -blur "0x$blur" -colorspace gray -auto-level -colorspace sRGB -type TrueColor \
        +level-colors "$dark,$light" "$@" -strip "$to"
}

# The JPEG tiles, 128 pixels square.
jpeg_tile() {
    tile "$@" 128 -quality 85
}

jpeg_tile Bkgnds1/bkgnd1.jpg 11 3 '#d8d0c0' '#f8f4ec'
jpeg_tile Bkgnds1/bkgnd2.jpg 12 6 '#c8d8e8' '#f0f6fc'
jpeg_tile Bkgnds1/bkgnd3.jpg 13 2 '#d8e8d0' '#f6fbf2'
jpeg_tile Bkgnds1/bkgnd4.jpg 14 9 '#e8d8e0' '#fcf4f8'
jpeg_tile Bkgnds1/fog.jpg 15 12 '#c8ccd0' '#f4f6f8'
jpeg_tile Bkgnds1/melting.jpg 16 5 '#e0e8f4' '#ffffff'
jpeg_tile Bkgnds1/sandston.jpg 17 1.5 '#d8b890' '#f4dcbc'
tile Bkgnds1/turtle.gif 18 4 '#b8d8b0' '#eef8e8' 96 -colors 16
jpeg_tile Bkgnds2/clouds.jpg 21 10 '#101830' '#405078'
jpeg_tile Bkgnds2/lumber.jpg 22 2 '#301c10' '#6a4628'
jpeg_tile Bkgnds2/patches.jpg 23 7 '#182818' '#3c5c38'
jpeg_tile Bkgnds2/patio.jpg 24 3 '#282420' '#5c544a'
jpeg_tile Bkgnds2/pink.jpg 25 6 '#401828' '#80405c'
jpeg_tile Bkgnds2/rock.jpg 26 1.5 '#202020' '#585450'
jpeg_tile Bkgnds2/beach.jpg 27 4 '#3a3020' '#786850'

#!/usr/bin/env bash
# Makes the distribution's sample pictures, checked in beside this script:
# photographs scaled down from the Debian package mate-backgrounds (GPL-2+,
# see Readme.txt), and pattern tiles of our own, drawn from seeded noise so
# that each run gives the same files. Needs imagemagick and mate-backgrounds.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
src=/usr/share/backgrounds/mate/nature

# A photograph at 480 x 300, at the best JPEG quality that stays under
# 40,000 bytes, without metadata.
photo() {
    local from="$1" to="$2"
    for q in 85 80 75 70 65 60; do
        convert "$src/$from" -resize 480x300^ -gravity center -extent 480x300 -strip \
            -interlace none -quality "$q" "$to"
        [ "$(stat -c %s "$to")" -lt 40000 ] && return 0
    done
    echo "$to stays above 40,000 bytes" >&2
    return 1
}

mkdir -p Sunsets Nature WFalls Bkgnds1 Bkgnds2
photo Dune.jpg Sunsets/Sunset1.jpg
photo Storm.jpg Sunsets/Sunset2.jpg
photo TwoWings.jpg Sunsets/Sunset3.jpg
photo Aqua.jpg WFalls/Water1.jpg
photo RainDrops.jpg WFalls/Water2.jpg
photo Blinds.jpg WFalls/Water3.jpg
photo GreenMeadow.jpg Nature/ArchRock.jpg
photo FreshFlower.jpg Nature/Boulders.jpg
photo Garden.jpg Nature/Garden.jpg
photo LadyBird.jpg Nature/Gulls.jpg
photo YellowFlower.jpg Nature/Sheep.jpg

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

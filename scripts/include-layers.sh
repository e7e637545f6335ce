#!/usr/bin/env bash
# The include graph of the programs' code, folder by folder, held against the
# order of the layers below: a folder includes its own headers and those of
# the folders before it in the list, never of one after it, so that every
# arrow points one way. Prints each arrow ("from -> to: includes") and then
# each include that points the wrong way; exits 1 when there is one.
#   bash scripts/include-layers.sh [repository root]
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"

layers=(
    common
    platform/clock platform/settings platform/files platform/shell platform/desktopwallpaper
    platform/dialogs
    platform/help platform/screen platform/preview platform/activedesktop platform/layershell
    platform/web
    frame
    wizard/resources wizard/document wizard/store wizard/folders wizard/generation
    wizard/ui wizard/app
    deskhost
    setup/resources setup/packer setup/engine setup/ui setup/app
)

# The layer a folder belongs to (the longest layer that holds it) and its
# place in the list; empty and -1 outside the layers.
declare -A layer_cache rank_cache
find_layer() {
    local folder="$1" i best="" place=-1
    if [ -z "${layer_cache[$folder]+set}" ]; then
        for i in "${!layers[@]}"; do
            case "$folder/" in
            "${layers[$i]}/"*)
                if [ ${#layers[$i]} -gt ${#best} ]; then best=${layers[$i]}; place=$i; fi ;;
            esac
        done
        layer_cache[$folder]=$best
        rank_cache[$folder]=$place
    fi
}

declare -A arrows
wrong=()
while IFS=: read -r file include; do
    source_folder=${file%/*}
    target_folder=${include%/*}
    find_layer "$source_folder"
    find_layer "$target_folder"
    from=${layer_cache[$source_folder]}
    to=${layer_cache[$target_folder]}
    [ -n "$from" ] && [ -n "$to" ] && [ "$from" != "$to" ] || continue
    arrows["$from -> $to"]=$(( ${arrows["$from -> $to"]:-0} + 1 ))
    if [ "${rank_cache[$target_folder]}" -gt "${rank_cache[$source_folder]}" ]; then
        wrong+=("$file includes $include")
    fi
done < <(grep -rHo --include='*.h' --include='*.cpp' '^#include "[^"]*"' \
             "${layers[@]}" | sed 's/#include "\(.*\)"$/\1/')

for arrow in "${!arrows[@]}"; do echo "$arrow: ${arrows[$arrow]}"; done | sort
if [ ${#wrong[@]} -gt 0 ]; then
    echo
    echo "Includes that point the wrong way:"
    printf '  %s\n' "${wrong[@]}"
    exit 1
fi
echo
echo "Every include points one way."

#!/usr/bin/env bash
# Retakes the pictures in this folder through railhead-drive: the home screen, laying track, the
# perk choice and a run's result, at 540x960 on seed 1. The same build takes the same pictures.
#
#   docs/pictures/retake.sh [path/to/railhead-drive]    (default: build/release/railhead-drive)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
drive="${1:-$root/build/release/railhead-drive}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

commands=(
    'wait 1'
    'tap AnalyticsConsentPopupView._acceptButton'
    'wait 3'
    "shot $here/home.png"
    'tap MainMenuPopupView._playButton'
    'wait 10'
    "shot $here/perks.png"
    'tap PerkCardView[0]'
    'wait 6'
    "shot $here/build.png"
    'autoplay'
    'wait 1.5'
    "shot $here/result.png"
)
printf '%s\n' "${commands[@]}" |
    "$drive" --data-dir "$data" --seed 1 --size 540x960 --epoch 1798560000 2>/dev/null |
    while read -r answer; do
        case "$answer" in
        *'"ok":false'*) echo "railhead-drive: $answer" >&2 && exit 1 ;;
        esac
    done
echo "pictures written to $here"

#!/bin/sh
# make-screenshots.sh [BUILD]
# The pictures the software-centre metadata names, to be published beside the
# homepage as screenshots/moravel-NAME.png: each edition's main window at
# 1248 x 702 with its document shown, on a private virtual display with an
# empty engine cache. Needs Xvfb, xdotool and ImageMagick's import.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$source/build}" && pwd)
work=$(mktemp -d)
display=:$((90 + $$ % 100))
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
program=""
cleanup() {
    [ -z "$program" ] || kill "$program" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY="$display"
sleep 1

# window CAPTION: the id of the window with that exact caption, once shown.
window() {
    tries=0
    found=""
    while [ -z "$found" ]; do
        tries=$((tries + 1))
        [ $tries -lt 120 ] || { echo "no window \"$1\"" >&2; exit 1; }
        sleep 0.5
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    done
    echo "$found"
}

for edition in "$source"/editions/*/edition.cmake; do
    name=$(basename "$(dirname "$edition")")
    main_caption=$(sed -n 's/^set(EDITION_MAIN_CAPTION "\(.*\)")$/\1/p' "$edition")
    dialog_caption=$(sed -n 's|.*<property name="windowTitle"><string>\(.*\)</string>.*|\1|p' \
        "$(dirname "$edition")/TForm2.ui" | head -n 1)
    XDG_CACHE_HOME="$work/cache-$name" "$build/moravel-$name" >/dev/null 2>&1 &
    program=$!
    dialog=$(window "$dialog_caption")
    main=$(window "$main_caption")
    # Start, as the user would press it; with no window manager to give the
    # dialog the focus, it is given here, and again until the dialog goes.
    tries=0
    while xdotool search --onlyvisible --name "^$dialog_caption\$" >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ $tries -lt 20 ] || { echo "$name: Start was never pressed" >&2; exit 1; }
        sleep 1
        xdotool windowfocus --sync "$dialog" key Return 2>/dev/null || true
    done
    xdotool windowsize --sync "$main" 1248 702 windowmove "$main" 0 0
    # The engine starts cold and renders the pages once the window is sized.
    sleep 10
    import -window "$main" "PNG8:$here/moravel-$name.png"
    kill "$program"
    wait "$program" 2>/dev/null || true
    program=""
    echo "$here/moravel-$name.png"
done

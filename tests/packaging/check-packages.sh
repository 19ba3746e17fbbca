#!/bin/sh
# check-packages.sh BUILD SOURCE PLUGINS
# Builds the Debian packages from BUILD, fails on any lintian error or warning
# and on metainfo that appstreamcli does not accept, then unpacks each edition
# with the shared package into a root of its own and starts its program from
# there on Qt's offscreen platform until its start dialog is on screen. The
# probe plugin under PLUGINS reports the title of the dialog; it must be the
# one SOURCE's edition designs. Exits 77 (skipped) without lintian or
# appstreamcli.
set -eu
build=$(realpath "$1")
source=$(realpath "$2")
plugins=$(realpath "$3")

for tool in lintian appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed; the packages are not checked"
        exit 77
    fi
done

work=$(mktemp -d)
program=""
cleanup() {
    if [ -n "$program" ]; then
        kill "$program" 2>/dev/null || true
        wait "$program" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

echo "== cpack"
# cpack reads its configuration before it builds; a commit since the last
# build changes the version, so the build configures anew first.
if ! { cmake --build "$build" --target moravel_package_documents &&
    (cd "$build" && cpack -B "$work/packages"); } >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack could not build the packages"
fi
debs=$(find "$work/packages" -maxdepth 1 -name '*.deb' | sort)
[ -n "$debs" ] || fail "cpack made no package"
common=$(find "$work/packages" -maxdepth 1 -name 'moravel-common_*.deb')
[ -n "$common" ] || fail "no moravel-common package"

echo "== lintian"
# shellcheck disable=SC2086  # one argument per package
lintian --fail-on error,warning $debs || fail "lintian reports errors or warnings"

for deb in $debs; do
    package=$(dpkg-deb -f "$deb" Package)
    [ "$package" = moravel-common ] && continue
    edition=${package#moravel-}
    root="$work/root-$edition"
    dpkg-deb -x "$common" "$root"
    dpkg-deb -x "$deb" "$root"

    echo "== $package: metainfo"
    metainfo=$(find "$root/usr/share/metainfo" -name '*.metainfo.xml')
    [ -n "$metainfo" ] || fail "$package installs no metainfo"
    appstreamcli validate --pedantic --strict --no-net --explain "$metainfo" ||
        fail "$package: appstreamcli rejects $metainfo"
    # The tree as installed: the launchable menu entry and its icon must be there.
    appstreamcli validate-tree --pedantic --strict --no-net --explain "$root" ||
        fail "$package: appstreamcli rejects the installed tree"
    grep -q "<release version=\"$(dpkg-deb -f "$deb" Version)\"" "$metainfo" ||
        fail "$package: the metainfo's release is not the package's version"

    echo "== $package: start from the unpacked package"
    expected=$(sed -n 's|.*<property name="windowTitle"><string>\(.*\)</string>.*|\1|p' \
        "$source/editions/$edition/TForm2.ui" | head -n 1)
    [ -n "$expected" ] || fail "no start dialog title in editions/$edition/TForm2.ui"
    report="$work/shown-$edition"
    mkdir -p "$work/cache-$edition" "$work/tmp-$edition"
    env -u DISPLAY -u WAYLAND_DISPLAY -u FONTCONFIG_FILE \
        QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$plugins" \
        QT_QPA_GENERIC_PLUGINS="moravelshown:$report" \
        XDG_CACHE_HOME="$work/cache-$edition" TMPDIR="$work/tmp-$edition" \
        "$root/usr/bin/$package" >"$work/$edition.log" 2>&1 &
    program=$!
    # A bound, not a measure: a program that never shows its dialog must not
    # hang the test run.
    tries=0
    while [ ! -e "$report" ] && kill -0 "$program" 2>/dev/null && [ $tries -lt 600 ]; do
        sleep 0.2
        tries=$((tries + 1))
    done
    if [ ! -e "$report" ]; then
        cat "$work/$edition.log" >&2
        fail "$package never showed its start dialog"
    fi
    shown=$(cat "$report")
    [ "$shown" = "$expected" ] || fail "$package showed \"$shown\", not its start dialog \"$expected\""
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    program=""
    echo "$package showed \"$shown\""
done
echo "== all packages pass"

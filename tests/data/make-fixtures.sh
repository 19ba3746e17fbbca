#!/bin/sh
# Regenerates the Word 97 fixtures from their hand-written sources. The .doc
# files are committed; run this only after changing a source.
# A throwaway LibreOffice profile keeps the conversion away from the user's own
# profile and from any LibreOffice instance that is already running.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

soffice -env:UserInstallation="file://$work/profile" --headless --norestore \
    --convert-to doc:"MS Word 97" --outdir "$work" "$here/pages5.fodt" >/dev/null
mv "$work/pages5.doc" "$here/pages5.doc"

# The checks below are what the tests rely on: five pages, markers in order.
if command -v pdftotext >/dev/null 2>&1; then
    soffice -env:UserInstallation="file://$work/profile" --headless --norestore \
        --convert-to pdf --outdir "$work" "$here/pages5.doc" >/dev/null
    pages=$(pdfinfo "$work/pages5.pdf" | awk '/^Pages:/ { print $2 }')
    [ "$pages" = 5 ] || { echo "pages5.doc has $pages pages, expected 5" >&2; exit 1; }
    for n in 1 2 3 4 5; do
        pdftotext -f "$n" -l "$n" "$work/pages5.pdf" - | head -n 1 | grep -qx "PAGE $n" \
            || { echo "page $n does not begin with PAGE $n" >&2; exit 1; }
    done
    pdfinfo -f 1 -l 5 "$work/pages5.pdf" | grep 'size'
fi
echo "wrote $here/pages5.doc"

#!/bin/sh
# Checks that the program's includes keep to its layers:
#
#   app -> main_window, start_dialog -> automation -> platform
#
# The two windows never include each other, app reaches the word processor
# only through its server's header, platform never includes what stands above
# it, and each outside library has one home: LibreOfficeKit one file in
# platform/wordprocessor/engine, CUPS platform/cups, qpdf the PDF assembler,
# poppler the sheet preview.
# The rules go by folder, so a new file is checked by where it lives; a new
# folder must be given a row in the table below before it passes.
#
# Usage: scripts/check-layering.sh [ROOT]   (ROOT: the source tree, by default
# the one this script is in). Exits 1 and names every include that crosses.
set -eu

root=${1:-"$(dirname "$0")/.."}
cd "$root"

product="app main_window start_dialog automation platform"
for folder in $product; do
    [ -d "$folder" ] || { echo "check-layering: no folder $folder in $(pwd)" >&2; exit 2; }
done

# shellcheck disable=SC2086 # the folder list is meant to split
find $product -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.hxx' -o -name '*.hh' \
    -o -name '*.cpp' -o -name '*.cc' -o -name '*.cxx' \) | sort |
    xargs grep -H -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' /dev/null |
    awk '
BEGIN {
    # layer                           what it may include besides itself
    allow["app"]                      = "main_window start_dialog platform/forms platform/wordprocessor platform/log platform/errors"
    allow["main_window"]              = "automation platform/forms platform/resources platform/ole platform/errors"
    allow["start_dialog"]             = "automation platform/forms platform/resources platform/ole platform/errors"
    allow["automation"]               = "platform/ole platform/errors"
    allow["platform/errors"]          = ""
    allow["platform/log"]             = ""
    allow["platform/resources"]       = "platform/errors"
    allow["platform/cups"]            = "platform/errors"
    allow["platform/ole"]             = "platform/resources platform/log platform/errors"
    allow["platform/forms"]           = "platform/cups platform/ole platform/log platform/errors"
    allow["platform/wordprocessor"]   = "platform/wordprocessor/objects platform/wordprocessor/view platform/wordprocessor/engine platform/wordprocessor/printing platform/ole platform/cups platform/log platform/errors"
    allow["platform/wordprocessor/objects"]  = "platform/wordprocessor/view platform/wordprocessor/engine platform/wordprocessor/printing platform/ole platform/cups platform/log platform/errors"
    allow["platform/wordprocessor/view"]     = "platform/wordprocessor/engine platform/log platform/errors"
    allow["platform/wordprocessor/engine"]   = "platform/ole platform/log platform/errors"
    allow["platform/wordprocessor/printing"] = "platform/errors"

    # Edges that pass through one header only. The program body holds the
    # word processor as a server, to start, warm up and shut down; the engine,
    # the page view and the objects are reached by the container, by class id.
    through["app", "platform/wordprocessor"] = "platform/wordprocessor/Server.h"

    # Top folders of the project that product code names in includes.
    split("app main_window start_dialog automation platform tests bench editions", tops, " ")
    for (i in tops) project[tops[i]] = 1
    violations = 0
}

# The layer of a path: the longest folder in the table that holds it.
function layerOf(path,    dir, cut) {
    dir = path
    while (1) {
        cut = match(dir, /\/[^\/]*$/)
        if (!cut) return ""
        dir = substr(dir, 1, cut - 1)
        if (dir in allow) return dir
    }
}

function allows(layer, target,    n, i, list) {
    if (layer == target) return 1
    n = split(allow[layer], list, " ")
    for (i = 1; i <= n; i++) if (list[i] == target) return 1
    return 0
}

function fail(where, text) {
    printf "check-layering: %s: %s\n", where, text
    violations++
}

{
    # grep -H -n gives FILE:LINE:#include <X> or "X"
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    line = rest; sub(/:.*/, "", line)
    included = rest
    sub(/^[^<"]*[<"]/, "", included)
    sub(/[>"].*$/, "", included)
    where = file ":" line

    layer = layerOf(file)
    if (layer == "") {
        if (!(file in unplaced)) {
            unplaced[file] = 1
            fail(file, "its folder is in no layer; give it a row in the table in scripts/check-layering.sh")
        }
        next
    }

    top = included; sub(/\/.*/, "", top)
    if (included ~ /\// && (top in project)) {
        target = layerOf(included)
        if (target == "")
            fail(where, "includes " included ", which is no product header")
        else if (!allows(layer, target))
            fail(where, "includes " included ": " layer " may include only " \
                 (allow[layer] == "" ? "itself" : allow[layer]))
        else if (((layer, target) in through) && included != through[layer, target])
            fail(where, "includes " included ": " layer " reaches " target " only through " \
                 through[layer, target])
        next
    }

    if (top == "LibreOfficeKit") {
        if (layer != "platform/wordprocessor/engine")
            fail(where, "includes " included ": LibreOfficeKit belongs in platform/wordprocessor/engine")
        else
            lok[file] = where
    } else if (top == "cups") {
        if (layer != "platform/cups")
            fail(where, "includes " included ": CUPS belongs in platform/cups")
    } else if (top ~ /^poppler/) {
        if (file !~ /^platform\/wordprocessor\/printing\/SheetPreview[^\/]*$/)
            fail(where, "includes " included ": poppler belongs in the sheet preview")
    } else if (top == "qpdf") {
        if (file !~ /^platform\/wordprocessor\/printing\/PdfAssembler[^\/]*$/)
            fail(where, "includes " included ": qpdf belongs in the PDF assembler")
    } else if (included ~ /^Q[A-Za-z]/ && layer == "platform/ole" && file !~ /\/OleContainer[^\/]*$/) {
        fail(where, "includes " included ": the OLE core is plain C++; only the container is a widget")
    }
}

END {
    n = 0
    for (f in lok) n++
    if (n > 1)
        for (f in lok)
            fail(lok[f], "includes LibreOfficeKit, as do " n - 1 " other file(s); the engine is one file")
    if (violations) {
        printf "check-layering: %d include(s) cross the layers (see scripts/check-layering.sh)\n", violations
        exit 1
    }
}
'

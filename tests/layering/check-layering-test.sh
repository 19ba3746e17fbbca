#!/bin/sh
# The layering check on small trees: a tree that keeps to the layers passes,
# and each way of crossing them fails, naming the file at fault.
# Usage: check-layering-test.sh PATH/TO/check-layering.sh
set -u

check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A tree with one file per layer, each including what its layer may.
clean_tree() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree"
    (
        cd "$work/tree" || exit 1
        mkdir -p app main_window start_dialog automation platform/errors platform/resources \
            platform/cups platform/ole platform/forms platform/wordprocessor/printing \
            platform/wordprocessor/engine platform/wordprocessor/view platform/wordprocessor/objects
        printf '#include "main_window/Main.h"\n#include "start_dialog/StartDialog.h"\n#include "platform/wordprocessor/Server.h"\n' >app/Startup.cpp
        printf '#include "automation/WordAutomation.h"\n#include "platform/ole/OleContainer.h"\n#include <QLabel>\n' >main_window/Main.cpp
        printf '#include "platform/forms/Form.h"\n#include <functional>\n' >start_dialog/StartDialog.cpp
        printf '#include "platform/ole/LateBinding.h"\n' >automation/WordAutomation.cpp
        printf '#include <stdexcept>\n' >platform/errors/Error.h
        printf '#include "platform/errors/Error.h"\n#include <cups/cups.h>\n' >platform/cups/Cups.cpp
        printf '#include "platform/resources/Stream.h"\n#include <QWidget>\n' >platform/ole/OleContainer.cpp
        printf '#include "platform/ole/Hresult.h"\n#include <cstdint>\n' >platform/ole/Variant.cpp
        printf '#include "platform/cups/Cups.h"\n' >platform/forms/Printers.cpp
        printf '#include <LibreOfficeKit/LibreOfficeKit.hxx>\n#include "platform/ole/Utf8.h"\n' >platform/wordprocessor/engine/LokEngine.cpp
        printf '#include "platform/wordprocessor/printing/PrintPlan.h"\n#include "platform/cups/Cups.h"\n' >platform/wordprocessor/objects/PrintService.cpp
        printf '#include <qpdf/QPDF.hh>\n#include "platform/errors/Error.h"\n' >platform/wordprocessor/printing/PdfAssembler.cpp
        printf '#include <poppler-qt6.h>\n#include "platform/wordprocessor/printing/SheetPreview.h"\n' >platform/wordprocessor/printing/SheetPreview.cpp
        printf '#include "PageList.h"\n' >platform/wordprocessor/printing/PrintPlan.cpp
    )
}

clean_tree
if ! out=$(sh "$check" "$work/tree" 2>&1); then
    echo "FAIL: a tree that keeps to the layers was refused:"
    echo "$out"
    failures=$((failures + 1))
fi

# case | file | include line | what the message must name
while IFS='|' read -r name file include named; do
    [ -n "$name" ] || continue
    clean_tree
    mkdir -p "$work/tree/$(dirname "$file")"
    printf '%s\n' "$include" >>"$work/tree/$file"
    out=$(sh "$check" "$work/tree" 2>&1)
    status=$?
    if [ "$status" -eq 0 ]; then
        echo "FAIL: $name: passed"
        failures=$((failures + 1))
    elif ! printf '%s' "$out" | grep -qF "$named"; then
        echo "FAIL: $name: the message does not name $named:"
        echo "$out"
        failures=$((failures + 1))
    fi
done <<'EOF'
main window includes the start dialog|main_window/Main.cpp|#include "start_dialog/StartDialog.h"|main_window/Main.cpp:4
start dialog includes the main window|start_dialog/StartDialog.cpp|#include "main_window/Main.h"|start_dialog/StartDialog.cpp:3
automation includes a window|automation/WordAutomation.cpp|#include "main_window/Main.h"|automation/WordAutomation.cpp:2
platform includes automation|platform/ole/Variant.cpp|#include "automation/WordAutomation.h"|platform/ole/Variant.cpp:3
platform includes the app|platform/forms/Printers.cpp|  #  include "app/Startup.h"|platform/forms/Printers.cpp:2
OLE names the word processor|platform/ole/Variant.cpp|#include "platform/wordprocessor/Server.h"|platform/ole/Variant.cpp:3
printing reaches up to the word processor|platform/wordprocessor/printing/PrintPlan.cpp|#include "platform/wordprocessor/engine/Engine.h"|printing/PrintPlan.cpp:2
app reaches the word processor past its server|app/Startup.cpp|#include "platform/wordprocessor/view/PageView.h"|app/Startup.cpp:4
app reaches past the windows|app/Startup.cpp|#include "automation/WordAutomation.h"|app/Startup.cpp:4
product includes a test|app/Startup.cpp|#include "tests/support/Program.h"|app/Startup.cpp:4
CUPS outside its home|platform/forms/Printers.cpp|#include <cups/cups.h>|platform/forms/Printers.cpp:2
qpdf outside the assembler|platform/wordprocessor/printing/PrintPlan.cpp|#include <qpdf/QPDF.hh>|printing/PrintPlan.cpp:2
poppler outside the sheet preview|platform/wordprocessor/objects/OversizePrompt.cpp|#include <poppler-qt6.h>|objects/OversizePrompt.cpp:1
LibreOfficeKit outside the word processor|main_window/Main.cpp|#include <LibreOfficeKit/LibreOfficeKitInit.h>|main_window/Main.cpp:4
a second LibreOfficeKit file|platform/wordprocessor/engine/EngineStart.cpp|#include <LibreOfficeKit/LibreOfficeKitInit.h>|platform/wordprocessor/engine/EngineStart.cpp:1
the engine reaches up to the view|platform/wordprocessor/engine/Profile.cpp|#include "platform/wordprocessor/view/PageView.h"|engine/Profile.cpp:1
the view reaches up to the objects|platform/wordprocessor/view/PageView.cpp|#include "platform/wordprocessor/objects/ObjectModel.h"|view/PageView.cpp:1
Qt in the OLE core|platform/ole/Variant.cpp|#include <QString>|platform/ole/Variant.cpp:3
a folder in no layer|platform/spooler/Queue.cpp|#include "platform/errors/Error.h"|platform/spooler/Queue.cpp
EOF

# New files in the right layer pass without a change to the table.
clean_tree
printf '#include "platform/ole/Utf8.h"\n#include "platform/wordprocessor/engine/Engine.h"\n' >"$work/tree/platform/wordprocessor/engine/EngineStart.cpp"
printf '#include "platform/wordprocessor/engine/Engine.h"\n' >"$work/tree/platform/wordprocessor/view/TileGrid.cpp"
printf '#include "platform/wordprocessor/view/PageView.h"\n#include "platform/cups/Cups.h"\n' >"$work/tree/platform/wordprocessor/objects/ObjectModel.cpp"
if ! out=$(sh "$check" "$work/tree" 2>&1); then
    echo "FAIL: new files in their layer were refused:"
    echo "$out"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "layering check: all cases behave"

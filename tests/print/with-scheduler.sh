#!/bin/sh
# with-scheduler.sh CMD [ARGS...]
#
# Runs CMD against a private CUPS scheduler with three queues:
#   capture  raw queue whose backend stores each job's bytes as
#            $MORAVEL_CAPTURE_DIR/job-<id>.pdf (the default destination)
#   pdf-a, pdf-b  cups-pdf queues writing into $MORAVEL_PDF_DIR
#   paper-all     cups-pdf, every paper size, A4 by default
#   paper-a3      cups-pdf, every paper size, A3 by default
#   paper-a4      cups-pdf whose PPD offers only A4, A5 and Letter, with the
#                 4.23 mm margins of a common office printer
#   two-sided     raw capture queue whose administrator made two-sided
#                 printing the default, as offices that count paper do
#   capture/grey  an instance of capture with the user's own saved options
#                 (print-color-mode=monochrome, print-quality=3)
# The cups-pdf queues write what would reach the paper, after the filters, as
# $MORAVEL_PDF_DIR/job_<id>-<title>.pdf.
# CMD sees CUPS_SERVER pointing at the private scheduler and can stop it with
# $MORAVEL_TESTBED_STOP. Exits with CMD's status, 77 when not root.
#
# With MORAVEL_TESTBED_PRINTERS=none the scheduler runs without any queue: a
# machine where no printer has been set up yet.
#
# The system's scheduler is never reached: everything runs in its own mount and
# network namespace, with a private /run/cups and its own cups-pdf.conf, so no
# localhost:631 and no socket of the host is visible.
set -eu

if [ "$(id -u)" != 0 ]; then
    echo "SKIPPED: needs root"
    exit 77
fi
if [ $# -lt 1 ]; then
    echo "usage: $0 CMD [ARGS...]" >&2
    exit 2
fi

# Missing tools fail loudly: a skip here would hide a missing install step.
for tool in unshare mount cupsd lpadmin lpstat; do
    if ! command -v "$tool" >/dev/null 2>&1 && [ ! -x "/usr/sbin/$tool" ]; then
        echo "with-scheduler: $tool is not installed" >&2
        exit 1
    fi
done

self=$(readlink -f "$0")

if [ "${MORAVEL_TESTBED_INSIDE:-}" != 1 ]; then
    base=$(mktemp -d /tmp/moravel-cups.XXXXXX)
    # The mount points must exist before they can be covered. An empty
    # /run/cups left by us is removed again afterwards.
    made_run_cups=0
    if [ ! -d /run/cups ]; then
        mkdir -p /run/cups
        made_run_cups=1
    fi
    status=0
    MORAVEL_TESTBED_INSIDE=1 MORAVEL_TESTBED_DIR="$base" \
        unshare --mount --net --propagation private -- sh "$self" "$@" || status=$?
    rm -rf "$base"
    if [ "$made_run_cups" = 1 ]; then rmdir /run/cups 2>/dev/null || true; fi
    exit "$status"
fi

# ---- inside the namespaces --------------------------------------------------
PATH=/usr/sbin:/usr/bin:/sbin:/bin:$PATH
base=$MORAVEL_TESTBED_DIR
# Filters run as lp and must reach the spool below this folder.
chmod 0755 "$base"
mkdir -p "$base/run" "$base/etc/ppd" "$base/spool/tmp" "$base/cache" "$base/state" \
    "$base/log" "$base/bin/backend" "$base/capture" "$base/pdf" "$base/cups-pdf-spool" "$base/home"
chmod 0755 "$base/run" "$base/capture" "$base/pdf"

ip link set lo up 2>/dev/null || true
mount --bind "$base/run" /run/cups

cat > "$base/cups-pdf.conf" <<CONF
Out $base/pdf
AnonDirName $base/pdf
Spool $base/cups-pdf-spool
Log $base/log
Grp root
UserUMask 0022
DecodeHexStrings 1
CONF
if [ -e /etc/cups/cups-pdf.conf ]; then
    mount --bind "$base/cups-pdf.conf" /etc/cups/cups-pdf.conf
else
    echo "with-scheduler: /etc/cups/cups-pdf.conf missing (printer-driver-cups-pdf not installed?)" >&2
    exit 1
fi

cat > "$base/cupsd.conf" <<CONF
LogLevel warn
Listen /run/cups/cups.sock
Browsing Off
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
DefaultShared No
MaxJobs 0
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
</Policy>
CONF

cat > "$base/cups-files.conf" <<CONF
ServerRoot $base/etc
RequestRoot $base/spool
TempDir $base/spool/tmp
CacheDir $base/cache
StateDir $base/state
ServerBin $base/bin
AccessLog $base/log/access_log
ErrorLog $base/log/error_log
PageLog $base/log/page_log
Printcap $base/printcap
FileDevice No
SystemGroup root
CONF

for part in filter cgi-bin daemon monitor notifier driver; do
    if [ -e "/usr/lib/cups/$part" ]; then ln -s "/usr/lib/cups/$part" "$base/bin/$part"; fi
done
for backend in /usr/lib/cups/backend/*; do
    ln -s "$backend" "$base/bin/backend/$(basename "$backend")"
done

# Mode 0700 makes cupsd run the backend as root, so it can write the capture
# folder; the rename keeps readers from seeing half a file.
cat > "$base/bin/backend/capture" <<BACKEND
#!/bin/sh
if [ \$# -eq 0 ]; then
    echo 'direct capture "Unknown" "Moravel capture"'
    exit 0
fi
out="$base/capture/job-\$1"
if [ \$# -ge 6 ]; then cp "\$6" "\$out.part" || exit 1; else cat > "\$out.part" || exit 1; fi
mv "\$out.part" "\$out.pdf"
BACKEND
chmod 0700 "$base/bin/backend/capture"

cat > "$base/stop-scheduler" <<STOP
#!/bin/sh
pid=\$(cat "$base/cupsd.pid" 2>/dev/null) || exit 0
kill -TERM "\$pid" 2>/dev/null || exit 0
i=0
while kill -0 "\$pid" 2>/dev/null && [ \$i -lt 100 ]; do sleep 0.1; i=\$((i + 1)); done
kill -KILL "\$pid" 2>/dev/null || true
exit 0
STOP
chmod 0755 "$base/stop-scheduler"

export CUPS_SERVER=/run/cups/cups.sock
export CUPS_SERVERROOT="$base/etc"   # the clients' client.conf and lpoptions
export HOME="$base/home"             # no ~/.cups/lpoptions of the real user
unset PRINTER LPDEST CUPS_USER 2>/dev/null || true

cupsd -f -c "$base/cupsd.conf" -s "$base/cups-files.conf" &
echo $! > "$base/cupsd.pid"
trap '"$base/stop-scheduler"' EXIT INT TERM

i=0
until lpstat -r 2>/dev/null | grep -q 'is running'; do
    i=$((i + 1))
    if [ $i -gt 300 ] || ! kill -0 "$(cat "$base/cupsd.pid")" 2>/dev/null; then
        echo "with-scheduler: cupsd did not start" >&2
        cat "$base/log/error_log" >&2 2>/dev/null || true
        exit 1
    fi
    sleep 0.1
done

ppd=
for candidate in /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd /usr/share/ppd/cups-pdf/CUPS-PDF.ppd \
    /usr/share/cups/model/CUPS-PDF_opt.ppd /usr/share/cups/model/CUPS-PDF.ppd; do
    if [ -f "$candidate" ]; then ppd=$candidate; break; fi
done
if [ -z "$ppd" ]; then
    echo "with-scheduler: no cups-pdf PPD found" >&2
    exit 1
fi

# lpadmin warns that raw queues and PPDs are deprecated; show its words only
# when it fails.
add_queue() {
    if ! lpadmin "$@" 2>"$base/lpadmin.err"; then
        cat "$base/lpadmin.err" >&2
        exit 1
    fi
}
if [ "${MORAVEL_TESTBED_PRINTERS:-}" != none ]; then
    # A printer without A3: only A4, A5 and Letter, no custom sizes, and margins
    # it cannot print into.
    awk '
    /^\*(NonUIOrderDependency: 100 AnySetup \*CustomPageSize|CustomPageSize|ParamCustomPageSize)/ { skip = /"pop pop pop$/; next }
    skip { if ($0 == "*End") skip = 0; next }
    /^\*(PageSize|PageRegion|ImageableArea|PaperDimension) / {
        split($2, name, "/")
        if (name[1] != "A4" && name[1] != "A5" && name[1] != "Letter") next
    }
    /^\*ImageableArea A4\// { print "*ImageableArea A4/A4: \"12 12 583 830\""; next }
    /^\*ImageableArea A5\// { print "*ImageableArea A5/A5: \"12 12 409 583\""; next }
    /^\*ImageableArea Letter\// { print "*ImageableArea Letter/US Letter: \"12 12 600 780\""; next }
    /^\*HWMargins:/ { print "*HWMargins: 12 12 12 12"; next }
    /^\*(VariablePaperSize|MaxMediaWidth|MaxMediaHeight):/ { next }
    { print }
    ' "$ppd" > "$base/a4-only.ppd"

    add_queue -p capture -E -v capture:/ -m raw
    add_queue -p pdf-a -E -v cups-pdf:/ -P "$ppd"
    add_queue -p pdf-b -E -v cups-pdf:/ -P "$ppd"
    add_queue -p paper-all -E -v cups-pdf:/ -P "$ppd" -o PageSize=A4
    add_queue -p paper-a3 -E -v cups-pdf:/ -P "$ppd" -o PageSize=A3
    add_queue -p paper-a4 -E -v cups-pdf:/ -P "$base/a4-only.ppd" -o PageSize=A4
    add_queue -p two-sided -E -v capture:/ -m raw -o sides-default=two-sided-long-edge
    for queue in capture pdf-a pdf-b paper-all paper-a3 paper-a4 two-sided; do
        cupsenable "$queue"
        cupsaccept "$queue"
    done
    lpadmin -d capture
    lpoptions -p capture/grey -o print-color-mode=monochrome -o print-quality=3 >/dev/null
fi

export MORAVEL_CAPTURE_DIR="$base/capture"
export MORAVEL_PDF_DIR="$base/pdf"
export MORAVEL_TESTBED_STOP="$base/stop-scheduler"

status=0
"$@" || status=$?
if [ "$status" != 0 ] && [ -s "$base/log/error_log" ]; then
    echo "---- cupsd error_log ----" >&2
    cat "$base/log/error_log" >&2
fi
exit "$status"

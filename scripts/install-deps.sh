#!/bin/sh
# Installs the Debian packages that building, running and testing need.
# Only what is missing is installed, so a second run costs a dpkg query.
set -eu
packages="
  build-essential cmake pkg-config clang-tidy-14
  qt6-base-dev libqt6opengl6-dev qt6-tools-dev qt6-tools-dev-tools libqt6uitools6 qt6-qpa-plugins
  qt6-translations-l10n
  libgl-dev libxkbcommon-dev libxcb1-dev libxcb-xtest0-dev libgtest-dev
  libreoffice-writer-nogui libreofficekit-dev
  libcups2-dev cups cups-bsd cups-client printer-driver-cups-pdf
  libqpdf-dev libpoppler-qt6-dev poppler-utils ghostscript
  fonts-wine fonts-dejavu-core fonts-liberation2
  xvfb xauth x11-utils imagemagick xdotool
  orca at-spi2-core dbus openbox
  python3 hunspell hunspell-ru hunspell-en-us
  util-linux
  lintian appstream
"
missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing:$missing"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing

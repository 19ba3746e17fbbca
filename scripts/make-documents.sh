#!/bin/sh
# Regenerates editions/*/P1.doc from the document sources.
# The build embeds the committed .doc files, so this is only needed after
# the wording or layout in editions/*/document/build.py has changed.
# Needs python3 and LibreOffice (soffice).
#
# Usage: make-documents.sh [EDITION...]
# With no names it regenerates every edition that has a document source;
# naming editions leaves the others' .doc files untouched, so that people
# editing different editions do not rewrite each other's files.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)

if [ $# -eq 0 ]; then
  for source in "$root"/editions/*/document/build.py; do
    [ -f "$source" ] || continue
    edition=${source%/document/build.py}
    set -- "$@" "${edition##*/}"
  done
fi

# Every name is checked before anything is written: an edition name becomes
# part of a path, so only plain names of existing editions are taken.
for edition in "$@"; do
  case $edition in
    "" | -* | *[!A-Za-z0-9_-]*)
      echo "make-documents: not an edition name: '$edition'" >&2
      exit 2 ;;
  esac
  [ -f "$root/editions/$edition/document/build.py" ] || {
    echo "make-documents: no document source for edition '$edition'" >&2
    exit 2
  }
done

work=$(mktemp -d /tmp/moravel-documents.XXXXXX)
trap 'rm -rf "$work"' EXIT INT TERM

# A throwaway profile keeps the user's LibreOffice settings untouched and
# lets this run while another LibreOffice instance is open.
profile="file://$work/profile"

for edition in "$@"; do
  mkdir -p "$work/$edition"
  python3 "$root/editions/$edition/document/build.py" "$work/$edition/P1.fodt"
  soffice -env:UserInstallation="$profile" --headless \
    --convert-to doc:"MS Word 97" --outdir "$work/$edition" \
    "$work/$edition/P1.fodt" >/dev/null
  [ -s "$work/$edition/P1.doc" ] || {
    echo "make-documents: conversion of $edition failed" >&2
    exit 1
  }
  cp "$work/$edition/P1.doc" "$root/editions/$edition/P1.doc"
  echo "wrote editions/$edition/P1.doc"
done

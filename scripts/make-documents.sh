#!/bin/sh
# Regenerates editions/*/P1.doc from the document sources.
# The build embeds the committed .doc files, so this is only needed after
# the wording or layout in editions/*/document/build.py has changed.
# Needs python3 and LibreOffice (soffice).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d /tmp/moravel-documents.XXXXXX)
trap 'rm -rf "$work"' EXIT INT TERM

# A throwaway profile keeps the user's LibreOffice settings untouched and
# lets this run while another LibreOffice instance is open.
profile="file://$work/profile"

for edition in modals tenses; do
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

#!/bin/sh
# Test helper of the notify command: writes each argument after the first on a line of its own
# into the file the first argument names (written whole, then renamed into place).
out="$1"
shift
for argument in "$@"; do
    printf '%s\n' "$argument"
done > "$out.part"
mv "$out.part" "$out"

#!/bin/sh
# Checks that the module defines exactly these dynamic symbols, each a function.
set -eu
export LC_ALL=C
module="$1"
expected="Init Process Terminate ZMT_RegisterHostComponents"
actual="$(nm -D --defined-only "$module" | awk '{ print $2 " " $3 }' | sort -k2)"
names="$(printf '%s\n' "$actual" | awk '{ print $2 }' | tr '\n' ' ' | sed 's/ $//')"
if [ "$names" != "$expected" ]; then
    echo "exported: $names"
    echo "expected: $expected"
    exit 1
fi
if printf '%s\n' "$actual" | grep -qv '^T '; then
    echo "an export is not a function:"
    printf '%s\n' "$actual"
    exit 1
fi
echo "exports: $names"

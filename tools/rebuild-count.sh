#!/bin/sh
# How many of a build's objects a change to one header recompiles, from the compiler's
# depfiles (*.o.d) that the build leaves beside each object.
# Usage: tools/rebuild-count.sh HEADER [BUILD_DIR]   (default build/asan; HEADER relative to the
#        checkout, e.g. engine/core/Node.h)
# Prints "N of M objects"; with -v first, also the objects, one a line.
set -eu
verbose=0
if [ "${1:-}" = "-v" ]; then
    verbose=1
    shift
fi
[ $# -ge 1 ] || { echo "usage: $0 [-v] HEADER [BUILD_DIR]" >&2; exit 2; }
here=$(cd "$(dirname "$0")/.." && pwd)
header=$1
build=${2:-$here/build/asan}
[ -f "$here/$header" ] || { echo "$0: no file $here/$header" >&2; exit 2; }
[ -d "$build" ] || { echo "$0: no build folder $build" >&2; exit 2; }
list=$(mktemp)
trap 'rm -f "$list"' EXIT
find "$build" -name '*.o.d' >"$list"
total=$(wc -l <"$list")
[ "$total" -gt 0 ] || { echo "$0: no depfiles under $build: build it first" >&2; exit 2; }
# A depfile names the header by an absolute path or one relative to the object's folder; both
# end in /HEADER, followed by a space, a line continuation or the end of the line.
pattern="/$(printf '%s' "$header" | sed 's/[.[\*^$]/\\&/g')( |\\\\|\$)"
hits=$(xargs grep -lE "$pattern" <"$list" || true)
count=$(printf '%s' "$hits" | grep -c . || true)
if [ "$verbose" = 1 ] && [ -n "$hits" ]; then
    printf '%s\n' "$hits" | sed "s|^$build/||; s|\\.d\$||" | sort
fi
echo "$count of $total objects"

#!/usr/bin/env bash
# bench/run's list of programs against fake build trees: the full list passes, a missing program or one
# the list does not name fails and is named.
set -euo pipefail
run=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
expect() {
    local what=$1 status=$2 pattern=$3 output
    shift 3
    output=$("$run" --check-programs "$work" 2>&1) && actual=0 || actual=$?
    if [ "$actual" -ne "$status" ] || ! grep -qE -- "$pattern" <<<"$output"; then
        echo "FAIL: $what: exit $actual (expected $status), output:"
        echo "$output"
        failures=$((failures + 1))
    fi
}

mapfile -t programs < <("$run" --list)
if [ ${#programs[@]} -lt 2 ]; then
    echo "FAIL: bench/run --list names ${#programs[@]} programs"
    exit 1
fi
for program in "${programs[@]}"; do
    mkdir -p "$work/bench/$(dirname "$program")"
    printf '#!/bin/sh\n' > "$work/bench/$program"
    chmod +x "$work/bench/$program"
done
expect "every program built" 0 '^$'

missing=${programs[1]}
rm "$work/bench/$missing"
expect "one program missing" 1 "$missing was not built"
printf '#!/bin/sh\n' > "$work/bench/$missing"
chmod +x "$work/bench/$missing"

printf '#!/bin/sh\n' > "$work/bench/${programs[0]%/*}/unlisted_bench"
chmod +x "$work/bench/${programs[0]%/*}/unlisted_bench"
expect "a program outside the list" 1 "unlisted_bench is built but not in"

exit $((failures > 0))

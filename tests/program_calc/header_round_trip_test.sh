#!/bin/sh
# The header round trip: a small CMake build generates its UART header with
# tavolin-calc at build time and compiles it, and fails when the rate is out
# of tolerance, without leaving a header behind.
# Usage: header_round_trip_test.sh TAVOLIN-CALC PROJECT-FOLDER
calc=$1
project=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
    echo "FAIL: $*"
    status=1
}

# build NAME QUARTZ BAUD [OPTION...]: configures and builds into $work/NAME.
build() {
    name=$1 quartz=$2 baud=$3
    cmake -S "$project" -B "$work/$name" -G Ninja -DTAVOLIN_CALC="$calc" -DQUARTZ="$quartz" \
        -DBAUD="$baud" >"$work/$name.log" 2>&1 &&
        cmake --build "$work/$name" >>"$work/$name.log" 2>&1
}

# Each line: quartz, baud, what the program built prints.
while read -r quartz baud printed; do
    if build "ok-$quartz-$baud" "$quartz" "$baud"; then
        got=$("$work/ok-$quartz-$baud/uart_setting")
        [ "$got" = "$printed" ] || fail "$quartz MHz, $baud baud: the header gives \"$got\", not \"$printed\""
    else
        fail "$quartz MHz, $baud baud within the tolerance does not build:"
        cat "$work/ok-$quartz-$baud.log"
    fi
done <<'CASES'
11.0592 9600 11059200 9600 1 0 253 9600 0
11.0592 57600 11059200 57600 1 1 255 57600 0
12 4800 12000000 4800 1 1 243 4808 16
CASES

# 12 MHz misses 9600 by 6.99%: the generator exits 1 and the build stops.
if build missed 12 9600; then
    fail "12 MHz at 9600 baud builds"
fi
grep -q "#define TAVOLIN_UART_WITHIN_TOLERANCE 0" "$work/missed.log" ||
    fail "the failed build's log does not show the header"
[ ! -e "$work/missed/uart_setting.h" ] || fail "the failed build leaves a header"
exit $status

#!/bin/sh
# The driver under node writes a long output whole into a pipe that node has
# made non-blocking, and ends well. Node does that to a pipe once anything
# touches process.stderr (a warning does); with 2>&1 stdout shares the flag.
# A slow reader lets the pipe fill up.
# Usage: node_pipe_test.sh PATH-TO-tavolin-script.js NODE [NODE-OPTION...]
driver=$1
shift
node=$*
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# About 200 KB of state lines.
i=0
while [ $i -lt 50 ]; do
    echo state
    i=$((i + 1))
done >"$work/long.tvs"
echo 'process.stderr;' >"$work/touch.js"

$node "$driver" "$work/long.tvs" >"$work/whole" 2>&1
expected=$(wc -c <"$work/whole")
[ "$expected" -gt 200000 ] || { echo "FAIL: the script gives only $expected bytes"; status=1; }
got=$({ $node --require "$work/touch.js" "$driver" "$work/long.tvs" 2>&1; echo $? >"$work/code"; } |
    { sleep 1; wc -c; })
[ "$got" -eq "$expected" ] || { echo "FAIL: $got of $expected bytes through the pipe"; status=1; }
[ "$(cat "$work/code")" -eq 0 ] || { echo "FAIL: exit status $(cat "$work/code") through the pipe"; status=1; }
exit $status

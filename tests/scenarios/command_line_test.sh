#!/bin/sh
# The driver's command line: a script file, standard input, and exit status 2
# with the line on standard error for a script that cannot run.
# Usage: command_line_test.sh PATH-TO-tavolin-script
driver=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
    echo "FAIL: $*"
    status=1
}

printf 'page TabSheet1\npick ComboCommon 40\nstate\n' >"$work/pick.tvs"
out=$("$driver" "$work/pick.tvs") || fail "a good script file exits with $?"
case $out in
*'"EditBaudBaudrate":{"text":"31,250"'*) ;;
*) fail "the state line of a script file: $out" ;;
esac

out=$(printf 'state\nstate\n' | "$driver") || fail "a good script on standard input exits with $?"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 2 ] || fail "two state lines give: $out"

out=$(printf 'state\n' | "$driver" -) || fail "a script read from - exits with $?"
[ -n "$out" ] || fail "a script read from - prints nothing"

err=$(printf 'state\nbogus\n' | "$driver" 2>&1 >/dev/null)
code=$?
[ "$code" -eq 2 ] || fail "a malformed line exits with $code"
[ "$err" = '<stdin>:2: unknown command "bogus"' ] || fail "a malformed line reports: $err"

err=$("$driver" "$work/missing.tvs" 2>&1 >/dev/null)
code=$?
[ "$code" -eq 2 ] || fail "a missing script file exits with $code"
case $err in
*"cannot open"*) ;;
*) fail "a missing script file reports: $err" ;;
esac

"$driver" a b >/dev/null 2>&1
code=$?
[ "$code" -eq 2 ] || fail "two arguments exit with $code"

exit $status

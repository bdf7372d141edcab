#!/bin/sh
# Runs a test program of the ThreadSanitizer build. On kernels that randomise addresses more
# widely than ThreadSanitizer's memory layout allows, the program stops at once with
# "unexpected memory mapping"; it is then run again without address randomisation.
log=$(mktemp) || exit 1
"$@" 2>"$log"
rc=$?
if [ "$rc" -ne 0 ] && grep -q "unexpected memory mapping" "$log"; then
    rm -f "$log"
    exec setarch "$(uname -m)" -R "$@"
fi
cat "$log" >&2
rm -f "$log"
exit "$rc"

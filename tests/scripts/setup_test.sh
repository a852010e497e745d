#!/usr/bin/env bash
# scripts/setup stops early with a message that says what to do, and never
# prints "setup: ready" then: a user without root and without sudo, another
# package manager holding its lock, a Wine prefix that does not boot. Each
# case runs the real script on a PATH of its own, where stubs stand in for
# the package tools and Wine, with a private WINEPREFIX.
set -u
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
WORK="$(mktemp -d)"
HOLDER=""
trap '[ -n "$HOLDER" ] && kill "$HOLDER" 2>/dev/null; rm -rf "$WORK"' EXIT
FAILED=0

# A bin folder for case NAME: the system's commands that setup uses (sudo
# not among them) and stubs: id says root, dpkg-query says every package is
# missing unless INSTALLED=1, apt-get and wineboot record their calls.
make_case() {
    CASE="$WORK/$1"
    BIN="$CASE/bin"
    mkdir -p "$BIN"
    local c
    for c in bash env dirname grep awk sed stat ps sleep tail tr mkdir touch cat; do
        ln -s "$(command -v "$c")" "$BIN/$c"
    done
    stub id 'echo 0'
    stub dpkg-query '[ "${INSTALLED:-}" = 1 ] && printf "install ok installed"; exit 0'
    stub apt-get 'echo "apt-get $*" >>"$CALLS"'
    stub wineboot 'echo "wineboot $*" >>"$CALLS"; mkdir -p "$WINEPREFIX"; : >"$WINEPREFIX/system.reg"'
    stub wine 'printf "booted\r\n"'
    stub wineserver ':'
}

# Writes stub NAME with the shell BODY into the case's bin folder.
stub() {
    printf '#!/bin/bash\n%s\n' "$2" >"$BIN/$1"
    chmod +x "$BIN/$1"
}

# Runs setup with ARGS in the current case; sets RC and OUTPUT.
run_setup() {
    OUTPUT="$(env -i PATH="$BIN" HOME="$CASE" WINEPREFIX="$CASE/prefix" CALLS="$CASE/calls" \
        INSTALLED="${INSTALLED:-}" ORVALA_PACKAGE_LOCKS="$CASE/lock" ORVALA_LOCK_WAIT_SECONDS="${WAIT:-3}" \
        "$BIN/bash" "$ROOT/scripts/setup" "$@" 2>&1)"
    RC=$?
}

# Takes the case's lock file for SECONDS in the background (HOLDER).
hold_lock() {
    # One process that takes the lock and then becomes the sleep, so that
    # killing it frees the lock and leaves nothing behind.
    bash -c "exec 9>'$CASE/lock'; flock 9; touch '$CASE/locked'; exec sleep $1" >/dev/null 2>&1 &
    HOLDER=$!
    for _ in $(seq 1 100); do [ -e "$CASE/locked" ] && return; sleep 0.1; done
    echo "FAIL: the lock holder did not start"
    exit 1
}

check() {
    if ! eval "$2"; then
        echo "FAIL: $1: $3"
        echo "$OUTPUT" | sed 's/^/    /'
        FAILED=1
    fi
}
says() { grep -qF -- "$1" <<<"$OUTPUT"; }
called() { grep -qF -- "$1" "$CASE/calls" 2>/dev/null; }

# Not root, no sudo: the missing packages and the command to run as root.
make_case no_sudo
stub id 'echo 1000'
run_setup
check no_sudo '[ "$RC" != 0 ]' "exit code $RC"
check no_sudo 'says "has no sudo"' "no word about sudo"
check no_sudo 'says "apt-get install -y --no-install-recommends cmake make g++"' "no apt-get command to run"
check no_sudo '! says "setup: ready"' "claims to be ready"
check no_sudo '! called apt-get' "ran apt-get"

# Another package manager holds the lock for longer than the wait: setup
# names it and stops without touching apt.
make_case lock_held
hold_lock 60
WAIT=2 run_setup --no-wine
check lock_held '[ "$RC" != 0 ]' "exit code $RC"
check lock_held 'says "still busy after 2 s"' "no word about the busy package manager"
check lock_held '! called apt-get' "ran apt-get while the lock was held"
check lock_held '! says "setup: ready"' "claims to be ready"
kill "$HOLDER" 2>/dev/null
wait "$HOLDER" 2>/dev/null
HOLDER=""

# The lock goes after a while: setup waits for it, then installs.
make_case lock_released
hold_lock 2
WAIT=60 run_setup --no-wine
check lock_released '[ "$RC" = 0 ]' "exit code $RC"
check lock_released 'says "another package manager is running"' "did not say that it waits"
check lock_released 'called "apt-get -q -o DPkg::Lock::Timeout=60 install -y --no-install-recommends cmake"' \
    "did not install after the lock went: $(cat "$CASE/calls" 2>/dev/null)"

# wineboot fails: its errors are shown, no stamp, no "ready".
make_case wine_broken
stub wineboot 'echo "wine: could not load kernel32.dll, status c0000135" >&2; exit 1'
INSTALLED=1 run_setup
check wine_broken '[ "$RC" != 0 ]' "exit code $RC"
check wine_broken 'says "could not load kernel32.dll"' "Wine's error is not shown"
check wine_broken 'says "did not boot"' "no word about the prefix"
check wine_broken '! says "setup: ready"' "claims to be ready"
check wine_broken '[ ! -e "$CASE/prefix/.orvala-booted" ]' "the broken prefix is marked as booted"

# wineboot succeeds but Wine runs no program: a half-booted prefix.
make_case wine_half
stub wine 'exit 1'
INSTALLED=1 run_setup
check wine_half '[ "$RC" != 0 ]' "exit code $RC"
check wine_half '! says "setup: ready"' "claims to be ready"

# A prefix that boots is marked and reused by the next run.
make_case wine_good
INSTALLED=1 run_setup
check wine_good '[ "$RC" = 0 ] && says "setup: ready"' "exit code $RC"
check wine_good '[ -e "$CASE/prefix/.orvala-booted" ]' "the prefix is not marked as booted"
INSTALLED=1 run_setup
check wine_good '[ "$(grep -c wineboot "$CASE/calls")" = 1 ]' "the booted prefix was booted again"

[ "$FAILED" = 0 ] && echo "PASS"
exit "$FAILED"

#!/usr/bin/env bash
# Whole-program smoke test: starts the real program under Xvfb with a fresh data folder, waits
# for the main window, takes a screenshot, closes the program through its own close path
# (answering "はい" in the confirmation), then checks the exit status and the files it wrote.
#
# Usage: smoke_test.sh <program> [screenshot.png] [seconds to run] [program options...]
set -euo pipefail

if [[ -z "${SMOKE_INSIDE_XVFB:-}" ]]; then
  export SMOKE_INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

program=$(realpath "$1")
screenshot=${2:-}
run_seconds=${3:-0}
shift $(( $# < 3 ? $# : 3 ))

data=$(mktemp -d)
log="$data.log"
cleanup() { rm -rf "$data" "$log"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "--- program output:"; cat "$log" || true; exit 1; }

wait_for_window() { # name-regex, seconds -> prints the window id
  local name=$1 seconds=$2 id=""
  for ((i = 0; i < seconds * 10; i++)); do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | tail -n 1 || true)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

QT_QPA_PLATFORM=xcb "$program" --data-dir "$data" "$@" >"$log" 2>&1 &
pid=$!

main=$(wait_for_window '^Reelscribe-Rora' 60) || fail "the main window did not appear"
sleep 1.5 # let the splash close and the first paint finish
sleep "$run_seconds"
kill -0 "$pid" 2>/dev/null || fail "the program ended by itself"

if [[ -n "$screenshot" ]]; then
  mkdir -p "$(dirname "$screenshot")"
  import -window root -crop "$(xdotool getwindowgeometry "$main" | awk '/Geometry/{print $2}')+$(xdotool getwindowgeometry "$main" | awk -F'[ ,]+' '/Position/{print $3"+"$4}')" "$screenshot" \
    || import -window root "$screenshot"
fi

# Ask the program to close, as a desktop session would; it must ask first.
kill -TERM "$pid"
dialog=$(wait_for_window 'プログラム終了の確認' 20) || fail "no close confirmation appeared"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key --clearmodifiers Left   # from "いいえ" (focused) to "はい"
xdotool key --clearmodifiers Return

status=0
for ((i = 0; i < 300; i++)); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid"
  fail "the program did not end after the close was confirmed"
fi
wait "$pid" || status=$?
[[ $status -eq 0 ]] || fail "exit status $status"

setting="$data/AppSetting/FormMain.Setting"
[[ -f "$setting" ]] || fail "FormMain.Setting was not written"
grep -q '<FormSetting_MainForm>' "$setting" || fail "FormMain.Setting has the wrong root"
grep -q '<Form Name="FirstTime">False</Form>' "$setting" || fail "FormMain.Setting lacks FirstTime False"
for folder in GamesLog Layout/Image MachineConfig AppSetting temp ExternalAppConfig PlayMemo DataExport \
  FormSetting/FormSubCounter "DataAutoBackup/#このフォルダは識別用フォルダです。消さないで下さい。"; do
  [[ -d "$data/$folder" ]] || fail "folder $folder was not created"
done
echo "smoke test passed"

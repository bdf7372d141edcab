#!/usr/bin/env bash
# Whole-program smoke test: starts the real program under Xvfb with a fresh data folder, waits
# for the main window, takes a screenshot, then ends the program in one of two ways and checks
# the exit status and the files it wrote:
#   SMOKE_CLOSE=menu (default): opens the program settings, the virtual balance and the counter
#     value change windows through the menu (tool windows of their own), then chooses
#     ファイル → プログラムの終了 and answers "はい" in the confirmation: every window goes and the
#     program exits.
#   SMOKE_CLOSE=signal: sends SIGTERM, as a logout or shutdown does: the program must end by itself
#     within 10 s without asking. With SMOKE_CLI set (the command-line tool), the device's backup
#     folder is rebuilt into a data log file that must hold the games of the last backup, which
#     the program writes as it stops capture.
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
close_mode=${SMOKE_CLOSE:-menu}

data=$(mktemp -d)
log="$data.log"
cleanup() { rm -rf "$data" "$log"; }
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- program output:"; cat "$log" || true
  import -window root "${screenshot%.png}-failure.png" 2>/dev/null && echo "screen at failure: ${screenshot%.png}-failure.png"
  exit 1
}

wait_for_window() { # name-regex, seconds -> prints the window id
  local name=$1 seconds=$2 id=""
  for ((i = 0; i < seconds * 10; i++)); do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | tail -n 1 || true)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits up to the given tenths of a second for the program to end; 0 when it ended.
wait_for_exit() {
  for ((i = 0; i < $1; i++)); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# Opens a command through the main menu as a user would: a click on the menu title, Down to the
# item, Enter. x is the title's offset in the window; keys given in place of Enter walk into a
# submenu ("Right Return").
menu_command() { # x, downs, [keys...]
  local x=$1 downs=$2
  shift 2
  (($# > 0)) || set -- Return
  eval "$(xdotool getwindowgeometry --shell "$main")"
  xdotool mousemove $((X + x)) $((Y + 10)) click 1
  sleep 0.4
  for ((i = 0; i < downs; i++)); do xdotool key Down; done
  for key in "$@"; do xdotool key "$key"; sleep 0.3; done
  sleep 0.3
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

check_settings_written() {
  local setting="$data/AppSetting/FormMain.Setting"
  [[ -f "$setting" ]] || fail "FormMain.Setting was not written"
  grep -q '<FormSetting_MainForm>' "$setting" || fail "FormMain.Setting has the wrong root"
  grep -q '<Form Name="FirstTime">False</Form>' "$setting" || fail "FormMain.Setting lacks FirstTime False"
  for document in Environmental.Setting FormVirtualBalance.Setting; do
    [[ -f "$data/AppSetting/$document" ]] || fail "$document was not written"
  done
}

status=0
case "$close_mode" in
  menu)
    # Three tool windows of their own, each opened as a user opens it. Without a window manager
    # they open at the top left, over the menu bar: each is moved below the main window.
    eval "$(xdotool getwindowgeometry --shell "$main")"
    xdotool mousemove $((X + WIDTH - 30)) $((Y + 10)) # ten clicks on the menu bar reveal the extra menu
    for ((i = 0; i < 10; i++)); do xdotool click 1; sleep 0.05; done
    sleep 0.5
    menu_command 275 4 Right Return
    tool=$(wait_for_window 'カウント数値変更' 10) || fail "the counter value change window did not open"
    xdotool windowmove "$tool" 0 680
    menu_command 275 3
    tool=$(wait_for_window '環境設定' 10) || fail "the program settings window did not open"
    xdotool windowmove "$tool" 400 680
    menu_command 225 6
    tool=$(wait_for_window '仮想収支' 10) || fail "the virtual balance window did not open"
    xdotool windowmove "$tool" 800 680

    menu_command 30 3 # ファイル → プログラムの終了 (after the manager and the CSV export)
    dialog=$(wait_for_window 'プログラム終了の確認' 20) || fail "no close confirmation appeared"
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    xdotool key --clearmodifiers Left   # from "いいえ" (focused) to "はい"
    xdotool key --clearmodifiers Return
    if ! wait_for_exit 300; then
      kill -KILL "$pid"
      fail "the program did not end after the close was confirmed"
    fi
    ;;
  signal)
    kill -TERM "$pid"
    if ! wait_for_exit 100; then
      kill -KILL "$pid"
      fail "the program did not end within 10 s of SIGTERM"
    fi
    ;;
  *) fail "unknown SMOKE_CLOSE=$close_mode" ;;
esac
wait "$pid" || status=$?
[[ $status -eq 0 ]] || fail "exit status $status"
check_settings_written

for folder in GamesLog Layout/Image MachineConfig AppSetting temp ExternalAppConfig PlayMemo DataExport \
  FormSetting/FormSubCounter "DataAutoBackup/#このフォルダは識別用フォルダです。消さないで下さい。"; do
  [[ -d "$data/$folder" ]] || fail "folder $folder was not created"
done

if [[ -n "${SMOKE_CLI:-}" ]]; then
  backup="$data/DataAutoBackup/SIMULATOR"
  [[ -d "$backup" ]] || fail "no backup folder was written while capturing"
  announced=$(sed -n 's/.*累計スタート数：\(-\?[0-9]\+\).*/\1/p' "$backup/#AutoBackupData" | head -n 1)
  [[ -n "$announced" && "$announced" -gt 0 ]] || fail "the last backup holds no games (announced '${announced}')"
  "$SMOKE_CLI" rebuild "$backup" "$data/rebuilt.rlbkz" || fail "the backup folder did not rebuild"
  "$SMOKE_CLI" load "$data/rebuilt.rlbkz" --json "$data/rebuilt.json" || fail "the rebuilt file does not load complete"
  loaded=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["GamesCount"]["Total_AllStartGames"])' \
    "$data/rebuilt.json")
  [[ "$loaded" -eq "$announced" ]] || fail "the rebuilt file holds $loaded games, the last backup announced $announced"
  echo "last backup rebuilt: $loaded games"
fi
echo "smoke test passed ($close_mode)"

#!/usr/bin/env bash
# Checks a built Debian package as a user meets it, without installing it: unpacks it into a
# scratch root, checks its control fields and its files, and runs both programs from there with a
# scratch HOME:
#   - --version of each names ~/.local/share/reelscribe-rora (and $XDG_DATA_HOME when set);
#   - the command-line tool simulates a session from the packaged machine configuration and
#     replays it;
#   - the program starts under Xvfb, creates its folders under ~/.local/share/reelscribe-rora and
#     ends with status 0 on SIGTERM; nothing is written into the unpacked root.
#
# Usage: check_package.sh PACKAGE.deb [OUTPUT-FOLDER]
# The output folder (default: a scratch folder) receives the window's screenshot.
set -euo pipefail

if [[ -z "${PACKAGE_CHECK_INSIDE_XVFB:-}" ]]; then
  export PACKAGE_CHECK_INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

deb=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
app_id=org.reelscribe.rora

scratch=$(mktemp -d)
cleanup() { [[ -n "${pid:-}" ]] && kill -KILL "$pid" 2>/dev/null; rm -rf "$scratch"; }
trap cleanup EXIT
out=${2:-$scratch/out}
mkdir -p "$out"
out=$(realpath "$out")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

root=$scratch/root
dpkg-deb -x "$deb" "$root"
dpkg-deb -e "$deb" "$scratch/control"
field() { sed -n "s/^$1: //p" "$scratch/control/control"; }

# --- Control fields: the version agrees with the release notes; dependencies are declared.
version=$(field Version)
[[ $(field Package) == reelscribe-rora ]] || fail "package name is '$(field Package)'"
release=$(xmllint --xpath 'string(/component/releases/release[1]/@version)' \
  "$root/usr/share/metainfo/$app_id.metainfo.xml")
[[ $release == "$version" ]] || fail "newest AppStream release $release, package $version"
changelog=$(zcat "$root/usr/share/doc/reelscribe-rora/changelog.gz" | sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p')
[[ $changelog == "$version" ]] || fail "newest changelog entry $changelog, package $version"
for dependency in libqt6widgets6 libqt6httpserver6 libzip4 libsdl2 qt6-qpa-plugins; do
  [[ $(field Depends) == *"$dependency"* ]] || fail "Depends lacks $dependency: $(field Depends)"
done
[[ $(field Recommends) == *libftdi1-2* ]] || fail "Recommends lacks libftdi1-2"
pass "control fields of $version"

# --- Files where the system looks for them.
expected_files=(
  usr/bin/reelscribe-rora usr/bin/reelscribe-rora-cli
  usr/share/applications/$app_id.desktop usr/share/metainfo/$app_id.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/$app_id.svg
  usr/lib/udev/rules.d/60-reelscribe-rora.rules
  usr/share/man/man1/reelscribe-rora.1.gz usr/share/man/man1/reelscribe-rora-cli.1.gz
  usr/share/bash-completion/completions/reelscribe-rora-cli
  usr/share/doc/reelscribe-rora/copyright usr/share/doc/reelscribe-rora/changelog.gz
  usr/share/doc/reelscribe-rora/user-guide.md
  usr/share/reelscribe-rora/machineconfig/a-type-big-coin-judged-sin.rlbkmc
)
for file in "${expected_files[@]}"; do
  [[ -f "$root/$file" ]] || fail "missing /$file"
done
for size in 16 22 24 32 48 64 128 256; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [[ -f $png ]] || { fail "missing ${size}x${size} icon"; continue; }
  [[ $(identify -format '%wx%h' "$png") == "${size}x${size}" ]] || fail "the ${size}x${size} icon has another size"
done
grep -q 'TAG+="uaccess"' "$root/usr/lib/udev/rules.d/60-reelscribe-rora.rules" || fail "the udev rule has no uaccess tag"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$scratch/appstream.log" ||
  { cat "$scratch/appstream.log"; fail "appstreamcli validate"; }
for page in reelscribe-rora reelscribe-rora-cli; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man page $page: $warnings"
done
pass "files in place"

# --- Both programs from the scratch root, with a scratch HOME.
home=$scratch/home
mkdir -p "$home"
work=$scratch/work # the working folder: nothing may land here either
mkdir -p "$work"
cd "$work"
before=$(cd "$root" && find . -printf '%p %s %T@\n' | sort)
run() { env -u XDG_DATA_HOME HOME="$home" "$@"; }
data=$home/.local/share/reelscribe-rora

for program in reelscribe-rora reelscribe-rora-cli; do
  text=$(run "$root/usr/bin/$program" --version)
  [[ $text == *"$version"* ]] || fail "$program --version does not name $version: $text"
  [[ $text == *"Application folder: $data ("* ]] || fail "$program --version names another folder: $text"
  text=$(XDG_DATA_HOME=$scratch/xdg HOME="$home" "$root/usr/bin/$program" --version)
  [[ $text == *"Application folder: $scratch/xdg/reelscribe-rora ("* ]] ||
    fail "$program --version ignores XDG_DATA_HOME: $text"
done
[[ ! -e $home/.local ]] || fail "--version created folders"
pass "--version names the user's data folder"

config=$root/usr/share/reelscribe-rora/machineconfig/a-type-big-coin-judged-sin.rlbkmc
cli=$root/usr/bin/reelscribe-rora-cli
games=300
if run "$cli" simulate --config "$config" --games $games --out "$scratch/session.pins" >/dev/null &&
  run "$cli" replay --config "$config" --samples "$scratch/session.pins" --json "$scratch/replay.json"; then
  replayed=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["GamesCount"]["Total_AllStartGames"])' \
    "$scratch/replay.json")
  [[ $replayed -eq $games ]] || fail "the replay counted $replayed games of $games"
  pass "the command-line tool replayed $replayed simulated games"
else
  fail "the command-line tool could not simulate and replay a session"
fi

log=$scratch/program.log
env -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=xcb "$root/usr/bin/reelscribe-rora" >"$log" 2>&1 &
pid=$!
window=""
for ((i = 0; i < 600; i++)); do
  window=$(xdotool search --onlyvisible --name '^Reelscribe-Rora' 2>/dev/null | tail -n 1 || true)
  [[ -n $window ]] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [[ -z $window ]]; then
  fail "the program's main window did not appear"
  cat "$log"
else
  failures_before=$failures
  sleep 2 # the splash closes and the first paint ends
  import -window root "$out/installed-program.png" || true
  kill -TERM "$pid"
  for ((i = 0; i < 100; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  status=0
  if kill -0 "$pid" 2>/dev/null; then
    fail "the program did not end within 10 s of SIGTERM"
  else
    wait "$pid" || status=$?
    [[ $status -eq 0 ]] || { fail "the program ended with status $status"; cat "$log"; }
  fi
  pid=""
  for folder in GamesLog Layout/Image MachineConfig AppSetting temp ExternalAppConfig PlayMemo DataExport \
    FormSetting/FormSubCounter "DataAutoBackup/#このフォルダは識別用フォルダです。消さないで下さい。"; do
    [[ -d "$data/$folder" ]] || fail "$data/$folder was not created"
  done
  [[ -f "$data/AppSetting/FormMain.Setting" ]] || fail "the main window's settings were not written to $data"
  ((failures > failures_before)) ||
    pass "the program ran from the package and kept its files in $data (screenshot $out/installed-program.png)"
fi

after=$(cd "$root" && find . -printf '%p %s %T@\n' | sort)
[[ $before == "$after" ]] || fail "files under the unpacked root changed: $(diff <(echo "$before") <(echo "$after") | head -5)"
[[ -z $(ls -A "$work") ]] || fail "files were written into the working folder: $(ls -A "$work")"

if ((failures)); then
  echo "package check: $failures failed"
  exit 1
fi
echo "package check passed: $deb"

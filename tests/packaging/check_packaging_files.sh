#!/usr/bin/env bash
# Checks the desktop integration files without building a package: the desktop entry and the
# AppStream metadata validate, the release notes, the changelog and the build agree on the version,
# the manual pages format without warnings, the completion, the manual page and the tool itself
# know the same commands, the completion completes what it should, and --version of both programs
# names the application folder in use.
#
# Usage: check_packaging_files.sh SOURCE-DIR MAN-DIR PROGRAM CLI VERSION RELEASE-DATE
set -uo pipefail

source_dir=$1 man_dir=$2 program=$3 cli=$4 version=$5 release_date=$6
packaging=$source_dir/packaging
app_id=org.reelscribe.rora
metainfo=$packaging/desktop/$app_id.metainfo.xml
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
words() { sed '/^$/d' | sort -u | paste -sd ' '; } # lines to one sorted line of words

# --- Validators: any finding fails, down to AppStream's pedantic hints.
desktop-file-validate "$packaging/desktop/$app_id.desktop" || fail "desktop-file-validate"
findings=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1 | grep -E '^[EWIP]:')
[[ -z $findings ]] || fail "appstreamcli validate: $findings"

# --- One version and date everywhere.
release=$(xmllint --xpath 'string(/component/releases/release[1]/@version)' "$metainfo")
release_day=$(xmllint --xpath 'string(/component/releases/release[1]/@date)' "$metainfo")
[[ $release == "$version" && $release_day == "$release_date" ]] ||
  fail "newest AppStream release is $release of $release_day, the build says $version of $release_date"
changelog_head=$(head -n 1 "$packaging/debian/changelog")
[[ $changelog_head == "reelscribe-rora ($version) "* ]] || fail "newest changelog entry: $changelog_head"
changelog_day=$(sed -n '0,/^ -- /s/^ -- .*>  //p' "$packaging/debian/changelog")
[[ $(date -u -d "$changelog_day" +%F) == "$release_date" ]] || fail "the changelog entry is dated $changelog_day"

# --- Manual pages.
for page in "$man_dir"/*.1; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "$(basename "$page"): $warnings"
done

# --- The tool, its completion and its manual page know the same commands.
tool_commands=$("$cli" --help | sed -n '/^Commands:/,$s/^  \([a-z-]\+\) .*/\1/p' | words)
# shellcheck source=/dev/null
source "$packaging/bash-completion/reelscribe-rora-cli"
completed() { # words of a command line; a trailing space means a new empty word
  local line=$1
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _reelscribe_rora_cli 2>/dev/null
  printf '%s\n' "${COMPREPLY[@]}" | words
}
completion_commands=$(completed "reelscribe-rora-cli " | tr ' ' '\n' | grep -v '^--' | words)
[[ $completion_commands == "$tool_commands" ]] ||
  fail "the completion knows '$completion_commands', the tool '$tool_commands'"
man_commands=$(sed -n '/^\.SH COMMANDS/,/^\.SH /{/^\.TP/{n;s/^\.BI\{0,1\} "\{0,1\}\([a-z\\-]*\).*/\1/p}}' \
  "$man_dir/reelscribe-rora-cli.1" | sed 's/\\-/-/g' | words)
[[ $man_commands == "$tool_commands" ]] || fail "the manual page knows '$man_commands', the tool '$tool_commands'"

# --- What the completion offers: command line | expected words (sorted).
files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
mkdir "$files/sub"
touch "$files/a.rlbkmc" "$files/b.pins" "$files/c.rlbkz"
cd "$files"
while IFS='|' read -r line expected; do
  [[ -z $line ]] && continue
  got=$(completed "$line")
  [[ $got == "$expected" ]] || fail "completion of '$line': '$got', expected '$expected'"
done <<'CASES'
reelscribe-rora-cli sim|simulate
reelscribe-rora-cli --v|--version
reelscribe-rora-cli config |convert rewrite show
reelscribe-rora-cli config show |a.rlbkmc b.pins c.rlbkz sub
reelscribe-rora-cli config convert old.mcnf new.rlbkmc --sig|--signal1 --signal2 --signal3
reelscribe-rora-cli config convert old.mcnf new.rlbkmc --signal2 P|PIN3 PIN4 PIN5 PIN7 PIN8
reelscribe-rora-cli config show --|
reelscribe-rora-cli layout rewrite in out --|--layout-dir
reelscribe-rora-cli layout rewrite in out --layout-dir |sub
reelscribe-rora-cli replay --s|--samples --save --speech-log --speech-settings --start-time
reelscribe-rora-cli replay --config |a.rlbkmc sub
reelscribe-rora-cli replay --samples |b.pins sub
reelscribe-rora-cli replay --save |c.rlbkz sub
reelscribe-rora-cli simulate --games |
reelscribe-rora-cli simulate --seed 3 --|--config --games --out --seed
reelscribe-rora-cli export-csv c.rlbkz --games |a.rlbkmc b.pins c.rlbkz sub
reelscribe-rora-cli export-csv c.rlbkz --show-not-reached |no yes
reelscribe-rora-cli speak hello --p|--port
reelscribe-rora-cli library |export-csv import list summary
reelscribe-rora-cli library summary --by |day hall machine month
reelscribe-rora-cli library export-csv out.csv --e|--encoding
CASES
cd - >/dev/null

# --- --version names the application folder and why.
check_version() { # description, expected line, command...
  local description=$1 expected=$2
  shift 2
  local text
  text=$("$@") || { fail "$description: exit status $?"; return; }
  [[ $text == *"$version"* && $text == *"$expected"* ]] || fail "$description: '$text', expected '$expected'"
}
program_dir=$(cd "$(dirname "$program")" && pwd)
check_version "the program in the build tree" \
  "Application folder: $program_dir (the program's folder in the build tree)" "$program" --version
check_version "the program with --data-dir" \
  "Application folder: $files/data (given with --data-dir)" "$program" --data-dir "$files/data" --version
check_version "the tool in the build tree" \
  "Application folder: $program_dir (the program's folder in the build tree)" "$cli" --version
[[ ! -e $files/data ]] || fail "--version created the data folder"

if ((failures)); then
  echo "packaging files: $failures failed"
  exit 1
fi
echo "packaging files: all checks passed"

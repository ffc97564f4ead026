#!/usr/bin/env bash
# Takes a screenshot of every wizard page and message box in the given
# interface languages, driving the built installer with xdotool on a private
# Xvfb display. Usage: scripts/screenshots.sh BUILD_DIR OUT_DIR [LANG...]
# (default languages: en de ru zh). Writes OUT_DIR/LANG-NN-page.png.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
shift 2
langs=("$@")
[ ${#langs[@]} -gt 0 ] || langs=(en de ru zh)

xvfb_pid=
work=$(mktemp -d "${TMPDIR:-/tmp}/setup-shots-XXXXXX")
cleanup() {
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
. "$top/scripts/xvfb.sh"
start_xvfb 181 220 800x600x24

# The desktop's opener would put windows of its own on the display at
# Finish, which the next run would take for its message boxes.
mkdir -p "$work/opener"
printf '#!/bin/sh\nexit 0\n' > "$work/opener/xdg-open"
chmod +x "$work/opener/xdg-open"
export PATH="$work/opener:$PATH"
mkdir -p "$work/bin"
cp "$build/app/setup" "$work/bin/setup"
"$top/scripts/pack-demo-kit.sh" "$build/tools/kittool/kittool" "$work/bin/tavikv8.efd" >/dev/null

# The wizard window: the one 500 pixels wide among the visible ones.
wizard() {
  for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    if [ "$WIDTH" = 500 ] && [ "$HEIGHT" = 360 ]; then echo "$id"; return 0; fi
  done
  return 1
}
# A visible window other than the wizard (a message box or the chooser).
other_window() {
  local w=$1
  for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    [ "$id" = "$w" ] || { echo "$id"; return 0; }
  done
  return 1
}
no_other_window() { ! other_window "$1" >/dev/null; }
wait_for() { for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done; return 1; }
click() {  # window, x, y inside it
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + $2)) $((Y + $3)) click 1
}
shot() {  # window, name
  sleep 0.4
  import -window "$1" "$out/$2.png"
  echo "$out/$2.png"
}

for lang in "${langs[@]}"; do
  home="$work/$lang-home"; tmp="$work/$lang-tmp"
  mkdir -p "$home" "$tmp"
  target="$home/templates"
  # An older target is moved aside before it is replaced: a stand-in "mv"
  # first on the search path holds the copy on the progress page until the
  # gate file appears.
  mkdir -p "$target/Bookkeeping/2.1" "$work/gate-bin"
  echo older > "$target/Bookkeeping/2.1/bookkeeping.tpl"
  touch -d 2001-01-01 "$target/Bookkeeping/2.1/bookkeeping.tpl"
  rm -f "$work/gate"
  printf '#!/bin/sh\nwhile [ ! -e %s ]; do sleep 0.05; done\nexec /bin/mv "$@"\n' \
    "'$work/gate'" > "$work/gate-bin/mv"
  chmod +x "$work/gate-bin/mv"
  PATH="$work/gate-bin:$PATH" HOME=$home TMPDIR=$tmp "$work/bin/setup" "-L$lang" &
  pid=$!
  w=$(wait_for wizard)
  shot "$w" "$lang-01-welcome"
  click "$w" 350 335                       # Next
  sleep 0.3
  shot "$w" "$lang-02-directory"
  xdotool key Escape
  b=$(wait_for other_window "$w")
  shot "$b" "$lang-03-cancel-question"
  xdotool key Escape                       # closed: the wizard stays
  sleep 0.3
  click "$w" 310 290                       # the entry
  xdotool key ctrl+a BackSpace
  click "$w" 350 335                       # Next with an empty directory
  b=$(wait_for other_window "$w")
  shot "$b" "$lang-04-empty-directory"
  xdotool key Escape
  sleep 0.3
  click "$w" 310 290
  xdotool type --delay 5 "$target"
  click "$w" 350 335                       # Next: the copy starts
  shot "$w" "$lang-05-progress"
  touch "$work/gate"
  wait_for test -s "$home/.Tavik/tavikestart/tavikestart.cfg"
  shot "$w" "$lang-06-success"
  click "$w" 350 335                       # Finish
  wait "$pid"

  # A failed run: the template directory lies below a regular file.
  echo x > "$home/file"
  HOME=$home TMPDIR=$tmp "$work/bin/setup" "-L$lang" &
  pid=$!
  w=$(wait_for wizard)
  click "$w" 350 335
  sleep 0.3
  click "$w" 310 290
  xdotool key ctrl+a BackSpace
  xdotool type --delay 5 "$home/file/templates"
  click "$w" 350 335
  b=$(wait_for other_window "$w")
  shot "$b" "$lang-07-error-box"
  xdotool key Escape
  sleep 0.3
  shot "$w" "$lang-08-error-page"
  click "$w" 350 335                       # Finish
  wait "$pid"

  # A stopped run: the worker's test gates hold it at the older template's
  # backup until the stop is asked, then its undo at the move back.
  rm -rf "$target" "$home/file"
  mkdir -p "$target/Bookkeeping/2.1"
  echo older > "$target/Bookkeeping/2.1/bookkeeping.tpl"
  touch -d 2001-01-01 "$target/Bookkeeping/2.1/bookkeeping.tpl"
  gate="$work/backup-gate"; hold="$work/undo-hold"
  rm -f "$gate.waiting" "$gate.open" "$hold.waiting"
  touch "$hold"
  V8STP_TEST_BACKUP_GATE=$gate V8STP_TEST_UNDO_GATE=$hold HOME=$home TMPDIR=$tmp \
    "$work/bin/setup" "-L$lang" &
  pid=$!
  w=$(wait_for wizard)
  click "$w" 350 335                       # Next
  sleep 0.3
  click "$w" 310 290
  xdotool key ctrl+a BackSpace
  xdotool type --delay 5 "$target"
  click "$w" 350 335                       # Next: the copy, held at the backup
  wait_for test -e "$gate.waiting"
  click "$w" 450 335                       # Cancel
  b=$(wait_for other_window "$w")
  shot "$b" "$lang-09-stop-question"
  eval "$(xdotool getwindowgeometry --shell "$b")"
  click "$b" $((WIDTH - 52)) $((HEIGHT - 28))  # Yes, the last button: stop and undo
  # Let go only once the answer is in: a run let go sooner may pass its
  # commit point before the stop is asked.
  wait_for no_other_window "$w"
  touch "$gate.open"
  wait_for test -e "$hold.waiting"
  shot "$w" "$lang-10-rollback"
  rm -f "$hold"
  wait_for test ! -e "$target/.v8stp0"
  shot "$w" "$lang-11-cancelled"
  click "$w" 350 335                       # Finish
  wait "$pid"
done

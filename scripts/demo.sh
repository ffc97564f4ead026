#!/usr/bin/env bash
# Packs the demo kit beside a copy of the built installer and starts the
# wizard with HOME and TMPDIR in a throw-away directory. With a display the
# wizard runs as usual; without one it runs silently under Xvfb and a
# screenshot of its last page is kept. With --console the console front end
# runs in the terminal, display or not (it asks for the directory when its
# input is a terminal).
# Usage: scripts/demo.sh BUILD_DIR [installer options, e.g. -Lde or --console]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build=$(cd "$1" && pwd)
shift

work=$(mktemp -d "${TMPDIR:-/tmp}/setup-demo-XXXXXX")
mkdir -p "$work/home" "$work/tmp" "$work/bin"
cp "$build/app/setup" "$work/bin/setup"
"$top/scripts/pack-demo-kit.sh" "$build/tools/kittool/kittool" "$work/bin/tavikv8.efd" >/dev/null
echo "Demo kit:  $work/bin/tavikv8.efd"
run() { HOME="$work/home" TMPDIR="$work/tmp" "$work/bin/setup" "$@"; }

status=0
console=
for a in "$@"; do [ "$a" != --console ] || console=yes; done
if [ -n "$console" ] && [ ! -t 0 ]; then
  # Nobody can answer its questions: say so, and install without them.
  echo "No terminal on standard input: running the console front end silently (-S)."
  run -S "$@" || status=$?
  echo "Exit status: $status"
elif [ -n "$console" ]; then
  run "$@" || status=$?
  echo "Exit status: $status"
elif [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  run "$@"
else
  . "$top/scripts/xvfb.sh"
  xvfb_pid=
  trap '[ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true' EXIT
  start_xvfb 140 180 800x600x24
  echo "No display: running the wizard silently (-S) under Xvfb $DISPLAY."
  run -S "$@" &
  pid=$!
  # The last page stays up while the install thread finishes its pause.
  shot="$work/screenshot.png"
  while kill -0 "$pid" 2>/dev/null; do
    import -window root "$work/shot-next.png" 2>/dev/null && mv "$work/shot-next.png" "$shot"
    sleep 0.2
  done
  wait "$pid"
  echo "Screenshot: $shot"
fi
if [ -n "$console" ]; then
  echo "Files under the throw-away home (the template directory is the one shown above):"
else
  echo "Installed:  $work/home/.tavikv8/Tavik/tavikv8/tmplts/ (the default template directory)"
fi
find "$work/home" -type f | sed "s|^$work/home/|  ~/|" | sort
echo "Throw-away directory: $work"
exit "$status"

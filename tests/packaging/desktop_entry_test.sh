#!/usr/bin/env bash
# Opening a kit from the desktop, on an installed tree: the installer's files
# installed under a throw-away prefix, the desktop entry, the AppStream file
# and the MIME type checked with the desktop's own tools, then the wizard
# started through the desktop entry on a kit that lies outside the current
# directory, driven from the keyboard to the end of an installation.
# Usage: desktop_entry_test.sh BUILD_DIR KITTOOL   (needs DISPLAY)
set -euo pipefail
build=$1
kittool=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/desktop-entry-XXXXXX")
setup_pid=
cleanup() {
  # Whatever the entry started from this tree, however it was started.
  pkill -f "^$work/usr/" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "desktop_entry_test.sh: $*" >&2
  exit 1
}
[ -n "${DISPLAY:-}" ] || fail "no display"

cmake --install "$build" --component setup --prefix "$work/usr" >/dev/null
share=$work/usr/share
entry=$share/applications/tavik-setup.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate refused $entry"
appstreamcli validate --pedantic --no-net "$share/metainfo/org.example.tavik_setup.metainfo.xml" \
  >"$work/appstream" 2>&1 || fail "appstreamcli: $(cat "$work/appstream")"
[ -f "$share/icons/hicolor/256x256/apps/tavik-setup.png" ] || fail "no icon"
update-mime-database "$share/mime" 2>/dev/null # it notes that $share is not searched (yet)
update-desktop-database "$share/applications"
[ -n "$(grep -s ':application/x-tavik-kit:tavikv8.efd$' "$share/mime/globs2")" ] || fail "no kit type in globs2"

# A kit as a browser leaves it: in Downloads, with its checksum file.
src=$work/src
mkdir -p "$src/forms" "$work/Downloads" "$work/home" "$work/tmp" "$work/bin" "$work/cwd"
printf 'key=value\n' >"$src/forms/a.cfg"
printf '<html>Templates</html>\n' >"$src/index.html"
"$kittool" pack "$src" -o "$work/Downloads/tavikv8.efd" --describe en Templates Vendor index.html \
  >/dev/null
kit=$work/Downloads/tavikv8.efd
# Another file beside it is no kit.
cp "$kit" "$work/Downloads/tavikv8.efd.bak"

export XDG_DATA_DIRS=$share:/usr/share XDG_DATA_HOME=$work/home/.local/share
export XDG_CONFIG_HOME=$work/home/.config
for desktop in "" GNOME; do
  type=$(XDG_CURRENT_DESKTOP=$desktop xdg-mime query filetype "$kit")
  [ "$type" = application/x-tavik-kit ] || fail "xdg-mime (${desktop:-generic}): '$type'"
  other=$(XDG_CURRENT_DESKTOP=$desktop xdg-mime query filetype "$kit.bak")
  [ "$other" != application/x-tavik-kit ] || fail "tavikv8.efd.bak taken for a kit"
done
handler=$(xdg-mime query default application/x-tavik-kit)
[ "$handler" = tavik-setup.desktop ] || fail "the default for kits is '$handler'"

# The wizard through the entry, in a current directory without a kit; an
# opener that only notes what it was asked to open.
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
cd "$work/cwd"
PATH=$work/usr/bin:$work/bin:$PATH HOME=$work/home TMPDIR=$work/tmp \
  gio launch "$entry" "$kit" 2>"$work/launch.err" || fail "gio launch: $(cat "$work/launch.err")"
for _ in $(seq 300); do
  setup_pid=$(pgrep -f -- "^$work/usr/.* --kit $kit\$" || true)
  [ -z "$setup_pid" ] || break
  sleep 0.1
done
[ -n "$setup_pid" ] || fail "the entry started no installer"
window=
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --pid "$setup_pid" 2>/dev/null | head -n 1 || true)
  [ -z "$window" ] || break
  sleep 0.1
done
[ -n "$window" ] || fail "no window of the installer"
geometry=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$geometry" = 500x360 ] || fail "the first window is not the wizard but $geometry (a message?)"

# Enter: Next to the directory page; Enter in its entry: Next, the copy.
xdotool key --window "$window" Return
sleep 0.5
xdotool key --window "$window" Return
target=$work/home/.tavikv8/Tavik/tavikv8/tmplts
for _ in $(seq 600); do
  grep -rqs ConfigurationTemplatesLocation "$work/home/.Tavik" && break
  sleep 0.1
done
grep -rqs ConfigurationTemplatesLocation "$work/home/.Tavik" ||
  fail "the launcher's file was not written"
diff -r "$src" "$target" || fail "the installed templates differ from the kit's tree"
sleep 0.5
xdotool key --window "$window" Return # Finish, the description ticked
for _ in $(seq 300); do
  kill -0 "$setup_pid" 2>/dev/null || break
  sleep 0.1
done
! kill -0 "$setup_pid" 2>/dev/null || fail "the wizard did not end at Finish"
[ "$(cat "$work/opened" 2>/dev/null)" = "$target/index.html" ] ||
  fail "Finish opened '$(cat "$work/opened" 2>/dev/null)'"
[ -z "$(ls -A "$work/tmp")" ] || fail "temporary files left: $(ls -A "$work/tmp")"
[ -z "$(ls -A "$work/cwd")" ] || fail "the current directory changed: $(ls -A "$work/cwd")"
echo "desktop_entry_test.sh: kit type, entry, metadata and a launch through the entry all good"

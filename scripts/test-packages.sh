#!/usr/bin/env bash
# Builds the Debian packages from a configured build directory, checks them
# as a Debian reviewer would (lintian --pedantic, hardening-check, mandoc),
# installs them with apt-get, runs the installed kittool (version, pack, verify) and the
# installed installer once in silent mode on a small kit (HOME and TMPDIR in a
# throw-away directory, under Xvfb when there is no display), then purges the
# packages and checks that none of their files is left. Needs root (or sudo).
# Packages of these names that were installed before are purged first, so
# the run always tests the packages it built.
# Usage: scripts/test-packages.sh BUILD_DIR
#   PACKAGE_TEST_DISPLAYS  display numbers to try for Xvfb when DISPLAY is
#                          unset (default "131 139")
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
packages=(tavik-setup tavik-kittool)
sudo=()
[ "$(id -u)" = 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive

fail() {
  echo "test-packages.sh: $*" >&2
  exit 1
}
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
purge() {
  local present=()
  for p in "${packages[@]}"; do installed "$p" && present+=("$p"); done
  ((${#present[@]} == 0)) || "${sudo[@]}" apt-get purge -y -q "${present[@]}" >/dev/null
}

work=$(mktemp -d "${TMPDIR:-/tmp}/test-packages-XXXXXX")
. "$top/scripts/xvfb.sh"
xvfb_pid=
cleanup() {
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  purge || true
  rm -rf "$work"
}
trap cleanup EXIT
# lintian, hardening-check and mandoc, when missing.
"$top/scripts/install-deps.sh" >/dev/null

cmake --build "$build" -j "$(nproc)" --target setup kittool manpages ansible_collection >/dev/null
(cd "$build" && cpack -G DEB -B "$work/debs" >/dev/null)
debs=("$work"/debs/*.deb)
((${#debs[@]} == ${#packages[@]})) || fail "expected ${#packages[@]} packages, got: ${debs[*]}"
# No error, warning or pedantic tag (overrides carry a comment saying why).
status=0
lintian --pedantic --fail-on error,warning,pedantic "${debs[@]}" >"$work/lintian" 2>&1 || status=$?
tags=$(grep -v '^running with root privileges' "$work/lintian" || true)
[ "$status" = 0 ] && [ -z "$tags" ] || fail "lintian (exit $status): $tags"

purge
"${sudo[@]}" apt-get install -y -q "${debs[@]}" >/dev/null
for p in "${packages[@]}"; do installed "$p" || fail "$p is not installed"; done
# Every file (not directory) the packages put on the system.
dpkg -L "${packages[@]}" | while read -r path; do [ -d "$path" ] || echo "$path"; done \
  >"$work/files"
[ -s "$work/files" ] || fail "dpkg -L lists no files"

[ "$(command -v kittool)" = /usr/bin/kittool ] || fail "kittool is not /usr/bin/kittool"
[ "$(command -v tavik-setup)" = /usr/bin/tavik-setup ] || fail "tavik-setup is not in /usr/bin"
# The Ansible collection, installed offline from the packaged tarball as
# administrators do, and its module's documentation read back.
collection=$(grep -x '/usr/share/tavik-setup/ansible/tavik-templates-[0-9.]*\.tar\.gz' "$work/files") ||
  fail "the package ships no Ansible collection"
ansible-galaxy collection install --offline -p "$work/collections" "$collection" \
  >"$work/galaxy.log" 2>&1 || fail "ansible-galaxy could not install $collection: $(cat "$work/galaxy.log")"
ANSIBLE_COLLECTIONS_PATH=$work/collections ansible-doc tavik.templates.install |
  grep -q 'check_mode' || fail "ansible-doc shows no tavik.templates.install from $collection"
version=$(kittool --version)
[[ $version == "kittool "[0-9]* ]] || fail "kittool --version printed '$version'"
echo "installed: $version"
# The pages as packaged (a dpkg path-exclude may keep them off the disk).
mkdir -p "$work/contents"
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$work/contents"; done
for page in kittool tavik-setup; do
  file=$work/contents/usr/share/man/man1/$page.1.gz
  [ -f "$file" ] || fail "no manual page $page in the packages"
  warnings=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man $page warns: $warnings"
  warnings=$(zcat "$file" | mandoc -Tlint -W warning 2>&1) || fail "mandoc $page: $warnings"
  [ -z "$warnings" ] || fail "mandoc $page: $warnings"
done

# The installed programs are built hardened. Debian 12's C start files carry
# no IBT/SHSTK property, so the linker marks no program of this system as
# protected whatever its own code holds: that check is left to the
# instructions instead (endbr64 at the indirect-branch targets).
programs=(/usr/bin/kittool /usr/lib/tavik-setup/setup)
hardening-check --nocfprotection "${programs[@]}" >"$work/hardening" ||
  fail "hardening-check: $(cat "$work/hardening")"
for program in "${programs[@]}"; do
  objdump -d "$program" | grep endbr64 >/dev/null || fail "$program: built without -fcf-protection"
done

# A small tree: nested directories, an empty file, a name with a space.
src=$work/src
mkdir -p "$src/conf/deep" "$work/kit" "$work/home" "$work/tmp"
printf 'key=value\n' >"$src/conf/a.cfg"
printf '' >"$src/conf/deep/empty"
head -c 100000 /dev/urandom >"$src/conf/deep/data.bin"
printf '<html><body>Templates</body></html>\n' >"$src/index file.html"
find "$src" -type f -exec touch -d '2020-01-02 03:04:05 UTC' {} +
kittool pack "$src" -o "$work/kit/tavikv8.efd" --describe en Templates Vendor 'index file.html'
kittool verify "$work/kit/tavikv8.efd" | grep -q ': ok, 4 entries, .* checksum matches$' ||
  fail "kittool verify did not accept the kit it packed"
(cd "$work/kit" && sha256sum --quiet -c tavikv8.efd.sha256) || fail "sha256sum -c refused"
cp "$work/kit/tavikv8.efd" "$work/flipped.efd"
cp "$work/kit/tavikv8.efd.sha256" "$work/flipped.efd.sha256"
python3 -c 'import sys
with open(sys.argv[1], "r+b") as f:
    f.seek(f.seek(0, 2) // 2); b = f.read(1); f.seek(-1, 1); f.write(bytes([b[0] ^ 0xFF]))' \
  "$work/flipped.efd"
if kittool verify "$work/flipped.efd" 2>"$work/verify.err"; then
  fail "kittool verify accepted a kit with a changed byte"
fi
grep -q 'download it again' "$work/verify.err" || fail "verify said: $(cat "$work/verify.err")"

# The installed installer, silently, on the kit in the current directory.
# shellcheck disable=SC2086 # two numbers
[ -n "${DISPLAY:-}" ] || start_xvfb ${PACKAGE_TEST_DISPLAYS:-131 139} 1024x768x24
(cd "$work/kit" && HOME="$work/home" TMPDIR="$work/tmp" timeout 120 tavik-setup -S) ||
  fail "tavik-setup -S failed or hung"
target=$work/home/.tavikv8/Tavik/tavikv8/tmplts
diff -r "$src" "$target" || fail "the installed templates differ from the tree"
[ "$(stat -c %Y "$target/conf/a.cfg")" = "$(stat -c %Y "$src/conf/a.cfg")" ] ||
  fail "the installed file lost its time"
grep -rqs ConfigurationTemplatesLocation "$work/home/.Tavik" "$work/home/.tavikv8/.Tavik" ||
  fail "the launcher's configuration was not written"
[ -z "$(ls -A "$work/tmp")" ] || fail "temporary files left: $(ls -A "$work/tmp")"

# Opening a kit from the desktop: the package's entry, type, icon and
# AppStream file are in place, and the system's MIME database (rebuilt by
# the dpkg trigger) knows the kit.
for file in /usr/share/applications/tavik-setup.desktop /usr/share/mime/packages/tavik-setup.xml \
  /usr/share/icons/hicolor/256x256/apps/tavik-setup.png \
  /usr/share/metainfo/org.example.tavik_setup.metainfo.xml; do
  grep -qx "$file" "$work/files" || fail "the package does not ship $file"
done
desktop-file-validate /usr/share/applications/tavik-setup.desktop || fail "desktop-file-validate"
type=$(env -u XDG_DATA_DIRS -u XDG_CURRENT_DESKTOP xdg-mime query filetype "$work/kit/tavikv8.efd")
[ "$type" = application/x-tavik-kit ] || fail "xdg-mime query filetype on the kit: '$type'"

# The installed installer's console front end, without a display: a kit that
# does not match its checksum file is refused (exit 2) with nothing installed.
mkdir -p "$work/bad" "$work/home2"
cp "$work/flipped.efd" "$work/bad/tavikv8.efd"
cp "$work/kit/tavikv8.efd.sha256" "$work/bad/tavikv8.efd.sha256"
status=0
(cd "$work/bad" && env -u DISPLAY HOME="$work/home2" TMPDIR="$work/tmp" \
  timeout 120 tavik-setup --console -S </dev/null >/dev/null 2>"$work/console.err") || status=$?
[ "$status" = 2 ] || fail "tavik-setup --console on a damaged kit: exit $status"
grep -q 'Download the kit again' "$work/console.err" ||
  fail "tavik-setup --console said: $(cat "$work/console.err")"
[ -z "$(ls -A "$work/home2")" ] || fail "a damaged kit changed the home directory"
[ -z "$(ls -A "$work/tmp")" ] || fail "temporary files left: $(ls -A "$work/tmp")"

"${sudo[@]}" apt-get remove --purge -y -q "${packages[@]}" >/dev/null
for p in "${packages[@]}"; do ! installed "$p" || fail "$p is still installed"; done
left=$(while read -r path; do [ ! -e "$path" ] || echo "$path"; done <"$work/files")
[ -z "$left" ] || fail "left behind after removal: $left"
echo "test-packages.sh: packages built, installed, run and removed cleanly"

#!/usr/bin/env bash
# Installs the Debian 12 packages that the build, the tests and the demo need
# (lintian, hardening-check from devscripts and mandoc for the package test;
# python3-voluptuous for the Ansible module's documentation check; the
# desktop's tools for the desktop entry's test; minisign for the signature
# tests);
# does nothing when they are all there.
set -euo pipefail
packages=(g++ cmake make pkg-config libgtk2.0-dev zlib1g-dev libisal-dev libgcrypt20-dev libssl-dev libedit-dev libgtest-dev
  xvfb xdotool xauth x11-utils x11-apps openbox imagemagick fonts-dejavu-core fonts-noto-core
  fonts-noto-cjk clang libclang-rt-14-dev zopfli zip unzip p7zip-full python3
  dpkg-dev man-db groff-base at-spi2-core libatk-adaptor libgail-common python3-pyatspi
  nlohmann-json3-dev ansible-core python3-voluptuous lintian devscripts mandoc minisign
  desktop-file-utils appstream shared-mime-info xdg-utils libfile-mimeinfo-perl libglib2.0-bin
  libx11-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=()
  [ "$(id -u)" = 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "${missing[@]}"
fi


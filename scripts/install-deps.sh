#!/usr/bin/env bash
# Installs what the build needs on Debian 12 when it is missing (sudo when not root).
set -euo pipefail
# xvfb, xauth and x11-utils (xprop) let a test read the window captions an X server shows.
packages=(g++ make cmake qt6-base-dev qt6-serialport-dev libqt6serialport6 xvfb xauth x11-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

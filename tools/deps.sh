#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing, and
# any further packages named as arguments (CI adds graphviz, which the tests
# use to check the --dot output when it is there). The word "node" stands
# for Node.js and npm: Debian's nodejs and npm, unless a node is already on
# PATH (then npm alone, if it is missing). --no-install-recommends, before
# the packages, is handed to apt-get (the browser tests install chromium so).
# With root or sudo it runs apt-get; otherwise it prints the command to run.
set -euo pipefail

apt_options=()
if [ "${1:-}" = --no-install-recommends ]; then
  apt_options+=(--no-install-recommends)
  shift
fi

packages=(flex cmake g++ ninja-build libgtest-dev libabsl-dev nlohmann-json3-dev)
for p in "$@"; do
  if [ "$p" != node ]; then
    packages+=("$p")
  elif ! command -v node >/dev/null 2>&1; then
    packages+=(nodejs npm)
  elif ! command -v npm >/dev/null 2>&1; then
    packages+=(npm)
  fi
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "Missing packages: ${missing[*]}" >&2
  echo "Run as root: apt-get update && apt-get install -y ${apt_options[*]} ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}" >&2
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${apt_options[@]}" "${missing[@]}" >&2

#!/usr/bin/env bash
# The README's picture of --lsp in Neovim (lsp-neovim.png): Neovim in a
# terminal of 100 by 24 made by tmux, without a display, on
# examples/overview.c with tools/neovim-screenshot.lua; the screen taken as
# text with its colours (tmux capture-pane -e), written as an HTML page and
# photographed by headless Chromium. Needs nvim, tmux and chromium
# (bash tools/deps.sh --no-install-recommends neovim tmux chromium).
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${ALIASCLASSES_BINARY:-$PWD/build/aliasclasses}
work=$(mktemp -d)
trap 'tmux kill-session -t aliasclasses-shot 2>/dev/null || true; rm -rf "$work"' EXIT
tmux new-session -d -s aliasclasses-shot -x 100 -y 24 \
  "cd examples && ALIASCLASSES_BINARY=$binary READY=$work/ready TERM=xterm-256color nvim --clean -u ../tools/neovim-screenshot.lua overview.c"
for _ in $(seq 100); do [ -e "$work/ready" ] && break; sleep 0.1; done
[ -e "$work/ready" ] || { echo "neovim-screenshot: Neovim did not get ready" >&2; exit 1; }
tmux capture-pane -e -p -t aliasclasses-shot > "$work/screen.ansi"
python3 tools/ansi_to_html.py < "$work/screen.ansi" > "$work/screen.html"
"${CHROMIUM:-chromium}" --headless --no-sandbox --disable-gpu --hide-scrollbars \
  --window-size=920,440 --screenshot="$PWD/lsp-neovim.png" "file://$work/screen.html" 2>/dev/null
echo "wrote lsp-neovim.png"

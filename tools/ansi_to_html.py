"""A terminal screen as tmux capture-pane -e writes it (text with SGR
escapes: the 16 and 256 colours, bold, reverse) as one HTML page of a
<pre>, for tools/neovim-screenshot.sh."""

import html
import re
import sys

BASE = ["#1c1c1c", "#cd3131", "#0dbc79", "#e5e510", "#2472c8", "#bc3fbc", "#11a8cd", "#e5e5e5",
        "#666666", "#f14c4c", "#23d18b", "#f5f543", "#3b8eea", "#d670d6", "#29b8db", "#ffffff"]


def colour(n):
    if n < 16:
        return BASE[n]
    if n < 232:
        n -= 16
        steps = [0, 95, 135, 175, 215, 255]
        return "#%02x%02x%02x" % (steps[n // 36], steps[n // 6 % 6], steps[n % 6])
    g = 8 + 10 * (n - 232)
    return "#%02x%02x%02x" % (g, g, g)


def main():
    fg, bg, bold, reverse = None, None, False, False
    out = []
    for part in re.split(r"(\x1b\[[0-9;]*m)", sys.stdin.read()):
        m = re.fullmatch(r"\x1b\[([0-9;]*)m", part)
        if not m:
            if part:
                f, b = (bg, fg) if reverse else (fg, bg)
                style = "color:%s;background:%s;%s" % (f or BASE[7], b or BASE[0], "font-weight:bold" if bold else "")
                out.append('<span style="%s">%s</span>' % (style, html.escape(part)))
            continue
        codes = [int(c) if c else 0 for c in m.group(1).split(";")]
        i = 0
        while i < len(codes):
            c = codes[i]
            if c == 0:
                fg, bg, bold, reverse = None, None, False, False
            elif c == 1:
                bold = True
            elif c == 22:
                bold = False
            elif c == 7:
                reverse = True
            elif c == 27:
                reverse = False
            elif 30 <= c <= 37:
                fg = BASE[c - 30]
            elif 90 <= c <= 97:
                fg = BASE[c - 90 + 8]
            elif 40 <= c <= 47:
                bg = BASE[c - 40]
            elif 100 <= c <= 107:
                bg = BASE[c - 100 + 8]
            elif c == 39:
                fg = None
            elif c == 49:
                bg = None
            elif c in (38, 48) and i + 2 < len(codes) and codes[i + 1] == 5:
                if c == 38:
                    fg = colour(codes[i + 2])
                else:
                    bg = colour(codes[i + 2])
                i += 2
            i += 1
    print('<!doctype html><meta charset="utf-8"><body style="margin:0;background:%s">'
          '<pre style="margin:8px;font:15px/18px DejaVu Sans Mono,monospace">%s</pre>' % (BASE[0], "".join(out)))


main()

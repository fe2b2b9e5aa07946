#!/usr/bin/env bash
# Makes examples/overview.html.expected anew with the built command: the
# page with its style, its script and their hashes in the content policy
# written as the golden test's placeholders, so that the file holds the
# markup and the data alone.
#
#   tools/golden-page.sh [BINARY]     (default build/aliasclasses)
set -euo pipefail
cd "$(dirname "$0")/.."
binary=$(realpath "${1:-build/aliasclasses}")
cd examples
"$binary" --html overview.c |
  perl -0pe "s/<style>.*?<\/style>/<style>\@style\@<\/style>/s;
             s/\n<script>.*?<\/script>/\n<script>\@script\@<\/script>/s;
             s/'sha256-[^']*'/'sha256-\@hash\@'/g" >overview.html.expected

#!/usr/bin/env bash
# Checks of the manual page, one per call:
#   man_page_test.sh agrees BINARY MAN_PAGE USAGE
#       every option that --help lists has an entry under OPTIONS, the
#       version in the title line is the one --version prints, and EXIT
#       STATUS has the rows of the table in USAGE (docs/usage.md), in its order;
#   man_page_test.sh mandoc MAN_PAGE     mandoc -Tlint reports nothing, not
#       even at its style level;
#   man_page_test.sh groff MAN_PAGE      groff -ww reports nothing.
# Exit status 77 (skipped) when mandoc or groff is not installed.
set -euo pipefail
check=$1
shift

# The lines of section $1 of the page on standard input.
section() { awk -v name="$1" '/^\.SH/ { inside = ($0 == ".SH " name); next } inside'; }
# The words that start with "-" in roff text on standard input, one a line.
option_words() { sed -e 's/\\f[BIRP]//g' -e 's/\\-/-/g' -e 's/[",]/ /g' | tr -s ' ' '\n' | grep -E '^-' || true; }

case $check in
  agrees)
    binary=$1 page=$2 usage=$3
    status=0
    # The option column of --help: what stands before the first wide gap.
    help_options=$("$binary" --help | awk '/^ +-/ { sub(/^ +/, ""); sub(/  .*/, ""); print }' | option_words | sort -u)
    [ -n "$help_options" ] || { echo "FAIL: no option found in --help" >&2; exit 1; }
    page_options=$(section OPTIONS <"$page" | awk 'tag { print; tag = 0 } /^\.TP/ { tag = 1 }' | option_words | sort -u)
    missing=$(comm -23 <(echo "$help_options") <(echo "$page_options"))
    [ -z "$missing" ] || { echo "FAIL: options of --help without an entry under OPTIONS:" $missing >&2; status=1; }

    version=$("$binary" --version)
    title=$(awk -F'"' '/^\.TH/ { print $2 }' "$page")
    [ "$title" = "$version" ] || { echo "FAIL: the title line says '$title', --version says '$version'" >&2; status=1; }

    usage_rows=$(awk '/^## Exit status/ { inside = 1; next } /^#/ { inside = 0 }
                      inside && /^\| [0-9]+ \|/ { print $2 }' "$usage" | tr '\n' ' ')
    page_rows=$(section "EXIT STATUS" <"$page" | awk 'tag { print $2; tag = 0 } /^\.TP/ { tag = 1 }' | tr '\n' ' ')
    [ -n "$usage_rows" ] || { echo "FAIL: no exit status table found in $usage" >&2; status=1; }
    [ "$usage_rows" = "$page_rows" ] ||
      { echo "FAIL: exit statuses: $usage '$usage_rows', manual page '$page_rows'" >&2; status=1; }
    exit $status
    ;;
  mandoc | groff)
    command -v "$check" >/dev/null || { echo "SKIP: $check is not installed" >&2; exit 77; }
    page=$1
    if [ "$check" = mandoc ]; then
      report=$(mandoc -Tlint -W style "$page" 2>&1) || true
    else
      report=$(groff -man -ww -z "$page" 2>&1) || true
    fi
    [ -z "$report" ] || { echo "FAIL: $check reports:" >&2; echo "$report" >&2; exit 1; }
    ;;
  *)
    echo "man_page_test.sh: unknown check '$check'" >&2
    exit 2
    ;;
esac

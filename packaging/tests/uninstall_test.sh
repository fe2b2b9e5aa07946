#!/usr/bin/env bash
# An install to the configured PREFIX under a scratch DESTDIR, whose manual
# page names folders that the install made; then its uninstall: every
# installed file goes, a file that was there before stays; a second
# uninstall finds nothing to remove and succeeds; with no manifest, it
# fails saying so.
#
#   uninstall_test.sh CMAKE BUILD_DIR SOURCE_DIR PREFIX
set -uo pipefail
cmake=$1 build=$2 source_dir=$3 prefix=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
fail() { echo "FAIL: $*" >&2; status=1; }
uninstall() { DESTDIR=$scratch/root "$cmake" -DMANIFEST="$1" -P "$source_dir/packaging/uninstall.cmake"; }

mkdir -p "$scratch/root$prefix/bin"
echo mine >"$scratch/root$prefix/bin/other"
DESTDIR=$scratch/root "$cmake" --install "$build" >/dev/null || fail "the install failed"
cp "$build/install_manifest.txt" "$scratch/manifest"
grep -qx "$prefix/bin/aliasclasses" "$scratch/manifest" || fail "the manifest lacks $prefix/bin/aliasclasses"

# The paths under FILES in the installed page (lines ".I /...").
page=$scratch/root$prefix/share/man/man1/aliasclasses.1.gz
files=$(gzip -dc "$page" | sed -n '/^\.SH FILES/,/^\.SH /s/^\.I \(\/.*\)/\1/p')
[ -n "$files" ] || fail "the installed page names no files"
for path in $files; do
  [ -e "$scratch/root$path" ] || fail "the page names $path, which the install did not make"
done

uninstall "$scratch/manifest" >/dev/null || fail "the uninstall failed"
left=$(cd "$scratch/root" && find . ! -type d ! -path ".$prefix/bin/other")
[ -z "$left" ] || fail "left after the uninstall: $left"
[ "$(cat "$scratch/root$prefix/bin/other")" = mine ] || fail "a file not installed was removed"
again=$(uninstall "$scratch/manifest" 2>&1) || fail "a second uninstall failed: $again"
[[ $again == *"removed 0 files"* ]] || fail "a second uninstall: $again"
none=$(uninstall "$scratch/none.txt" 2>&1) && fail "an uninstall with no manifest succeeded"
[[ $none == *"$scratch/none.txt does not exist"* ]] || fail "no manifest: $none"
exit $status

#!/usr/bin/env bash
# The staged install (prefix /usr under DESTDIR) holds exactly the files of
# a Debian tool, with their modes; its gzipped files carry no name and no
# time and unpack to their sources; its command prints the typical report.
#
#   installed_files_test.sh STAGE SOURCE_DIR MAN_PAGE LIBDIR CONFIG
#   (MAN_PAGE: the page as installed; LIBDIR: the library folder under usr/;
#   CONFIG: the build's configuration in lower case, which names the CMake
#   package's targets files)
set -euo pipefail
stage=$1
source_dir=$2
man_page=$3
lib=$4
config=$5
doc=usr/share/doc/aliasclasses
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

expected=$(
  {
    echo "755 usr/bin/aliasclasses"
    echo "644 usr/share/man/man1/aliasclasses.1.gz"
    echo "644 usr/share/bash-completion/completions/aliasclasses"
    echo "644 usr/share/zsh/vendor-completions/_aliasclasses"
    echo "644 usr/share/fish/vendor_completions.d/aliasclasses.fish"
    echo "644 $doc/README.md"
    echo "644 $doc/copyright"
    echo "644 $doc/changelog.gz"
    for input in "$source_dir"/examples/*.c; do echo "644 $doc/examples/${input##*/}"; done
    echo "644 usr/$lib/libaliasclasses.so.1.0.0"
    echo "777 usr/$lib/libaliasclasses.so.1"
    echo "777 usr/$lib/libaliasclasses.so"
    echo "644 usr/$lib/libaliasclasses.a"
    echo "644 usr/$lib/pkgconfig/aliasclasses.pc"
    for file in aliasclassesConfig aliasclassesConfigVersion aliasclassesTargets \
        "aliasclassesTargets-$config" aliasclassesStaticTargets "aliasclassesStaticTargets-$config"; do
      echo "644 usr/$lib/cmake/aliasclasses/$file.cmake"
    done
    for header in "$source_dir"/include/aliasclasses/*.h; do
      echo "644 usr/include/aliasclasses/${header##*/}"
    done
  } | LC_ALL=C sort
)
actual=$(cd "$stage" && find . ! -type d -printf '%m %P\n' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  fail "the staged files differ from the expected list (- expected, + staged):"
  diff <(echo "$expected") <(echo "$actual") >&2 || true
fi
odd_dirs=$(cd "$stage" && find . -type d ! -perm 755 -printf '%m %P\n')
[ -z "$odd_dirs" ] || fail "directories not rwxr-xr-x: $odd_dirs"

# gzip header: byte 3 holds the flags (8: a file name follows), bytes 4-7 the time.
for pair in "usr/share/man/man1/aliasclasses.1.gz $man_page" \
            "$doc/changelog.gz $source_dir/packaging/changelog"; do
  set -- $pair
  [ -f "$stage/$1" ] || continue
  read -r flags t0 t1 t2 t3 < <(od -An -tu1 -j3 -N5 "$stage/$1")
  (( (flags & 8) == 0 )) || fail "$1 stores a file name"
  [ "$t0$t1$t2$t3" = 0000 ] || fail "$1 stores a time"
  gzip -dc "$stage/$1" | cmp -s - "$2" || fail "$1 does not unpack to $2"
done

if [ -x "$stage/usr/bin/aliasclasses" ]; then
  "$stage/usr/bin/aliasclasses" "$stage/$doc/examples/typical.c" | cmp -s - "$source_dir/examples/typical.expected" ||
    fail "the installed command's report on examples/typical.c differs from examples/typical.expected"
fi
exit $status

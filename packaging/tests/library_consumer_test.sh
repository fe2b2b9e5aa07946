#!/usr/bin/env bash
# Builds examples/library/ against the staged install alone, as a program
# outside this tree would (its CMake package, or pkg-config), runs it, and
# checks the library it loads: the staged libaliasclasses.so.1, by soname.
#
#   library_consumer_test.sh cmake|cmake-static|pkg-config STAGE SOURCE_DIR WORK_DIR
#
# cmake-static links aliasclasses::static, the archive, and loads no
# libaliasclasses at all.
set -euo pipefail
way=$1
stage=$(realpath "$2")
source_dir=$3
work=$4
rm -rf "$work" && mkdir -p "$work"
library=$(find "$stage" -name 'libaliasclasses.so.1.0.0')
libdir=$(dirname "$library")
fail() { echo "FAIL: $*" >&2; exit 1; }

readelf -d "$library" | grep -q 'SONAME.*\[libaliasclasses\.so\.1\]' ||
  fail "$library has not the soname libaliasclasses.so.1"

case $way in
  cmake | cmake-static)
    links=aliasclasses::aliasclasses
    [ "$way" = cmake ] || links=aliasclasses::static
    cmake -S "$source_dir/examples/library" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_PREFIX_PATH="$stage/usr" -DALIASCLASSES_EXAMPLE_LINKS=$links >"$work/configure.log"
    cmake --build "$work" >"$work/build.log"
    program=$work/classes_and_why
    ;;
  pkg-config)
    export PKG_CONFIG_SYSROOT_DIR=$stage
    export PKG_CONFIG_PATH=$libdir/pkgconfig
    [ "$(pkg-config --modversion aliasclasses)" = 1.0.0 ] || fail "pkg-config gives no version 1.0.0"
    program=$work/classes_and_why
    # shellcheck disable=SC2046
    g++ -std=c++20 -Wall -Wextra -Werror $(pkg-config --cflags aliasclasses) \
      "$source_dir/examples/library/classes_and_why.cpp" -o "$program" $(pkg-config --libs aliasclasses)
    ;;
  *) fail "no such way: $way" ;;
esac

output=$(LD_LIBRARY_PATH=$libdir "$program")
loaded=$(LD_LIBRARY_PATH=$libdir LD_TRACE_LOADED_OBJECTS=1 "$program" | grep libaliasclasses || true)
if [ "$way" = cmake-static ]; then
  [ -z "$loaded" ] || fail "the program linked with the archive loads $loaded"
else
  readelf -d "$program" | grep -q 'NEEDED.*\[libaliasclasses\.so\.1\]' ||
    fail "the program does not load libaliasclasses.so.1"
  case $loaded in *"$libdir/"*) ;; *) fail "the program loads another library: $loaded" ;; esac
fi
expected="why 'x' and 'y' alias:
    'x' - '*q': join 3, carried from join 2 along '*'
    '*q' - 'y': join 4, the assignment at line 6"
case $output in *"$expected"*) ;; *) fail "the program printed: $output" ;; esac
echo "ok: built with $way against $stage, and run"

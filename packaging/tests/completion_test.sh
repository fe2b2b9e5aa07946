#!/usr/bin/env bash
# A shell's completion of aliasclasses from a staged install to PREFIX,
# found where that shell searches by default (each of its own folders, taken
# under STAGE) and run by the shell's own completion machinery: every
# line of completion_cases must give exactly its completions, and "-" every
# option that --help lists. Exit status 77 (skipped) when the shell, or for
# bash bash-completion, is not installed.
#
#   completion_test.sh bash|zsh|fish STAGE PREFIX
set -o pipefail
shell=$1
stage=$(cd "$2" && pwd)
prefix=$3
tests=$(cd "$(dirname "$0")" && pwd)
bash_loader=/usr/share/bash-completion/bash_completion
case $shell in
  bash) [ -r "$bash_loader" ] || { echo "SKIP: bash-completion is not installed ($bash_loader)" >&2; exit 77; } ;;
  zsh | fish) command -v "$shell" >/dev/null || { echo "SKIP: $shell is not installed" >&2; exit 77; } ;;
  *) echo "completion_test.sh: unknown shell '$shell'" >&2; exit 2 ;;
esac

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
work=$scratch/work
mkdir -p "$work/subdir" "$scratch/home"
touch -- "$work/typical.c" "$work/--jfile.c"
cd "$work" || exit 1

# Each reads command lines on standard input and prints LINE|COMPLETIONS.

# bash-completion's on-demand loader, which looks in XDG_DATA_DIRS (when
# unset, /usr/local/share:/usr/share); the line split into words as bash
# splits it (an "=" is a word of its own).
bash_completions() (
  export HOME=$scratch/home BASH_COMPLETION_USER_DIR=$scratch/none
  export XDG_DATA_DIRS=$stage/usr/local/share:$stage/usr/share
  # shellcheck disable=SC1090
  source "$bash_loader"
  __load_completion aliasclasses || { echo "FAIL: __load_completion found no completion for aliasclasses" >&2; exit 1; }
  local function
  function=$(complete -p aliasclasses | sed -n 's/.* -F \([^ ]*\) .*/\1/p')
  [ -n "$function" ] || { echo "FAIL: aliasclasses has no completion function: $(complete -p aliasclasses)" >&2; exit 1; }
  local line
  while IFS= read -r line; do
    COMP_LINE=$line
    COMP_POINT=${#line}
    read -ra COMP_WORDS <<<"${line//=/ = }"
    [[ $line == *' ' ]] && COMP_WORDS+=('')
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    "$function" aliasclasses "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s|%s\n' "$line" "$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' ' ')"
  done
)

# compinit, with zsh's own fpath taken under the stage first in fpath.
zsh_completions() { zsh -f "$tests/zsh_complete.zsh" "$stage" "$work" "$scratch"; }

# fish's own completion path (with no XDG_DATA_DIRS, as a login has it)
# taken under the stage first; fish loads a completion only for a command
# on PATH.
fish_completions() {
  env -u XDG_DATA_DIRS HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/config" \
    XDG_DATA_HOME="$scratch/home/data" PATH="$stage$prefix/bin:$PATH" STAGE="$stage" fish -c '
    set fish_complete_path (string replace -r "^" "$STAGE" -- $fish_complete_path) $fish_complete_path
    while read -l line
        set -l found (complete -C "$line" | string replace -r "\t.*" "" | LC_ALL=C sort)
        printf "%s|%s\n" "$line" (string join " " -- $found)
    end'
}

# The completions of a result, one space apart, directories without their "/".
completions_of() { tr ' ' '\n' <<<"${1#*|}" | sed 's|/$||' | grep . | tr '\n' ' ' | sed 's/ $//'; }

mapfile -t cases < <(grep -v '^#' "$tests/completion_cases")
mapfile -t results < <(printf '%s\n' "${cases[@]%%|*}" "aliasclasses -" | "${shell}_completions")
[ ${#results[@]} -eq $((${#cases[@]} + 1)) ] ||
  { echo "FAIL: $shell answered ${#results[@]} of $((${#cases[@]} + 1)) lines" >&2; exit 1; }
status=0
for i in "${!cases[@]}"; do
  line=${cases[i]%%|*} expected=${cases[i]#*|}
  actual=$(completions_of "${results[i]}")
  [ "${results[i]%%|*}" = "$line" ] && [ "$actual" = "$expected" ] ||
    { echo "FAIL: $shell: '$line<TAB>' gives '$actual', expected '$expected'" >&2; status=1; }
done

# Every option that --help lists is offered after a "-".
offered=" $(completions_of "${results[${#cases[@]}]}") "
for option in $("$stage$prefix/bin/aliasclasses" --help | grep -oE '^ +(-[A-Za-z0-9], )?--[a-z-]+' | tr -d ','); do
  [[ $offered == *" $option "* ]] || { echo "FAIL: $shell: '-<TAB>' does not offer $option" >&2; status=1; }
done
exit $status

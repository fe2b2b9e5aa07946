#!/usr/bin/env bash
# The bash completion of a staged install, loaded the way bash-completion
# loads it on demand (__load_completion, which looks in XDG_DATA_DIRS).
# Exit status 77 (skipped) when bash-completion is not installed.
#
#   completion_test.sh STAGE
set -o pipefail
stage=$1
loader=/usr/share/bash-completion/bash_completion
[ -r "$loader" ] || { echo "SKIP: bash-completion is not installed ($loader)" >&2; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No completions from the user's own folders.
export HOME=$work BASH_COMPLETION_USER_DIR=$work/none XDG_DATA_DIRS=$stage/usr/share
# shellcheck disable=SC1090
source "$loader"
__load_completion aliasclasses || { echo "FAIL: __load_completion found no completion for aliasclasses" >&2; exit 1; }
function=$(complete -p aliasclasses | sed -n 's/.* -F \([^ ]*\) .*/\1/p')
[ -n "$function" ] || { echo "FAIL: aliasclasses has no completion function: $(complete -p aliasclasses)" >&2; exit 1; }

cd "$work" || exit 1
touch -- typical.c --jfile.c
mkdir subdir

# Sets COMPREPLY to the completions of the end of LINE, with the line split
# into words as bash splits it (an "=" is a word of its own).
complete_line() {
  local line=$1
  COMP_LINE=$line
  COMP_POINT=${#line}
  read -ra COMP_WORDS <<<"${line//=/ = }"
  [[ $line == *' ' ]] && COMP_WORDS+=('')
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  "$function" aliasclasses "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
}

status=0
# line | the completions, sorted, one space apart
while IFS='|' read -r line expected; do
  complete_line "$line"
  actual=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' ' ')
  actual=${actual% }
  [ "$actual" = "$expected" ] || { echo "FAIL: '$line<TAB>' gives '$actual', expected '$expected'" >&2; status=1; }
done <<'CASES'
aliasclasses --j|--json
aliasclasses -W --tr|--trace
aliasclasses --ex|--explain
aliasclasses --explain |
aliasclasses --explain x,|
aliasclasses --explain=|
aliasclasses typ|typical.c
aliasclasses -W --dot typ|typical.c
aliasclasses --explain x typ|typical.c
aliasclasses --explain=x,y typ|typical.c
aliasclasses sub|subdir
aliasclasses -- --j|--jfile.c
aliasclasses typical.c --j|
aliasclasses typical.c |
aliasclasses - --j|
aliasclasses --ex x typ|typical.c
aliasclasses --ex |
aliasclasses -W --|--dot --explain --help --html --json --trace --version --warnings
aliasclasses --json --|--help --trace --version --warnings
aliasclasses --json -|--help --trace --version --warnings -W -h
aliasclasses --dot -W --t|--trace
aliasclasses --html --j|
aliasclasses --explain x --|--help --trace --version --warnings
aliasclasses --explain=x,y --d|
aliasclasses --js --h|--help
aliasclasses --ht --e|
CASES

# Every option that --help lists is offered after a "-".
complete_line "aliasclasses -"
offered=" ${COMPREPLY[*]} "
for option in $("$stage/usr/bin/aliasclasses" --help | grep -oE '^ +(-[A-Za-z0-9], )?--[a-z-]+' | tr -d ','); do
  [[ $offered == *" $option "* ]] || { echo "FAIL: '-<TAB>' does not offer $option" >&2; status=1; }
done
exit $status

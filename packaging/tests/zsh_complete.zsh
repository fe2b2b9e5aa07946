#!/usr/bin/env zsh
# Completes each line read on standard input in an interactive zsh that
# loads the completion of a staged install through compinit, from zsh's
# own fpath taken under the stage, and prints
# LINE|COMPLETIONS, the completions sorted and one space apart. The shell
# runs on a pseudo-terminal (zsh/zpty); Tab is bound to a completion widget
# that runs the completion system and writes down every match it adds.
#
#   zsh_complete.zsh STAGE WORK SCRATCH     (completed in WORK; SCRATCH for its own files)
zmodload zsh/zpty || exit 1
stage=$1 work=$2 scratch=$3
matches=$scratch/matches

cat >$scratch/capture.zsh <<CAPTURE
_capture_complete() {
  compadd() {
    # A call that only asks which words match adds none.
    if (( \${@[(I)-[OAD]]} )); then builtin compadd "\$@"; return; fi
    local -a matched
    builtin compadd -O matched "\$@"
    (( \$#matched )) && print -rl -- \$matched >>$matches
    builtin compadd "\$@"
  }
  _main_complete
  unfunction compadd
  compstate[insert]=''
  compstate[list]=''
}
zle -C capture-complete complete-word _capture_complete
_capture_and_clear() {
  : >>$matches
  zle capture-complete
  BUFFER=''
  : >$matches.done
}
zle -N _capture_and_clear
bindkey '^I' _capture_and_clear
CAPTURE

zpty shell env -i HOME=$scratch TERM=dumb PATH=$PATH zsh -f -i
zpty -w shell "fpath=(\${fpath/#/$stage} \$fpath)"
zpty -w shell "autoload -Uz compinit && compinit -u -d $scratch/zcompdump"
zpty -w shell "cd ${(q)work} && source $scratch/capture.zsh"
local line found
while IFS= read -r line; do
  rm -f $matches $matches.done
  zpty -w -n shell "$line"$'\t'
  for i in {1..200}; do
    [[ -e $matches.done ]] && break
    zpty -r -t shell found  # the terminal's output is read so that it never fills
    sleep 0.05
  done
  while zpty -r -t shell found; do :; done
  [[ -e $matches.done ]] || { print -r -- "$line|(no answer)"; continue; }
  print -r -- "$line|${(j: :)${(f)"$(LC_ALL=C sort -u $matches)"}}"
done
zpty -d shell

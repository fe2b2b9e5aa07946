vim9script
# Vim 9, headless (vim -N -u NONE -es): the script of docs/editors.md
# sourced as it is written, with aliasclasses on PATH, then
# examples/warnings.c opened and read again twice. One server serves it;
# the location list holds the lines of -W; K is mapped; the hover on "p" in
# "main() { p = &x; }" names its class in plain text. Exits with 1 on a
# failure.
var binary = getenv('ALIASCLASSES_BINARY')
var examples = getenv('ALIASCLASSES_EXAMPLES')
var failures: list<string> = []

def Check(ok: bool, what: string)
  if !ok
    add(failures, what)
  endif
enddef

def WaitFor(Condition: func(): bool): bool
  var waited = 0
  while !Condition() && waited < 10000
    sleep 20m
    waited += 20
  endwhile
  return Condition()
enddef

# The first Vim block of the documentation: the script a user copies.
var doc = join(readfile(getenv('ALIASCLASSES_EDITORS_DOC')), "\n")
var setup = matchstr(doc, '```vim\n\zs\_.\{-}\ze\n```')
Check(setup != '', 'no Vim block in docs/editors.md')
var script = tempname() .. '.vim'
writefile(split(setup, "\n"), script)
setenv('PATH', fnamemodify(binary, ':h') .. ':' .. getenv('PATH'))
filetype on
execute 'source ' .. script

execute 'edit ' .. examples .. '/warnings.c'
edit!
edit!
var expected = readfile(examples .. '/warnings.warnings.expected')
Check(WaitFor(() => len(getloclist(0)) == len(expected)), len(getloclist(0)) .. ' diagnostics for ' .. len(expected) .. ' warnings')
Check(len(job_info()) == 1, len(job_info()) .. ' servers started')
var items = getloclist(0)
sort(items, (a, b) => a.lnum != b.lnum ? a.lnum - b.lnum : a.col - b.col)
for i in range(min([len(items), len(expected)]))
  var parts = matchlist(expected[i], '^warnings\.c:\(\d\+\):\(\d\+\): warning: \(.*\)$')
  Check(items[i].lnum == str2nr(parts[1]) && items[i].col == str2nr(parts[2]),
    'diagnostic ' .. i .. ' at ' .. items[i].lnum .. ':' .. items[i].col)
  Check(items[i].text == parts[3], 'diagnostic ' .. i .. ': ' .. items[i].text)
endfor
Check(maparg('K', 'n') =~ 'AliasclassesHover', 'K is not the hover: ' .. maparg('K', 'n'))
cursor(5, 10)
var value = g:AliasclassesHoverText()
Check(stridx(value, "'main{p': class 1 of 2 paths") >= 0 && stridx(value, '`') < 0, 'hover: ' .. value)

if !empty(failures)
  writefile(map(failures, (_, f) => 'vim: ' .. f), '/dev/stderr')
  cquit 1
endif
writefile(['vim: the set-up of docs/editors.md as expected'], '/dev/stderr')
qall!

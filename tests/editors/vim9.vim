vim9script
# Vim 9, headless (vim -N -u NONE -es): the server started with job_start
# in the channel's "lsp" mode, which frames the messages itself, opening
# examples/warnings.c; the diagnostics must be the lines of -W and a hover
# on "p" in "main() { p = &x; }" its class. Exits with 1 on a failure.
var binary = getenv('ALIASCLASSES_BINARY')
var examples = getenv('ALIASCLASSES_EXAMPLES')
var failures: list<string> = []
var published: list<dict<any>> = []

def Check(ok: bool, what: string)
  if !ok
    add(failures, what)
  endif
enddef

def Received(ch: channel, message: dict<any>)
  if get(message, 'method', '') == 'textDocument/publishDiagnostics'
    add(published, message.params)
  endif
enddef

var job = job_start([binary, '--lsp'], {in_mode: 'lsp', out_mode: 'lsp', err_mode: 'nl', callback: Received})
var channel = job_getchannel(job)
var init = ch_evalexpr(channel, {method: 'initialize', params: {processId: getpid(), capabilities: {}}}, {timeout: 5000})
Check(type(init) == v:t_dict && has_key(init, 'result'), 'initialize: ' .. string(init))
ch_sendexpr(channel, {method: 'initialized', params: {}})
var file = examples .. '/warnings.c'
var uri = 'file://' .. file
ch_sendexpr(channel, {method: 'textDocument/didOpen', params: {textDocument:
  {uri: uri, languageId: 'c', version: 1, text: join(readfile(file), "\n") .. "\n"}}})
var waited = 0
while empty(published) && waited < 5000
  sleep 20m
  waited += 20
endwhile
var expected = readfile(examples .. '/warnings.warnings.expected')
var diagnostics = empty(published) ? [] : published[-1].diagnostics
Check(len(diagnostics) == len(expected), len(diagnostics) .. ' diagnostics for ' .. len(expected) .. ' warnings')
for i in range(min([len(diagnostics), len(expected)]))
  var parts = matchlist(expected[i], '^warnings\.c:\(\d\+\):\(\d\+\): warning: \(.*\)$')
  var d = diagnostics[i]
  Check(d.range.start.line + 1 == str2nr(parts[1]) && d.range.start.character + 1 == str2nr(parts[2]),
    'diagnostic ' .. i .. ' at ' .. string(d.range.start))
  Check(d.message == parts[3], 'diagnostic ' .. i .. ': ' .. d.message)
endfor
var hover = ch_evalexpr(channel, {method: 'textDocument/hover', params:
  {textDocument: {uri: uri}, position: {line: 4, character: 9}}}, {timeout: 5000})
var value = type(hover) == v:t_dict && type(get(hover, 'result', 0)) == v:t_dict ? hover.result.contents.value : ''
Check(stridx(value, '{ main{p  , &x }') >= 0 && stridx(value, 'class 1 of 2 paths') >= 0, 'hover: ' .. value)
ch_evalexpr(channel, {method: 'shutdown'}, {timeout: 5000})
ch_sendexpr(channel, {method: 'exit'})
waited = 0
while job_status(job) == 'run' && waited < 5000
  sleep 20m
  waited += 20
endwhile
Check(job_info(job).exitval == 0, 'exit status ' .. job_info(job).exitval)
if !empty(failures)
  writefile(map(failures, (_, f) => 'vim: ' .. f), '/dev/stderr')
  cquit 1
endif
writefile(['vim: diagnostics and hover as expected'], '/dev/stderr')
qall!

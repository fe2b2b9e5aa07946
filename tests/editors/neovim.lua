-- Neovim, headless, as a user sets it up: the snippet of docs/editors.md
-- run as it is written, with aliasclasses on PATH, then examples/warnings.c
-- opened. One client serves every C buffer of the directory, however often
-- a buffer is read again or its file type set; the snippet's key mappings
-- and highlight groups are there; the diagnostics must be the lines of -W,
-- a hover on "p" in "main() { p = &x; }" its class, and the highlights
-- every place of that class. Ends with :cquit on a failure.

local binary = os.getenv('ALIASCLASSES_BINARY')
local examples = os.getenv('ALIASCLASSES_EXAMPLES')
local failures = {}
local function check(ok, what)
  if not ok then table.insert(failures, what) end
end
local function lines(path)
  local out = {}
  for line in io.lines(path) do table.insert(out, line) end
  return out
end

-- The first Lua block of the documentation: the set-up a user copies.
local function snippet()
  local text = table.concat(lines(os.getenv('ALIASCLASSES_EDITORS_DOC')), '\n')
  return text:match('```lua\n(.-)\n```')
end

local function run()
local setup = snippet()
check(setup ~= nil, 'no Lua block in docs/editors.md')
vim.env.PATH = vim.fn.fnamemodify(binary, ':h') .. ':' .. vim.env.PATH
vim.cmd('cd ' .. examples)
assert(loadstring(setup, 'docs/editors.md'))()
vim.cmd('edit ' .. examples .. '/warnings.c')
local buf = vim.api.nvim_get_current_buf()
vim.cmd('edit!')
vim.cmd('edit!')
vim.cmd('set filetype=c')
vim.cmd('split ' .. examples .. '/typical.c')
local other = vim.api.nvim_get_current_buf()
vim.cmd('wincmd p')
-- A client counts among the active ones once its server has answered initialize.
vim.wait(10000, function() return #vim.tbl_keys(vim.lsp.buf_get_clients(other)) > 0 end, 20)
local clients = vim.lsp.buf_get_clients(buf)
local ids = vim.tbl_keys(clients)
check(#ids == 1, #ids .. ' clients on the buffer')
check(#vim.lsp.get_active_clients() == 1, #vim.lsp.get_active_clients() .. ' clients started')
local id = ids[1]
check(id ~= nil and vim.lsp.buf_is_attached(other, id), 'the second buffer has the same client')
for _, keys in ipairs({ 'K', 'gd', 'gr' }) do
  local m = vim.fn.maparg(keys, 'n', false, true)
  check(m.buffer == 1 and m.callback ~= nil, 'no mapping of ' .. keys .. ' in the buffer')
end
for _, group in ipairs({ 'LspReferenceText', 'LspReferenceRead', 'LspReferenceWrite' }) do
  check(vim.fn.hlexists(group) == 1, 'no highlight group ' .. group)
end

local expected = lines(examples .. '/warnings.warnings.expected')
vim.wait(10000, function() return #vim.diagnostic.get(buf) == #expected end, 20)
local diagnostics = vim.diagnostic.get(buf)
table.sort(diagnostics, function(a, b)
  if a.lnum ~= b.lnum then return a.lnum < b.lnum end
  return a.col < b.col
end)
check(#diagnostics == #expected, ('%d diagnostics for %d warnings'):format(#diagnostics, #expected))
for i, line in ipairs(expected) do
  local l, c, message = line:match('^warnings%.c:(%d+):(%d+): warning: (.*)$')
  local d = diagnostics[i]
  if d then
    check(d.lnum + 1 == tonumber(l) and d.col + 1 == tonumber(c), ('diagnostic %d at %d:%d, not %s:%s'):format(i, d.lnum + 1, d.col + 1, l, c))
    check(d.severity == vim.diagnostic.severity.WARN and d.source == 'aliasclasses', 'diagnostic ' .. i .. ': severity or source')
    check(d.end_lnum > d.lnum or d.end_col > d.col, 'diagnostic ' .. i .. ': an empty range')
  end
end
local found = false
for _, d in ipairs(diagnostics) do
  found = found or (d.message == expected[3]:match('warning: (.*)$'))
end
check(found, 'the message of the dropped assignment')

-- Line 5 is "main() { p = &x; }": the left side main{p and &x are one class.
local params = { textDocument = vim.lsp.util.make_text_document_params(buf), position = { line = 4, character = 9 } }
local hover = vim.lsp.buf_request_sync(buf, 'textDocument/hover', params, 5000)
local value = hover and hover[id] and hover[id].result and hover[id].result.contents.value or ''
check(value:find('{ main{p  , &x }', 1, true) ~= nil, 'hover: ' .. value)
check(value:find('class 1 of 2 paths', 1, true) ~= nil, 'hover: ' .. value)
local highlights = vim.lsp.buf_request_sync(buf, 'textDocument/documentHighlight', params, 5000)
local places = highlights and highlights[id] and highlights[id].result or {}
local at = {}
for _, h in ipairs(places) do
  table.insert(at, ('%d:%d-%d:%d/%d'):format(h.range.start.line, h.range.start.character, h.range['end'].line, h.range['end'].character, h.kind))
end
check(table.concat(at, ' ') == '4:0-4:10/3 4:13-4:15/2', 'highlights: ' .. table.concat(at, ' '))

vim.lsp.stop_client(id)
vim.wait(5000, function() return vim.lsp.client_is_stopped(id) end, 20)
end

-- A Lua error is a failure too, not a session left waiting.
local ok, err = pcall(run)
check(ok, tostring(err))
if #failures > 0 then
  io.stderr:write('neovim: ' .. table.concat(failures, '\nneovim: ') .. '\n')
  vim.cmd('cquit 1')
end
io.stderr:write('neovim: diagnostics, hover and highlights as expected\n')
vim.cmd('qall!')

-- Neovim, headless, as a user sets it up: the server started by
-- vim.lsp.start_client on examples/warnings.c; the diagnostics must be the
-- lines of -W, a hover on "p" in "main() { p = &x; }" its class, and the
-- highlights every place of that class. Ends with :cquit on a failure.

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

local function run()
vim.cmd('edit ' .. examples .. '/warnings.c')
local buf = vim.api.nvim_get_current_buf()
local id = vim.lsp.start_client({ name = 'aliasclasses', cmd = { binary, '--lsp' }, root_dir = examples })
check(id ~= nil, 'the client did not start')
vim.lsp.buf_attach_client(buf, id)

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

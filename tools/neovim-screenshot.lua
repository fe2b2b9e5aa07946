-- The set-up of tools/neovim-screenshot.sh: the server attached as the
-- README shows, then, once its diagnostics are in, on line 5 ("q = p") the
-- highlights of the class of q and the hover on it.
vim.o.termguicolors = false
vim.o.number = true
vim.cmd('highlight LspReferenceWrite ctermbg=24 ctermfg=15')
vim.cmd('highlight LspReferenceRead ctermbg=58 ctermfg=15')
vim.cmd('highlight NormalFloat ctermbg=236 ctermfg=252')
vim.api.nvim_create_autocmd('VimEnter', { callback = function()
  local id = vim.lsp.start_client({ name = 'aliasclasses', cmd = { os.getenv('ALIASCLASSES_BINARY'), '--lsp' },
                                    root_dir = vim.fn.getcwd() })
  vim.lsp.buf_attach_client(0, id)
  vim.api.nvim_win_set_cursor(0, { 5, 0 })
  local function when(ready, run)
    local timer = vim.loop.new_timer()
    timer:start(50, 50, vim.schedule_wrap(function()
      if ready() then
        timer:stop()
        run()
      end
    end))
  end
  when(function() return #vim.diagnostic.get(0) > 0 or vim.lsp.buf_is_attached(0, id) end, function()
    vim.lsp.buf.document_highlight()
    vim.defer_fn(function()
      vim.lsp.buf.hover()
      vim.defer_fn(function() io.open(os.getenv('READY'), 'w'):close() end, 500)
    end, 500)
  end)
end })

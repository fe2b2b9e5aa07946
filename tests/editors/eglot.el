;;; eglot.el --- aliasclasses --lsp in Emacs with eglot, in batch mode  -*- lexical-binding: t -*-
;; The snippet of docs/editors.md evaluated as it is written, with
;; aliasclasses on PATH, then `M-x eglot' in examples/warnings.c: the
;; diagnostics must be the lines of -W, and a hover on "p" in
;; "main() { p = &x; }" its class in plain text, as eglot asks for without
;; markdown-mode. Exits with status 1 on a failure.

(require 'cl-lib)
;; Debian's site start (emacs -q, not -Q) puts its packages on the load path.
(require 'eglot)

(defvar failures nil)
(defun check (ok what) (unless ok (push what failures)))

(defun file-lines (path)
  (with-temp-buffer
    (insert-file-contents path)
    (split-string (buffer-string) "\n" t)))

(defun wait-for (predicate seconds)
  (let ((end (+ (float-time) seconds)))
    (while (and (not (funcall predicate)) (< (float-time) end))
      (accept-process-output nil 0.05))
    (funcall predicate)))

(defun editors-snippet ()
  "The first Emacs Lisp block of the documentation."
  (with-temp-buffer
    (insert-file-contents (getenv "ALIASCLASSES_EDITORS_DOC"))
    (goto-char (point-min))
    (when (re-search-forward "^```elisp\n\\(\\(?:.\\|\n\\)*?\\)\n```" nil t)
      (match-string 1))))

(defun run ()
  (let* ((binary (getenv "ALIASCLASSES_BINARY"))
         (examples (getenv "ALIASCLASSES_EXAMPLES"))
         (setup (editors-snippet)))
    (check setup "no Emacs Lisp block in docs/editors.md")
    (setenv "PATH" (concat (file-name-directory binary) ":" (getenv "PATH")))
    (setq exec-path (cons (file-name-directory binary) exec-path))
    (eval (car (read-from-string (concat "(progn " setup ")"))) t)
    (find-file (expand-file-name "warnings.c" examples))
    (c-mode)
    (call-interactively #'eglot)
    (check (wait-for #'eglot-current-server 10) "no server for the buffer")
    (let* ((expected (file-lines (expand-file-name "warnings.warnings.expected" examples)))
           (server (eglot-current-server)))
      (check (wait-for (lambda () (= (length (flymake-diagnostics)) (length expected))) 10)
             (format "%d diagnostics for %d warnings" (length (flymake-diagnostics)) (length expected)))
      (let ((messages (mapcar #'flymake-diagnostic-text (flymake-diagnostics))))
        (dolist (line expected)
          (when (string-match "warning: \\(.*\\)$" line)
            ;; eglot shows a message after its source and code:
            ;; "aliasclasses [kind]: ..."
            (let ((text (concat "]: " (match-string 1 line))))
              (check (cl-some (lambda (m) (and (string-prefix-p "aliasclasses [" m)
                                               (string-suffix-p text m)))
                              messages)
                     (concat "no diagnostic: " text))))))
      (let* ((hover (jsonrpc-request server :textDocument/hover
                                     (list :textDocument (eglot--TextDocumentIdentifier)
                                           :position (list :line 4 :character 9))))
             (contents (plist-get hover :contents)))
        (check (equal (plist-get contents :kind) "plaintext") (format "hover kind: %S" contents))
        (check (string-search "'main{p': class 1 of 2 paths" (or (plist-get contents :value) ""))
               (format "hover: %S" contents)))
      (eglot-shutdown server))))

(condition-case err (run) (error (push (format "%S" err) failures)))
(if failures
    (progn (message "eglot: %s" (mapconcat #'identity (reverse failures) "\neglot: "))
           (kill-emacs 1))
  (message "eglot: diagnostics and a plain-text hover as expected")
  (kill-emacs 0))

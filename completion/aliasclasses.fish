# fish completion for aliasclasses
#
# Options come before FILE and "--" ends them; every word after FILE is
# ignored, so nothing is offered there. The argument of --explain names
# access paths of FILE, which is not on the line yet, and that of -j and
# --jobs is a number, so nothing is offered for either. The outputs, and
# --lsp, exclude one another: once one is on the line, none is offered.
# --lsp reads no FILE and does not go with --trace.

# Where the word being completed stands, from the words before it:
# "options" (an option or FILE), "argument" (that of --explain or -j), "file"
# (FILE, after "--") or "ignored" (after FILE); "options" is followed by
# "output" once one of the outputs is on the line, "lsp" once that is --lsp,
# and "trace" once --trace is.
function __aliasclasses_position
    set -l words (commandline -opc)
    set -e words[1]
    set -l output
    set -l trace
    set -l argument
    set -l dashes
    for word in $words
        if set -q dashes[1]
            echo ignored
            return
        else if set -q argument[1]
            set argument
            continue
        end
        switch $word
            case --
                set dashes 1
            case '--?*'
                set -l option (__aliasclasses_long_option $word)
                contains -- "$option" --json --dot --html --explain; and set output output
                test "$option" = --lsp; and set output output lsp
                test "$option" = --trace; and set trace trace
                if contains -- "$option" --explain --jobs; and not string match -q -- '*=*' $word
                    set argument 1
                end
            case '-?*'
                # A -j that ends its word takes the next one.
                string match -qr -- '^-[^j]*j$' $word; and set argument 1
            case '*'
                echo ignored
                return
        end
    end
    if set -q dashes[1]
        echo file
    else if set -q argument[1]
        echo argument
    else
        echo options $output $trace
    end
end

# The long option a word names, written out or abbreviated as getopt_long
# takes it (a prefix of one option only); nothing for any other word.
function __aliasclasses_long_option
    set -l word (string replace -r '=.*' '' -- $argv[1])
    set -l found
    for name in --warnings --json --dot --html --explain --lsp --trace --jobs --help --version
        if test $name = $word
            echo $name
            return
        end
        string match -q -- "$word*" $name; and set -a found $name
    end
    test (count $found) = 1; and echo $found
end

# An option, or FILE if the word does not start with "-" (it would be an
# option), or FILE after "--".
function __aliasclasses_wants_option
    string match -q -- 'options*' (__aliasclasses_position)
end

function __aliasclasses_wants_output
    contains -- (__aliasclasses_position) options 'options trace'
end

function __aliasclasses_wants_lsp
    test (__aliasclasses_position) = options
end

function __aliasclasses_wants_trace
    set -l position (__aliasclasses_position)
    string match -q -- 'options*' "$position"; and not string match -q -- '*lsp*' "$position"
end

function __aliasclasses_wants_file
    set -l position (__aliasclasses_position)
    if test "$position" = file
        return 0
    end
    string match -q -- 'options*' "$position"; and not string match -q -- '*lsp*' "$position"
    and not string match -q -- '-*' (commandline -ct)
end

complete -c aliasclasses -f
complete -c aliasclasses -n __aliasclasses_wants_file -F
complete -c aliasclasses -n __aliasclasses_wants_option -s W -l warnings -d 'Also write what the analysis takes in silently'
complete -c aliasclasses -n __aliasclasses_wants_trace -l trace -d 'Write every step of the merge loop on standard error'
complete -c aliasclasses -n __aliasclasses_wants_option -s j -l jobs -x -d 'Use up to N threads'
complete -c aliasclasses -n __aliasclasses_wants_option -s h -l help -d 'Print the help and exit'
complete -c aliasclasses -n __aliasclasses_wants_option -l version -d 'Print the version and exit'
complete -c aliasclasses -n __aliasclasses_wants_output -l json -d 'Print one JSON document instead of the report'
complete -c aliasclasses -n __aliasclasses_wants_output -l dot -d 'Print a Graphviz graph of the classes'
complete -c aliasclasses -n __aliasclasses_wants_output -l html -d 'Print one HTML page of the source'
complete -c aliasclasses -n __aliasclasses_wants_lsp -l lsp -d 'Serve editors as a language server'
complete -c aliasclasses -n __aliasclasses_wants_output -l explain -x -d 'Tell whether paths A and B are in one class, and why'

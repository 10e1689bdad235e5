# bash completion for tavolist: its commands, their options, and list files.

_tavolist_lists()
{
    # Folders, to go on into them, and list files in any case.
    local IFS=$'\n'
    local -a found
    found=($(compgen -d -- "$1"))
    found+=($(compgen -f -X '!*.[lL][sS][tT]' -- "$1"))
    COMPREPLY+=("${found[@]}")
    compopt -o filenames 2>/dev/null
}

_tavolist()
{
    local cur="${COMP_WORDS[COMP_CWORD]}"
    local prev="${COMP_WORDS[COMP_CWORD-1]}"
    COMPREPLY=()

    if ((COMP_CWORD == 1)); then
        COMPREPLY=($(compgen -W "index topics show find resolve links grep bookmarks --version --help" -- "$cur"))
        return
    fi

    local command="${COMP_WORDS[1]}" options=""
    case "$command" in
    index) options="--rebuild --no-index" ;;
    topics) options="--category --format --codepage" ;;
    find) options="--case --words --format --codepage" ;;
    grep) options="--case --words --regex --folder --count --raw --format --codepage" ;;
    resolve) options="--from" ;;
    links) options="--nth --offset" ;;
    bookmarks) options="--settings --codepage" ;;
    show) options="--nth --offset" ;;
    *) return ;;
    esac

    # A category is one character; nothing sensible to offer.
    if [[ "$command" == topics && "$prev" == --category ]]; then
        return
    fi
    case "$prev" in
    --format) COMPREPLY=($(compgen -W "text json" -- "$cur")); return ;;
    --codepage) COMPREPLY=($(compgen -W "437 1252" -- "$cur")); return ;;
    # The topic a target stands in: an identifier, not a file.
    --from) [[ "$command" == resolve ]] && return ;;
    # A number: nothing sensible to offer.
    --nth|--offset) return ;;
    esac

    # Words before this one that are not options: the list comes first.
    local i words=0
    for ((i = 2; i < COMP_CWORD; i++)); do
        case "${COMP_WORDS[i]}" in
        --category | --format | --codepage | --from) ((i++)) ;;
        -*) ;;
        *) ((words++)) ;;
        esac
    done

    if [[ "$cur" == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif ((words == 0)); then
        _tavolist_lists "$cur"
    fi
}

complete -F _tavolist tavolist

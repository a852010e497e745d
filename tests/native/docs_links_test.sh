#!/bin/sh
# The README and the documents under docs/: every relative link (pictures
# too) names a file that exists, and a link's #anchor a heading of that file;
# every document is linked from the README; the README stays under 250 lines.
#   docs_links_test.sh [ROOT]
set -eu
ROOT="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
cd "$ROOT"
failed=0
fail() {
    echo "$1" >&2
    failed=1
}

# The anchors of FILE's headings, as GitHub makes them: lower case, spaces to
# hyphens, every other character but letters, digits, "_" and "-" dropped.
anchors() {
    awk '/^```/ { fenced = !fenced; next } !fenced && /^#+ / { sub(/^#+ +/, ""); print }' "$1" |
        tr 'A-Z' 'a-z' | sed 's/[^a-z0-9 _-]//g; s/ /-/g'
}

for file in README.md docs/*.md; do
    dir="$(dirname "$file")"
    # Inline code is left out: its brackets are no links.
    links="$(awk '/^```/ { fenced = !fenced; next } !fenced' "$file" | sed 's/`[^`]*`//g' |
        grep -o '](\([^)]*\))' | sed 's/^](//; s/)$//; s/ .*//')" || true
    for link in $links; do
        case "$link" in
            http://* | https://* | mailto:*) continue ;;
        esac
        path="${link%%#*}"
        target="$file"
        [ -z "$path" ] || target="$dir/$path"
        if [ ! -e "$target" ]; then
            fail "$file: $link: no file $target"
            continue
        fi
        case "$link" in
            *#*)
                anchor="${link#*#}"
                anchors "$target" | grep -qx -- "$anchor" || fail "$file: $link: no heading #$anchor in $target"
                ;;
        esac
    done
done

for doc in docs/*.md; do
    grep -q "](\(\./\)\?$doc\(#[^)]*\)\?)" README.md || fail "README.md: no link to $doc"
done

lines="$(wc -l <README.md)"
[ "$lines" -lt 250 ] || fail "README.md: $lines lines, not under 250"

exit "$failed"

#!/usr/bin/env bash
# Every bundled template of every language exports with "kolaju --export" (the contact sheets
# are left in OUTPUT-FOLDER to look at), and each language offers every kind of document at
# least eight templates, in the same categories.
#   templates_test.sh KOLAJU CONTENT OUTPUT-FOLDER
set -uo pipefail
kolaju=$1 content=$2 out=$3
here=$(cd "$(dirname "$0")/.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$out"
"$here/contactsheet.sh" "$kolaju" "$content" "$out" || fail "not every template exports"
for language in en ja de es fr; do
  [ -s "$out/templates-$language.png" ] || fail "no contact sheet for $language"
  for category in seal card calendar divided Label; do
    n=$(find "$content/Template/$language/$category" -name '*.KJU' | wc -l)
    [ "$n" -ge 8 ] || fail "$language/$category holds $n templates, fewer than eight"
    [ -s "$content/Template/$language/$category/names.ini" ] || fail "$language/$category has no names file"
  done
  # The same templates in every language: only their words differ.
  diff <(cd "$content/Template/en" && find . -name '*.KJU' | sort) \
       <(cd "$content/Template/$language" && find . -name '*.KJU' | sort) > /dev/null \
    || fail "the $language templates are not the English ones"
done
echo "every template exports"

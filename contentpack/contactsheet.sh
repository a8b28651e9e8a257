#!/usr/bin/env bash
# Renders every bundled template with "kolaju --export" and lays the pictures out on one contact
# sheet per language, each labelled with its category and file name.
#   contactsheet.sh KOLAJU CONTENT OUTPUT-FOLDER [LANGUAGE...]
# CONTENT is the content folder (<build>/share/kolaju or <prefix>/share/kolaju); the sheets are
# OUTPUT-FOLDER/templates-<language>.png, the single exports are kept beside them. Every
# language when none is named. Exits 1, naming each, when a template does not export.
set -uo pipefail
[ $# -ge 3 ] || { echo "usage: contactsheet.sh KOLAJU CONTENT OUTPUT-FOLDER [LANGUAGE...]" >&2; exit 2; }
kolaju=$1 content=$2 out=$3
shift 3
languages=("$@")
[ ${#languages[@]} -gt 0 ] || languages=(en ja de es fr)

locale_of() {
  case $1 in
    ja) echo ja_JP.UTF-8 ;; de) echo de_DE.UTF-8 ;; es) echo es_ES.UTF-8 ;; fr) echo fr_FR.UTF-8 ;;
    *) echo en_US.UTF-8 ;;
  esac
}

# The exports must not read or change the settings of whoever runs this.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache
export QT_QPA_PLATFORM=offscreen

failed=0
for language in "${languages[@]}"; do
  root=$content/Template/$language
  [ -d "$root" ] || { echo "FAIL: no templates in $root" >&2; failed=1; continue; }
  mkdir -p "$out/$language"
  tiles=()
  count=0
  while IFS= read -r template; do
    relative=${template#"$root"/}
    picture=$out/$language/${relative//\//-}
    picture=${picture%.*}.png
    if ! LC_ALL=$(locale_of "$language") "$kolaju" --export "$template" "$picture" > "$out/$language/export.log" 2>&1 \
       || [ ! -s "$picture" ]; then
      echo "FAIL: $language/$relative does not export:" >&2
      cat "$out/$language/export.log" >&2
      failed=1
      continue
    fi
    # Read reduced: the paper templates are large pictures and montage holds every tile at once.
    tiles+=(-label "${relative%.*}" "${picture}[344x344]")
    count=$((count + 1))
  done < <(find "$root" -name '*.KJU' | sort)
  [ "$count" -gt 0 ] || { echo "FAIL: no templates in $root" >&2; failed=1; continue; }
  if command -v montage > /dev/null; then
    montage -background '#e8e8e8' -fill '#202020' -pointsize 14 "${tiles[@]}" -tile 6x -geometry 344x344+10+10 \
      -title "Kolaju templates ($language, $count)" "$out/templates-$language.png" \
      || { echo "FAIL: the contact sheet of $language could not be made" >&2; failed=1; }
  fi
  echo "$language: $count templates"
done
exit $failed

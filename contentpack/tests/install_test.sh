#!/usr/bin/env bash
# Installs the suite to a fresh prefix and runs the installed program there: programs,
# libraries, content and machine settings land where the installed layout puts them, the
# settings point at the installed content, and kolaju renders a bundled template with them.
# Usage: install_test.sh BUILD-FOLDER
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > "$prefix/install.log" || { cat "$prefix/install.log"; exit 1; }

fail() { echo "FAIL: $*" >&2; exit 1; }
for f in bin/kolaju bin/qpxframe bin/qpxcap bin/qpxsim lib/kolaju/libOrvoQpx.so lib/kolaju/libOrvoQPX.so \
         lib/kolaju/libOrvoQPXsim.so etc/kolaju/machine.reg \
         share/kolaju/Template/en/card share/kolaju/Template/ja/card share/kolaju/Frames share/kolaju/ClipArt share/kolaju/Calendar/Holiday.inf \
         share/kolaju/Masks share/kolaju/Samples share/applications/org.kolaju.Kolaju.desktop \
         share/man/man1/kolaju.1.gz share/icons/hicolor/48x48/apps/org.kolaju.Kolaju.png; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
grep -q "^\"BaseDir1\"=\"$prefix/share/kolaju/Template/{lang}\"" "$prefix/etc/kolaju/machine.reg" \
  || fail "the installed settings do not point at the installed templates"
# Read whole first: grep -q leaving early would break ldd's pipe and fail the pipeline.
libraries=$(env -u LD_LIBRARY_PATH ldd "$prefix/bin/kolaju")
grep -q "libOrvoQpx.so => $prefix/\(bin/\.\./\)\?lib/kolaju/" <<<"$libraries" \
  || fail "kolaju does not find the installed capture library"
# Installed by hand, the desktop's MIME database under the prefix knows the document type.
if command -v update-mime-database > /dev/null; then
  grep -q ':application/x-kolaju:\*\.kju$' "$prefix/share/mime/globs2" || fail "the MIME database does not know *.kju"
fi

export HOME=$prefix/home XDG_CONFIG_HOME=$prefix/home/.config XDG_DATA_HOME=$prefix/home/.data \
       XDG_CACHE_HOME=$prefix/home/.cache XDG_RUNTIME_DIR=$prefix/run QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
unset KOLAJU_MACHINE_REG KOLAJU_BINARY_DIR LD_LIBRARY_PATH
templates=$(find "$prefix/share/kolaju/Template/en/card" -name '*.KJU' | sort)
template=${templates%%$'\n'*}
"$prefix/bin/kolaju" --export "$template" "$prefix/card.png" || fail "the installed kolaju cannot export $template"
[ -s "$prefix/card.png" ] || fail "the export wrote nothing"
echo "installed and ran in $prefix"

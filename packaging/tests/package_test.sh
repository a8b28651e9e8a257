#!/usr/bin/env bash
# Makes the Debian package from a built tree, installs it with dpkg into a fresh root, checks
# the layout, the conffile, the dependencies, that every library resolves by the programs'
# RUNPATH and that lintian and the desktop's validators find nothing, runs the installed kolaju
# (--version and --export of a bundled template), upgrades over a changed machine settings file
# (the change stays), and purges the package: nothing may be left behind. Nothing is built here; the tree must be built already.
# Usage: package_test.sh SOURCE-FOLDER BUILD-FOLDER
set -euo pipefail
source=$1 build=$2

for tool in cpack dpkg dpkg-deb dpkg-shlibdeps readelf lintian desktop-file-validate appstreamcli update-mime-database; do
  command -v "$tool" > /dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v fakeroot > /dev/null || { echo "SKIP: not root and no fakeroot"; exit 77; }
  as_root=(fakeroot)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The package, from the tree as built.
cpack --config "$build/CPackConfig.cmake" -B "$work/pkg" > "$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack could not make the package"; }
debs=("$work"/pkg/kolaju_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "cpack made no kolaju_*.deb"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libqt6widgets6 libqt6printsupport6 libcups2 libturbojpeg0; do
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
conffiles=$(dpkg-deb --ctrl-tarfile "$deb" | tar -xOf - ./conffiles)
[ "$conffiles" = /etc/kolaju/machine.reg ] || fail "the conffiles are '$conffiles'"

# A fresh root with an empty package database; nothing the package depends on is in it.
root=$work/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
touch "$admin/status" "$admin/available"
dpkg_root() {
  "${as_root[@]}" dpkg --root="$root" --log=/dev/null --force-depends --force-not-root \
    --force-script-chrootless --force-confold "$@" < /dev/null
}
dpkg_root -i "$deb" > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg could not install the package"; }
[ "$(dpkg-query --admindir="$admin" -W -f='${Status}' kolaju)" = "install ok installed" ] \
  || fail "the package is not installed"

programs=(kolaju qpxframe qpxcap qpxsim)
for p in "${programs[@]}"; do
  for f in usr/bin/$p usr/share/man/man1/$p.1.gz; do [ -f "$root/$f" ] || fail "$f is not installed"; done
done
for f in usr/lib/kolaju/libOrvoQpx.so usr/lib/kolaju/libOrvoQPX.so usr/lib/kolaju/libOrvoQPXsim.so etc/kolaju/machine.reg \
         usr/share/kolaju/Template/en/card usr/share/kolaju/Template/ja/card usr/share/kolaju/Calendar/Holiday.inf \
         usr/share/applications/org.kolaju.Kolaju.desktop usr/share/applications/org.kolaju.QPXFrame.desktop \
         usr/share/mime/packages/kolaju.xml usr/share/metainfo/org.kolaju.Kolaju.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/org.kolaju.Kolaju.svg usr/share/icons/hicolor/16x16/apps/org.kolaju.Kolaju.png \
         usr/share/icons/hicolor/256x256/mimetypes/application-x-kolaju.png \
         usr/share/doc/kolaju/copyright usr/share/doc/kolaju/changelog.gz usr/lib/modules-load.d/kolaju.conf; do
  [ -e "$root/$f" ] || fail "$f is not installed"
done
[ ! -e "$root/usr/etc" ] || fail "settings were installed under /usr/etc"
grep -q '^"BaseDir1"="/usr/share/kolaju/Template/{lang}"' "$root/etc/kolaju/machine.reg" \
  || fail "the installed settings do not point at /usr/share/kolaju"

# Every program and library finds every library it needs, ours by the RUNPATH alone.
for elf in "$root"/usr/bin/* "$root"/usr/lib/kolaju/*.so; do
  resolved=$(env -u LD_LIBRARY_PATH ldd "$elf" 2>&1) || fail "ldd cannot read $elf"
  ! grep -q "not found" <<<"$resolved" || fail "$elf: $(grep 'not found' <<<"$resolved")"
done
# (Read whole first: grep -q leaving early would break the pipe and fail the pipeline.)
for p in "${programs[@]}"; do
  dynamic=$(readelf -d "$root/usr/bin/$p")
  grep -q 'RUNPATH.*\[\$ORIGIN/\.\./lib/kolaju\]' <<<"$dynamic" || fail "$p has no RUNPATH to lib/kolaju"
done
libraries=$(env -u LD_LIBRARY_PATH ldd "$root/usr/bin/kolaju")
grep -q "libOrvoQpx.so => $root/usr/bin/\.\./lib/kolaju/" <<<"$libraries" \
  || fail "kolaju does not find the installed capture library"

# What the desktop reads is valid, and the package is clean for Debian.
desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "a desktop entry is not valid"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.kolaju.Kolaju.metainfo.xml" > "$work/appstream.log" 2>&1 \
  || { cat "$work/appstream.log"; fail "the AppStream metadata is not valid"; }
mkdir -p "$work/mime/packages" && cp "$root/usr/share/mime/packages/kolaju.xml" "$work/mime/packages/"
update-mime-database "$work/mime" > "$work/mime.log" 2>&1 || { cat "$work/mime.log"; fail "the MIME type does not read"; }
grep -q '^50:application/x-kolaju:\*\.kju$' "$work/mime/globs2" || fail "the MIME type has no *.kju glob"
lintian --fail-on error,warning "$deb" > "$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian finds faults"; }

# The installed program runs. Its settings name /usr/share/kolaju; here that is inside the root.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.data \
       XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
unset KOLAJU_BINARY_DIR LD_LIBRARY_PATH
sed "s|=\"/usr/share/kolaju/|=\"$root/usr/share/kolaju/|" "$root/etc/kolaju/machine.reg" > "$work/machine.reg"
export KOLAJU_MACHINE_REG=$work/machine.reg
version=$("$root/usr/bin/kolaju" --version) || fail "kolaju --version failed"
grep -q "$(sed -n 's/^kolaju (\([^)]*\)).*/\1/p;q' "$source/packaging/debian/changelog")" <<<"$version" \
  || fail "kolaju --version says '$version'"
templates=$(find "$root/usr/share/kolaju/Template/en/card" -name '*.KJU' | sort)
template=${templates%%$'\n'*}
"$root/usr/bin/kolaju" --export "$template" "$work/card.png" || fail "the installed kolaju cannot export $template"
[ -s "$work/card.png" ] || fail "the export wrote nothing"
"$root/usr/bin/qpxsim" --help > /dev/null || fail "the installed qpxsim does not run"

# An upgrade keeps the administrator's change to the machine settings.
echo '; changed by the administrator' >> "$root/etc/kolaju/machine.reg"
dpkg_root -i "$deb" > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg could not upgrade the package"; }
grep -q '^; changed by the administrator' "$root/etc/kolaju/machine.reg" || fail "the upgrade replaced the changed settings"

# Purged, the package leaves nothing but the package database.
dpkg_root -P kolaju > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg could not purge the package"; }
left=$(cd "$root" && find . -mindepth 1 -not -path './var' -not -path './var/lib' -not -path './var/lib/dpkg' \
  -not -path './var/lib/dpkg/*')
[ -z "$left" ] || fail "left behind after purging: $left"
echo "packaged, installed, ran, upgraded and purged $(basename "$deb")"

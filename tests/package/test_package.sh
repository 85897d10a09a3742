#!/usr/bin/env bash
# The Debian package as an administrator meets it: CPack builds it from the build tree, its
# control fields name the runtime libraries, it unpacks into a scratch root with the client, the
# data tool, the demo installation, manual pages, the desktop entries and the kiosk session, and
# the unpacked data tool runs and grades an item headless. Lintian runs where it is installed.
# Usage: test_package.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$scratch"/out/veldan_*_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no veldan_<version>_<arch>.deb in $(ls "$scratch/out")"
echo "package: $(basename "$deb")"

info=$(dpkg-deb -I "$deb")
echo "$info" | grep -q '^ Package: veldan$' || fail "package name"
depends=$(echo "$info" | sed -n 's/^ Depends: //p')
for lib in libqt6widgets6 'libcrypto++8' libpugixml1v5 zlib1g libbz2-1.0 qt6-qpa-plugins; do
  echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib: $depends"
done
contents=$(dpkg-deb -c "$deb")
echo "$contents" | grep -q './etc/veldan/kiosk.conf' || fail "kiosk.conf missing"
conffiles=$(dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles)
echo "$conffiles" | grep -qx '/etc/veldan/kiosk.conf' || fail "kiosk.conf is not a conffile"

root="$scratch/root"
dpkg -x "$deb" "$root"
for f in usr/bin/veldan usr/bin/veldan-tool usr/bin/veldan-kiosk-session \
         usr/share/veldan/demo/Veldan0.dat usr/share/veldan/demo/Veldan4.dat usr/share/veldan/demo/SKINS \
         usr/share/man/man1/veldan.1.gz usr/share/man/man1/veldan-tool.1.gz \
         usr/share/applications/veldan-demo.desktop usr/share/xsessions/veldan-examen.desktop \
         usr/share/icons/hicolor/scalable/apps/veldan.svg usr/share/doc/veldan/copyright; do
  [ -e "$root/$f" ] || fail "$f is not in the package"
done
grep -q '^Name=Examen Veldan$' "$root/usr/share/xsessions/veldan-examen.desktop" || fail "session name"
grep -q -- '--kiosk' "$root/usr/bin/veldan-kiosk-session" || fail "the session does not start the kiosk"
zcat "$root/usr/share/man/man1/veldan.1.gz" | grep -q '^\.TH' || fail "veldan(1) is not a man page"
if command -v man >/dev/null; then
  page=$(man -l "$root/usr/share/man/man1/veldan-tool.1.gz" 2>/dev/null)
  echo "$page" | grep -q 'analyse' || fail "veldan-tool(1) does not render"
fi

# Libraries that only some item types use are depended on exactly when the programs link them.
linked=$(ldd "$root/usr/bin/veldan" "$root/usr/bin/veldan-tool")
for pair in libQt6Charts:libqt6charts6 libmuparser:libmuparser2v5; do
  if echo "$linked" | grep -q "${pair%%:*}"; then
    echo "$depends" | grep -q "${pair#*:}" || fail "the programs link ${pair%%:*} but Depends lacks ${pair#*:}"
  fi
done

help=$("$root/usr/bin/veldan-tool" --help)
echo "$help" | grep -q 'grade' || fail "veldan-tool --help"
version=$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/veldan" --version)
echo "$version" | grep -q '^veldan ' || fail "veldan --version"
out=$("$root/usr/bin/veldan-tool" grade "$source/demo/source/packages/1/Reactivo_I01.xml")
[ "$(echo "$out" | tail -n 1)" = "0" ] || fail "grade printed: $out"
listing=$("$root/usr/bin/veldan-tool" ls "$root/usr/share/veldan/demo/Veldan4.dat")
echo "$listing" | grep -q 'Reactivos.cfg' || fail "ls of the demo package"

if command -v lintian >/dev/null; then
  # Errors fail the test; warnings are shown. The demo's data files are not Debian policy's
  # business beyond their place, so only errors count.
  report=$(lintian --no-tag-display-limit "$deb" 2>&1 || true)
  echo "$report"
  if echo "$report" | grep -q '^E: '; then fail "lintian reports errors"; fi
fi
echo "package test passed"

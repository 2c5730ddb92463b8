#!/usr/bin/env bash
# Proves the package scripts/package.sh made: installs it with apt into a
# fresh Debian 12 made with debootstrap (a throw-away root under build/),
# runs the three executables from PATH there, validates the installed desktop
# entry and metainfo and the package itself, then removes it and checks that
# nothing of it is left under /usr. As root, with the network to Debian's
# mirror.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

debs=(build/packages/skyvane32_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "test-package: run scripts/package.sh first" >&2; exit 1; }
deb=$here/${debs[0]}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)
# A real receiver's capture where the build found them, else the virtual
# receiver's, which is kept in the tree.
captures_dir=$(sed -n 's/^SKYVANE_CAPTURES_DIR:PATH=//p' build/CMakeCache.txt)
shopt -s nullglob
captures=("$captures_dir"/*.rnb tests/reports/captures/virtual-receiver.rnb)
shopt -u nullglob
id=org.skyvane32.skyvane32
scripts/install-packages.sh "Testing the package" debootstrap lintian desktop-file-utils appstream

fail() {
  echo "test-package: $*" >&2
  exit 1
}

# Lintian: no error and no warning; what it says below that is in
# docs/developer-guide.md.
lintian --fail-on error,warning "$deb" || fail "lintian found errors or warnings in $(basename "$deb")"
echo "lintian: clean"

root=$here/build/package-root
tear_down() {
  umount "$root/proc" 2>/dev/null || true
  rm -rf "$root"
}
trap tear_down EXIT
tear_down
echo "Making a Debian 12 root with debootstrap..."
debootstrap --variant=minbase bookworm "$root" "$mirror" >build/package-root.log 2>&1 \
  || { tail -20 build/package-root.log; fail "debootstrap failed"; }
mount -t proc proc "$root/proc"
in_root() {
  chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}
(cd "$root" && find usr | sort) >build/package-root-before.txt

cp "$deb" "$root/tmp/"
cp "${captures[0]}" "$root/tmp/capture.rnb"
echo "Installing $(basename "$deb") with apt..."
in_root apt-get update -qq
in_root apt-get install -y -qq "/tmp/$(basename "$deb")" >build/package-install.log 2>&1 \
  || { tail -20 build/package-install.log; fail "apt-get could not install the package"; }
in_root dpkg -L skyvane32 | sort >build/package-files.txt

# From PATH, as a user of the system starts them.
[ "$(in_root skyvane32 --version)" = "Skyvane32 $version" ] || fail "skyvane32 --version is not $version"
in_root skyvane32-sim --help | grep -q -- "--model" || fail "skyvane32-sim --help"
in_root skyvane32-decode /tmp/capture.rnb >build/package-decoded.txt || fail "skyvane32-decode failed"
build/reports/skyvane32-decode "${captures[0]}" | cmp -s - build/package-decoded.txt \
  || fail "the installed skyvane32-decode reads ${captures[0]} otherwise than the build's"
# The program's windows on its virtual receiver, with the installed Qt: still
# running after a few seconds is what is asked.
status=0
in_root env QT_QPA_PLATFORM=offscreen timeout 5 skyvane32 SIM >/dev/null 2>build/package-run.log || status=$?
[ "$status" -eq 124 ] || { cat build/package-run.log; fail "skyvane32 SIM ended with status $status"; }
for page in skyvane32 skyvane32-sim skyvane32-decode; do
  [ -f "$root/usr/share/man/man1/$page.1.gz" ] || fail "no manual page $page(1)"
done
zcat "$root/usr/share/man/man1/skyvane32.1.gz" | grep -q dialout || fail "skyvane32(1) says nothing of the dialout group"
grep -q "\*\.rnb" "$root/usr/share/mime/globs2" || fail "the record file type is not in the MIME database"
echo "installed: runs from PATH"

desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --explain "$root/usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"

echo "Removing it..."
in_root apt-get purge -y -qq --autoremove skyvane32 >build/package-remove.log 2>&1 \
  || { tail -20 build/package-remove.log; fail "apt-get could not remove the package"; }
(cd "$root" && find usr | sort) >build/package-root-after.txt
left=$(comm -13 build/package-root-before.txt build/package-root-after.txt)
[ -z "$left" ] || { echo "$left" >&2; fail "removing the package left these under /usr"; }
! grep -rlI "$id\|skyvane32" "$root/usr" || fail "files under /usr still name the package"
echo "test-package: built, installed, run, validated and removed cleanly"

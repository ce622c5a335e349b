#!/usr/bin/env bash
# Packs what the build made into the Debian package (cpack -G DEB, stripped, dependencies from
# dpkg-shlibdeps) in a temporary folder and checks it with dpkg-deb and lintian.
set -euo pipefail
build="$1"
version="$2"
source "$(dirname "$0")/install_files.sh"

work="$(mktemp -d /tmp/sondrel-deb-XXXXXX)"
trap 'rm -rf "$work"' EXIT
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log") ||
    fail "cpack: $(cat "$work/cpack.log")"
debs=("$work"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made ${#debs[@]} packages: $(cat "$work/cpack.log")"
deb="${debs[0]}"

info="$(dpkg-deb --info "$deb")"
for line in "Package: sondrel" "Version: $version" "Section: sound" \
    "Description: control console for the Sondrel broadcast audio processor"; do
    grep -qF " $line" <<<"$info" || fail "control file lacks \"$line\": $info"
done
# Found by dpkg-shlibdeps, not written by hand.
grep -qE "^ Depends:.*libqt6widgets6.*libexpat1|^ Depends:.*libexpat1.*libqt6widgets6" <<<"$info" ||
    fail "no Qt and expat dependencies: $info"
grep -q "^  The Sondrel console connects" <<<"$info" || fail "no long description: $info"

contents="$(dpkg-deb --contents "$deb")"
for f in "${installed_files[@]}"; do
    grep -q " \./usr/$f\$" <<<"$contents" || fail "not in the package: /usr/$f"
done
! grep -v " \./usr/" <<<"$contents" | grep -qv " \./$" || fail "files outside /usr: $contents"
! grep -v "^[-d]rw[-x]r-[-x]r-[-x] root/root " <<<"$contents" | grep -q . ||
    fail "files not owned by root or not world-readable: $contents"

dpkg-deb -x "$deb" "$work/x"
for p in "${programs[@]}"; do
    file "$work/x/usr/bin/$p" | grep -q ", stripped" || fail "/usr/bin/$p is not stripped"
done

lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian: $(cat "$work/lintian.log")"
cat "$work/lintian.log"
echo "debian package: ok ($(du -h "$deb" | cut -f1))"

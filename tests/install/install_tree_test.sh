#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR (prefix /usr) and checks the installed application: every
# file, the desktop entry, the AppStream metadata, the manual pages, the programs' --version, and a console
# started offscreen from an unrelated folder with a fresh home: it loads the installed default skin with no
# fallback, writes only in its data folder and nothing under DESTDIR.
set -euo pipefail
build="$1"
version="$2"
source "$(dirname "$0")/install_files.sh"

work="$(mktemp -d /tmp/sondrel-install-XXXXXX)"
console_pid=""
trap '[ -n "$console_pid" ] && kill -9 "$console_pid" 2>/dev/null; rm -rf "$work"' EXIT
dest="$work/dest"
root="$dest/usr"
DESTDIR="$dest" cmake --install "$build" --prefix /usr >"$work/install.log"

for f in "${installed_files[@]}"; do
    [ -f "$root/$f" ] || fail "not installed: /usr/$f"
done
for p in "${programs[@]}"; do
    [ -x "$root/bin/$p" ] || fail "/usr/bin/$p is not executable"
done
for s in "${icon_sizes[@]}"; do
    file "$root/share/icons/hicolor/${s}x${s}/apps/$app_id.png" | grep -q "PNG image data, $s x $s," ||
        fail "the ${s}x${s} icon is not a $s x $s PNG"
done

desktop-file-validate "$root/share/applications/$app_id.desktop" || fail "desktop-file-validate"
grep -qx "Icon=$app_id" "$root/share/applications/$app_id.desktop" || fail "the desktop entry names another icon"
appstreamcli validate --no-net "$root/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"

for p in "${programs[@]}"; do
    page="$root/share/man/man1/$p.1.gz"
    out="$(MANWIDTH=100 man -l "$page" 2>"$work/man.err")" || fail "man -l $p.1.gz"
    [ ! -s "$work/man.err" ] || fail "man -l $p.1.gz: $(cat "$work/man.err")"
    grep -q -- "--help" <<<"$out" || fail "the manual page of $p has no options: $out"
    grep -q "$version" <<<"$out" || fail "the manual page of $p does not name version $version"
    [ "$("$root/bin/$p" --version)" = "$p $version" ] || fail "$p --version: $("$root/bin/$p" --version)"
done

# The console, as the menu would start it: another working directory, a home of its own.
home="$work/home"
elsewhere="$work/elsewhere"
mkdir -p "$home" "$elsewhere"
find "$dest" -printf '%p %y %s %m %T@\n' | sort >"$work/before"
cd "$elsewhere"
env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
    "$root/bin/sondrel" 2>"$work/console.err" &
console_pid=$!
# "DATA DIR" comes once its quit-signal handler is in place; SIGTERM is then taken from the event loop,
# after the skin was loaded and the window shown, and closes it as "Exit" does.
for _ in $(seq 600); do
    grep -q "DATA DIR" "$work/console.err" && break
    kill -0 "$console_pid" 2>/dev/null || break
    sleep 0.1
done
grep -q "DATA DIR" "$work/console.err" || fail "the console did not start: $(cat "$work/console.err")"
kill -TERM "$console_pid"
rc=0
wait "$console_pid" || rc=$?
console_pid=""
[ "$rc" -eq 0 ] || fail "the console ended with $rc: $(cat "$work/console.err")"

data="$home/Documents/Melkar/sondrel"
log="$data/skin.log"
[ -f "$log" ] || fail "no diagnostic log in the data folder"
grep -q "Skin \"default\" loaded from /.*/usr/share/sondrel/gl_skins/default.skin" "$log" ||
    fail "the installed default skin was not loaded: $(cat "$log")"
! grep -q -i "error\|warning\|fallback" "$log" || fail "the log has complaints: $(cat "$log")"
[ -f "$data/Sondrel_zephan.ini" ] || fail "no application store in the data folder"
grep -q "WINDOW" "$data/Sondrel_zephan.ini" || fail "the window position was not stored"
[ -z "$(ls -A "$elsewhere")" ] || fail "the console wrote into its working directory: $(ls -A "$elsewhere")"
find "$dest" -printf '%p %y %s %m %T@\n' | sort >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "something under DESTDIR changed"
echo "install tree: ok"

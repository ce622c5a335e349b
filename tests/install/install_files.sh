# Sourced by the install tests: the files an installed console has below PREFIX.
app_id=com.melkar.Sondrel
programs=(sondrel sondrel-tool sondrel-unit Drossweld)
icon_sizes=(16 32 48 64 128 256)
installed_files=(
    share/sondrel/Sondrel_sgmap.bin
    share/sondrel/gl_skins/default.skin
    share/sondrel/gl_skins/default/skin.xml
    share/sondrel/dissector/sondrel.lua
    share/sondrel/dissector/sondrel_params.lua
    share/applications/$app_id.desktop
    share/metainfo/$app_id.metainfo.xml
    share/doc/sondrel/copyright
    share/doc/sondrel/changelog.gz
)
for p in "${programs[@]}"; do installed_files+=("bin/$p" "share/man/man1/$p.1.gz"); done
for s in "${icon_sizes[@]}"; do installed_files+=("share/icons/hicolor/${s}x${s}/apps/$app_id.png"); done

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the package installs besides the program passes the desktop's own checks: the
# desktop entry, the AppStream metainfo and the icons it names.
source "$(dirname "$0")/common.bash"
require_tools desktop-file-validate appstreamcli
src=${QUENDERLY_SOURCE:-$(dirname "$0")/../..}
make_workdir

out=$(desktop-file-validate "$src/resources/quenderly.desktop" 2>&1)
[ -z "$out" ] && pass "desktop-file-validate has nothing to say" || fail "desktop entry: $out"
entry() { sed -n "s/^$1=//p" "$src/resources/quenderly.desktop"; }
[ "$(entry Exec)" = "quenderly %F" ] && pass "Exec takes files" || fail "Exec=$(entry Exec)"
[ "$(entry MimeType)" = "text/plain;" ] && pass "opens text/plain" || fail "MimeType=$(entry MimeType)"

metainfo=$src/resources/org.quenderly.Quenderly.metainfo.xml
if appstreamcli validate --no-net "$metainfo" >"$work/as.txt" 2>&1; then
    pass "appstreamcli validate passes"
else
    fail "appstreamcli: $(cat "$work/as.txt")"
fi
for tag in "<metadata_license>CC0-1.0<" "<project_license>GPL-3.0-or-later<" "<screenshot " \
    "<release version=\"$("${QUENDERLY_BIN:-false}" --version 2>/dev/null |
        sed -n 's/^quenderly \([0-9.]*\)$/\1/p')\""; do
    grep -qF "$tag" "$metainfo" && pass "metainfo has $tag" || fail "metainfo lacks $tag"
done
grep -qF "<launchable type=\"desktop-id\">quenderly.desktop<" "$metainfo" &&
    pass "metainfo launches the desktop entry" || fail "metainfo launchable"

[ "$(entry Icon)" = quenderly ] && [ -f "$src/resources/icons/quenderly.svg" ] &&
    pass "a scalable icon for Icon=quenderly" || fail "no scalable icon"
if command -v xmllint >/dev/null; then
    xmllint --noout "$src/resources/icons/quenderly.svg" 2>"$work/svg.txt" &&
        pass "the SVG icon is well-formed" || fail "SVG: $(cat "$work/svg.txt")"
fi

finish

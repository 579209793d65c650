#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A job through CUPS's real filter chain (cups-filters: pdftopdf, pdftops) for a generic
# PostScript printer into a backend that keeps the PostScript: the copies, sides and paper
# chosen reach it as the printer's features, and the queue adds no second N-up of its own
# (lpoptions number-up=2 stays out, while lp on the same queue would apply it).
source "$(dirname "$0")/common.bash"
require_quenderly
require_tools pdfinfo timeout lp lpoptions
[ -x /usr/lib/cups/filter/pdftopdf ] && [ -x /usr/lib/cups/filter/pdftops ] ||
    skip "cups-filters (pdftopdf, pdftops) is not installed"
make_workdir
# A root cupsd runs the filters as lp, which must reach the work folder.
[ "$(id -u)" -ne 0 ] || chmod 755 "$work"
cd "$work"
start_private_cups
export HOME=$work/home
mkdir -p "$HOME"

# A PostScript printer as a generic PPD describes one: two papers, two-sided printing.
cat >ps.ppd <<'PPD'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "QPS.PPD"
*Manufacturer: "Quenderly"
*Product: "(PostScript Test)"
*ModelName: "PostScript Test"
*ShortNickName: "PostScript Test"
*NickName: "PostScript Test"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 36 577 806"
*ImageableArea Letter/US Letter: "18 36 594 756"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/US Letter: "612 792"
*OpenUI *Duplex/2-Sided Printing: PickOne
*OrderDependency: 20 AnySetup *Duplex
*DefaultDuplex: None
*Duplex None/Off: "<</Duplex false>>setpagedevice"
*Duplex DuplexNoTumble/Long Edge: "<</Duplex true/Tumble false>>setpagedevice"
*Duplex DuplexTumble/Short Edge: "<</Duplex true/Tumble true>>setpagedevice"
*CloseUI: *Duplex
*DefaultFont: Courier
*Font Courier: Standard "(002.004S)" Standard ROM
PPD
cat >"$cups_dir/lib/backend/capture" <<SH
#!/bin/sh
[ \$# -eq 0 ] && { echo 'direct capture "Unknown" "Keeps what the filters made"'; exit 0; }
out="$cups_dir/jobs/\$1"
if [ -n "\${6:-}" ]; then cat "\$6"; else cat; fi >"\$out.ps.tmp" && mv "\$out.ps.tmp" "\$out.ps"
SH
chmod 700 "$cups_dir/lib/backend/capture"
lpadmin -p postscript -E -v capture:/ -P ps.ppd 2>lpadmin.txt ||
    skip "cannot add a PostScript queue: $(cat lpadmin.txt)"

settings "Rows=1" "Columns=1" "Page Break Option=0" "Footer Options=0"
for i in 1 2 3; do echo "SHEET$i" >"s$i.txt"; done

# The PostScript the backend got for the newest job, once it is there.
newest_ps() {
    local f last=0 n
    for f in "$cups_dir"/jobs/*.ps; do
        [ -e "$f" ] || continue
        n=$(basename "$f" .ps)
        [ "$n" -gt "$last" ] && last=$n
    done
    echo "$cups_dir/jobs/$last.ps"
}
feature() { sed -n "s/^%%BeginFeature: \*$1 //p" "$ps" | tr -d '\r' | tail -1; }
ps_pages() { sed -n 's/^%%Pages: \([0-9][0-9]*\).*/\1/p' "$ps" | tail -1; }
copies() {
    local n
    n=$(sed -n 's/^%RBINumCopies: *\([0-9]*\).*/\1/p' "$ps" | tail -1)
    echo "${n:-1}"
}
check() { [ "$2" = "$3" ] && pass "$1: $2" || fail "$1: got '$2', wanted '$3'"; }

expect_status 0 "nothing chosen" timeout 120 "$QUENDERLY_BIN" -d postscript --wait s1.txt s2.txt s3.txt
ps=$(newest_ps)
check "the queue's paper" "$(feature PageSize)" A4
check "the queue's sides" "$(feature Duplex)" None
check "one copy" "$(copies)" 1
check "three sheets" "$(ps_pages)" 3

expect_status 0 "-n 3 --sides two-sided-long-edge --media Letter" timeout 120 \
    "$QUENDERLY_BIN" -d postscript -n 3 --sides two-sided-long-edge --media Letter --wait \
    s1.txt s2.txt s3.txt
ps=$(newest_ps)
check "--media Letter" "$(feature PageSize)" Letter
check "--sides two-sided-long-edge" "$(feature Duplex)" DuplexNoTumble
check "-n 3" "$(copies)" 3
check "three sheets, each once" "$(ps_pages)" 3

# The queue's own N-up stays out of our job, which lays its pages out itself.
lpoptions -p postscript -o number-up=2 >/dev/null
expect_status 0 "lpoptions number-up=2" timeout 120 "$QUENDERLY_BIN" -d postscript --wait \
    s1.txt s2.txt s3.txt
ps=$(newest_ps)
check "no second N-up: three sheets" "$(ps_pages)" 3
"$QUENDERLY_BIN" -o ours.pdf s1.txt s2.txt s3.txt 2>/dev/null
[ "$(pages ours.pdf)" = 3 ] || fail "our PDF has $(pages ours.pdf) pages"
lp -d postscript ours.pdf >/dev/null 2>&1
for _ in $(seq 200); do [ "$(newest_ps)" != "$ps" ] && break; sleep 0.1; done
ps=$(newest_ps)
check "while lp on the queue applies it to the same PDF" "$(ps_pages)" 2
lpoptions -p postscript -r number-up >/dev/null 2>&1

finish

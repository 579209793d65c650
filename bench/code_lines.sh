# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the comparison scripts, so they print the same file.
# Code-like lines: indentation by tabs, identifiers, numbers, comments; about 50 bytes each.
generate() { # lines file
    awk -v n="$1" 'BEGIN {
        srand(7)
        split("valueCount itemIndex lineBuffer lastResult byteOffset nameLength runningTotal parserState nextNode", w, " ")
        for (i = 1; i <= n; i++) {
            depth = int(rand() * 4); line = ""
            for (d = 0; d < depth; d++) line = line "\t"
            a = w[1 + int(rand() * 9)]; b = w[1 + int(rand() * 9)]
            k = i % 5
            if (k == 0) line = line "if (" a " > " int(rand() * 1000) ") {\t/* check " i " */"
            else if (k == 1) line = line a " = " b " * " int(rand() * 100) " + baseOffset;\t// scaled"
            else if (k == 2) line = line "for (int i = 0; i < " b "; ++i)\t// loop over the items"
            else if (k == 3) line = line "return computeChecksum(" a ", " b ", " i ");"
            else line = line "}\t\t/* end of block " i " */"
            printf "%s\n", line
        }
    }' >"$2"
}

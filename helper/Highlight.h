// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <KSyntaxHighlighting/Definition>

// Highlights the lines of one file in the protocol's run encoding, line after line in
// order. The lines are cut into chunks highlighted at once on up to `threads` threads, each
// from the definition's initial state; a chunk whose real starting state (the end state of
// the chunk before it) differs from that is highlighted again from the real one, so the
// result is the same as one pass from the first line at any thread count.
std::string HighlightLines(const KSyntaxHighlighting::Definition& definition,
                           const std::vector<std::string_view>& lines, unsigned threads);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class ISurface;

// The device capabilities a job is planned with.
struct DeviceCaps {
    int horzRes = 0;
    int vertRes = 0;
    int logPixelsX = 0;
    int logPixelsY = 0;
    int physicalWidth = 0;
    int physicalHeight = 0;
    int physicalOffsetX = 0;
    int physicalOffsetY = 0;
};

DeviceCaps ReadDeviceCaps(const ISurface& dc);

struct MarginsMm {
    double top = 0;
    double bottom = 0;
    double left = 0;
    double right = 0;
};

// Edges of the text area in surface coordinates (origin at the printable area's top-left).
// The even edges are those of even sheets when top and bottom margins are swapped.
struct TextAreaEdges {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int evenLeft = 0;
    int evenTop = 0;
    int evenRight = 0;
    int evenBottom = 0;
};

// Left and top edges are moved by the printable area's offset; right and bottom are measured
// from the paper's far edges and are not. Results saturate instead of overflowing.
TextAreaEdges ComputeEdges(const DeviceCaps& caps, const MarginsMm& margins);

// True when the text area reaches outside the printable area on some sheet.
bool IsOutsidePrintableArea(const TextAreaEdges& edges, const DeviceCaps& caps, bool swapMargins);

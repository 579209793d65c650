// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "paper/JobPrinter.h"

// The printer settings of a run without a window (-o, -p, -d): the paper given and the
// orientation the settings load, with no QPrinter and no CUPS query, so such a run starts
// fast and needs no GUI platform. The printable-area figures are measured on the PDF
// stand-in.
class CPdfPrinterSettings final : public IJobPrinter {
public:
    explicit CPdfPrinterSettings(const JobPaper& paper) : m_paper(paper) {}

    bool GetLandscape(bool& landscape) override;
    bool SetLandscape(bool landscape) override;
    std::unique_ptr<ISurface> CreateDefaultPrinterSurface(bool landscape) override;

    QPrinter* SharedPrinter() override { return nullptr; }
    JobPaper Paper() const override { return m_paper; }
    bool Landscape() const override { return m_landscape; }
    std::string Queue() const override { return {}; }
    void ResetToMinimumMargins() override {}

private:
    JobPaper m_paper;
    bool m_landscape = false;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <utility>

#include "job/PrintJob.h"

// A job planned on a surface that this owns. The plan is ended (its files let go) before
// the surface it was measured on is released, on every way out; End may do it earlier.
// The job itself outlives this.
template <class Surface> class CJobPlan {
public:
    CJobPlan(CPrintJob& job, std::unique_ptr<Surface> surface)
        : m_job(job), m_surface(std::move(surface)) {}
    ~CJobPlan() { End(); }
    CJobPlan(const CJobPlan&) = delete;
    CJobPlan& operator=(const CJobPlan&) = delete;

    CPrintJob& Job() const { return m_job; }
    Surface& GetSurface() const { return *m_surface; }

    // Ends the job's plan now; the surface stays until this goes.
    void End() {
        if (m_live) {
            m_live = false;
            m_job.OnEndPrinting();
        }
    }

private:
    CPrintJob& m_job;
    std::unique_ptr<Surface> m_surface;
    bool m_live = true;
};

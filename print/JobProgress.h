// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Progress of a long step (paginating, producing pages, waiting for the printer) with a
// way to cancel it.
class IJobProgress {
public:
    virtual ~IJobProgress() = default;
    virtual void Start(const QString& label, int maximum) = 0;
    // False once the user asked to cancel.
    virtual bool Update(int value, const QString& label = QString()) = 0;
    virtual void Finish() = 0;
};

// Headless runs show nothing and cannot be cancelled.
class CSilentProgress : public IJobProgress {
public:
    void Start(const QString&, int) override {}
    bool Update(int, const QString&) override { return true; }
    void Finish() override {}
};

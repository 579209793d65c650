// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Progress of a long step (paginating, producing pages, waiting for the printer) with a
// way to cancel it. Labels are UTF-8.
class IJobProgress {
public:
    virtual ~IJobProgress() = default;
    virtual void Start(const std::string& label, int maximum) = 0;
    // False once the user asked to cancel.
    virtual bool Update(int value, const std::string& label = {}) = 0;
    virtual void Finish() = 0;
};

// Headless runs show nothing and cannot be cancelled.
class CSilentProgress : public IJobProgress {
public:
    void Start(const std::string&, int) override {}
    bool Update(int, const std::string&) override { return true; }
    void Finish() override {}
};

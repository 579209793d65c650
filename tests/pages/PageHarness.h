// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QWidget>

#include "pages/PageControls.h"
#include "pages/TabPage.h"
#include "settings/QuenderlyDoc.h"
#include "tests/support/Fakes.h"

// A settings record loaded with its defaults from an empty in-memory store, a fake printer
// in portrait, and a host widget standing in for the tab widget's display area.
struct PageHarness {
    MemoryStore store;
    FakePrinter printer;
    CQuenderlyDoc doc{&store, &printer};
    QWidget host;

    PageHarness() {
        doc.LoadSettings();
        host.resize(640, 480);
    }

    bool Create(CTabPage& page) { return page.CreatePage(QRect(0, 0, 640, 480), &host, &doc); }

    // What "Restore original settings" does to a page.
    void Restore(CTabPage& page) {
        doc.RemoveSettings();
        doc.LoadSettings();
        page.RefreshFromSettings();
    }
};

template <typename Control> Control* Find(const QWidget& page, int id) {
    return page.findChild<Control*>(ControlName(id));
}

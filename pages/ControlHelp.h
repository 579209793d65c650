// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// What's This texts for each control of a page, found by the control's number; the page's
// template number picks the table. Controls without a text of their own keep the page's.
// Returns how many controls got a text.
int ApplyControlHelp(QWidget& page, unsigned templateId);

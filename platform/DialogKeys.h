// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Qt's print and page setup dialogs leave most of their controls without an access key,
// and in German two of the print dialog's share one. These give those controls the
// program's words, with keys that differ among what is reachable at one time: the dialog's
// own controls, and beside them the controls of one options tab.
void GivePrintDialogKeys(QWidget& dialog);
void GivePageSetupKeys(QWidget& dialog);

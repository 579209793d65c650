// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's own warnings (a missing runtime folder, a font it cannot find) go to stderr in the
// program's form, "quenderly: ...", like every other message; debug output is dropped.
void UseProgramMessageForm();

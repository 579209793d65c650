// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

#include "highlight/StyleLooks.h"
#include "interfaces/Highlighter.h"

// The highlighter of one job: the helper program `quenderly-highlight`, started when this
// is made (so it loads while the job paginates) and ended with it, spoken to over a socket
// pair. A helper that is missing, dies, answers what the protocol does not allow or stays
// silent too long is ended for the rest of the job: its files print plain and Warning()
// names the first of them.
class CHelperHighlighter final : public IHighlighter {
public:
    // program: the helper to start; empty finds it beside the running program.
    // threads: how many threads it may use for one file (0: one per core).
    explicit CHelperHighlighter(std::string program = {}, unsigned threads = 0);
    ~CHelperHighlighter() override;
    CHelperHighlighter(const CHelperHighlighter&) = delete;
    CHelperHighlighter& operator=(const CHelperHighlighter&) = delete;

    std::shared_ptr<const IFileHighlight> Highlight(const HighlightSource& source,
                                                    HighlightMode mode) override;
    std::vector<std::string> Languages() override;
    std::string Warning() const override { return m_warning; }

    // The helper beside the running program: in its folder (a build tree), or installed
    // under libexec beside the folder of the command. Never from PATH. The environment's
    // QUENDERLY_HIGHLIGHT_HELPER names another one.
    static std::string FindHelper();
    // How long the helper may stay silent while it owes an answer, in milliseconds.
    void SetPatience(int milliseconds) { m_patience = milliseconds; }

private:
    class Channel;
    bool Greet();
    // Ends the helper; the warning is the core's sentence with the file put in.
    void Fail(int sentence, const std::string& file);

    std::string m_program;
    unsigned m_threads;
    int m_patience = 20000;
    std::unique_ptr<Channel> m_channel;
    bool m_greeted = false;
    bool m_failed = false;
    ThemeStyles m_theme{};
    std::string m_warning;
};

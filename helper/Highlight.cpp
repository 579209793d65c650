// SPDX-License-Identifier: GPL-3.0-or-later
#include "Highlight.h"

#include <algorithm>
#include <cstdint>
#include <thread>

#include <QString>

#include <KSyntaxHighlighting/AbstractHighlighter>
#include <KSyntaxHighlighting/Format>
#include <KSyntaxHighlighting/State>
#include <KSyntaxHighlighting/Theme>

#include "highlight/HighlightProtocol.h"

using namespace KSyntaxHighlighting;

namespace {

// Lines below this many per chunk are not worth a thread of their own.
constexpr std::size_t kMinChunk = 4000;

class CRunCollector final : public AbstractHighlighter {
public:
    explicit CRunCollector(const Definition& definition) { setDefinition(definition); }

    // Highlights one line from state, appends its encoded runs to out and returns the state
    // after it.
    State Line(std::string_view utf8, const State& state, std::string& out) {
        m_runs.clear();
        const QString text = QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
        const State next = highlightLine(text, state);
        HighlightProtocol::PutVarint(out, static_cast<std::uint32_t>(m_runs.size()));
        std::uint32_t end = 0;
        for (const Run& run : m_runs) {
            HighlightProtocol::PutVarint(out, run.offset - end);
            HighlightProtocol::PutVarint(out, run.length);
            out += static_cast<char>(run.style);
            end = run.offset + run.length;
        }
        return next;
    }

protected:
    void applyFormat(int offset, int length, const Format& format) override {
        if (length <= 0 || offset < 0 || !format.isValid())
            return;
        const auto style = static_cast<std::uint8_t>(format.textStyle());
        if (style == 0 || style >= HighlightProtocol::kStyleCount)
            return;
        const auto from = static_cast<std::uint32_t>(offset);
        const auto count = static_cast<std::uint32_t>(length);
        if (!m_runs.empty()) {
            Run& last = m_runs.back();
            if (from < last.offset + last.length)
                return; // the library never overlaps formats; keep the encoding sound anyway
            if (last.style == style && last.offset + last.length == from) {
                last.length += count;
                return;
            }
        }
        m_runs.push_back(Run{from, count, style});
    }

private:
    struct Run {
        std::uint32_t offset;
        std::uint32_t length;
        std::uint8_t style;
    };
    std::vector<Run> m_runs;
};

// A chunk notes its state and where its runs stand every kCheckpoint lines, so a chunk
// done again from another state stops as soon as it is back in step with the first pass.
constexpr std::size_t kCheckpoint = 64;

struct Checkpoint {
    std::size_t line = 0;
    std::size_t runsAt = 0;
    State state; // before the line
};

struct Chunk {
    std::size_t from = 0;
    std::size_t to = 0;
    State start; // the state it was highlighted from
    State end;
    std::string runs;
    std::vector<Checkpoint> checkpoints;
};

void HighlightChunk(const Definition& definition, const std::vector<std::string_view>& lines,
                    Chunk& chunk) {
    CRunCollector collector(definition);
    chunk.runs.clear();
    chunk.checkpoints.clear();
    State state = chunk.start;
    for (std::size_t i = chunk.from; i < chunk.to; ++i) {
        if ((i - chunk.from) % kCheckpoint == 0 && i != chunk.from)
            chunk.checkpoints.push_back(Checkpoint{i, chunk.runs.size(), state});
        state = collector.Line(lines[i], state, chunk.runs);
    }
    chunk.end = state;
}

// Highlights chunk again from start: up to the first checkpoint where the state agrees
// with the first pass, whose runs then stand from there on.
void Rehighlight(const Definition& definition, const std::vector<std::string_view>& lines,
                 Chunk& chunk, const State& start) {
    CRunCollector collector(definition);
    std::string runs;
    State state = start;
    std::size_t next = 0;
    for (std::size_t i = chunk.from; i < chunk.to; ++i) {
        if (next < chunk.checkpoints.size() && chunk.checkpoints[next].line == i) {
            const Checkpoint& mark = chunk.checkpoints[next++];
            if (mark.state == state) {
                runs.append(chunk.runs, mark.runsAt, std::string::npos);
                chunk.runs = std::move(runs);
                chunk.start = start;
                chunk.checkpoints.clear();
                return; // the end state is the first pass's
            }
        }
        state = collector.Line(lines[i], state, runs);
    }
    chunk.runs = std::move(runs);
    chunk.start = start;
    chunk.end = state;
    chunk.checkpoints.clear();
}

} // namespace

std::string HighlightLines(const Definition& definition, const std::vector<std::string_view>& lines,
                           unsigned threads) {
    // Load the definition and every one it includes before threads share them.
    (void)definition.includedDefinitions();
    CRunCollector first(definition);
    std::string scratch;
    // The state a chunk starts from when nothing comes before it.
    const State initial = first.Line({}, State(), scratch);

    const std::size_t count = lines.size();
    const std::size_t most = std::max<std::size_t>(1, count / kMinChunk);
    const std::size_t chunks = std::min<std::size_t>(std::max(threads, 1U), most);
    std::vector<Chunk> parts(chunks);
    for (std::size_t k = 0; k < chunks; ++k) {
        parts[k].from = count * k / chunks;
        parts[k].to = count * (k + 1) / chunks;
        parts[k].start = k == 0 ? State() : initial;
    }
    if (chunks == 1) {
        HighlightChunk(definition, lines, parts[0]);
    } else {
        std::vector<std::thread> workers;
        workers.reserve(chunks - 1);
        for (std::size_t k = 1; k < chunks; ++k)
            workers.emplace_back(
                [&definition, &lines, &parts, k] { HighlightChunk(definition, lines, parts[k]); });
        HighlightChunk(definition, lines, parts[0]);
        for (std::thread& worker : workers)
            worker.join();
        // A chunk that began inside something (a comment, a string) is done again from the
        // state it really begins in.
        for (std::size_t k = 1; k < chunks; ++k) {
            if (parts[k - 1].end != parts[k].start) {
                Rehighlight(definition, lines, parts[k], parts[k - 1].end);
            }
        }
    }
    std::string out;
    std::size_t total = 0;
    for (const Chunk& part : parts)
        total += part.runs.size();
    out.reserve(total);
    for (const Chunk& part : parts)
        out += part.runs;
    return out;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Highlight.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <thread>

#include <QString>

#include <KSyntaxHighlighting/AbstractHighlighter>
#include <KSyntaxHighlighting/Format>
#include <KSyntaxHighlighting/Repository>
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

// A chunk notes every kCheckpoint lines where it was back in its lane's initial state and
// where its runs stand there, so a chunk done again from another state stops as soon as it
// is back in step with the first pass.
constexpr std::size_t kCheckpoint = 64;

struct Checkpoint {
    std::size_t line = 0;
    std::size_t runsAt = 0;
};

// The library resolves a rule's regular expression on its first match and marks it resolved
// before it is, so threads sharing one Definition can match with half-set options (a
// here-document that loses its delimiter) or race on the expression itself. Each thread
// highlights in a lane of its own: a Definition loaded from a Repository of its own. States
// hold pointers into their Repository and compare only within one lane; across lanes the
// one state known to be the same is the initial state, so chunks are stitched there.
struct Lane {
    std::unique_ptr<Repository> repository; // null for the caller's own definition
    Definition definition;
    State initial; // the state a chunk starts from when nothing comes before it
};

void OpenLane(Lane& lane, const Definition& shared, bool own) {
    if (own) {
        lane.repository = std::make_unique<Repository>();
        lane.definition = lane.repository->definitionForName(shared.name());
    } else {
        lane.definition = shared;
    }
    if (!lane.definition.isValid())
        return;
    // Load the definition and every one it includes before its highlighting starts.
    (void)lane.definition.includedDefinitions();
    CRunCollector first(lane.definition);
    std::string scratch;
    lane.initial = first.Line({}, State(), scratch);
}

struct Chunk {
    std::size_t from = 0;
    std::size_t to = 0;
    std::size_t lane = 0; // the lane its end state belongs to
    State end;
    std::string runs;
    std::vector<Checkpoint> checkpoints;
};

void HighlightChunk(const Lane& lane, const std::vector<std::string_view>& lines, Chunk& chunk,
                    const State& start) {
    CRunCollector collector(lane.definition);
    chunk.runs.clear();
    chunk.checkpoints.clear();
    State state = start;
    for (std::size_t i = chunk.from; i < chunk.to; ++i) {
        if ((i - chunk.from) % kCheckpoint == 0 && i != chunk.from && state == lane.initial)
            chunk.checkpoints.push_back(Checkpoint{i, chunk.runs.size()});
        state = collector.Line(lines[i], state, chunk.runs);
    }
    chunk.end = state;
}

// Highlights chunk again in lane from start: up to the first checkpoint where the state is
// the initial one as in the first pass, whose runs (and end) then stand from there on.
void Rehighlight(const std::vector<Lane>& lanes, std::size_t lane,
                 const std::vector<std::string_view>& lines, Chunk& chunk, const State& start) {
    const Lane& in = lanes[lane];
    CRunCollector collector(in.definition);
    std::string runs;
    State state = start;
    std::size_t next = 0;
    for (std::size_t i = chunk.from; i < chunk.to; ++i) {
        while (next < chunk.checkpoints.size() && chunk.checkpoints[next].line < i)
            ++next;
        if (next < chunk.checkpoints.size() && chunk.checkpoints[next].line == i &&
            state == in.initial) {
            runs.append(chunk.runs, chunk.checkpoints[next].runsAt, std::string::npos);
            chunk.runs = std::move(runs);
            chunk.checkpoints.clear();
            return;
        }
        state = collector.Line(lines[i], state, runs);
    }
    chunk.runs = std::move(runs);
    chunk.lane = lane;
    chunk.end = state;
    chunk.checkpoints.clear();
}

} // namespace

std::string HighlightLines(const Definition& definition, const std::vector<std::string_view>& lines,
                           unsigned threads) {
    const std::size_t count = lines.size();
    const std::size_t most = std::max<std::size_t>(1, count / kMinChunk);
    const std::size_t chunks = std::min<std::size_t>(std::max(threads, 1U), most);
    std::vector<Lane> lanes(chunks);
    std::vector<Chunk> parts(chunks);
    for (std::size_t k = 0; k < chunks; ++k) {
        parts[k].from = count * k / chunks;
        parts[k].to = count * (k + 1) / chunks;
        parts[k].lane = k;
    }
    OpenLane(lanes[0], definition, false);
    if (chunks == 1) {
        HighlightChunk(lanes[0], lines, parts[0], State());
    } else {
        std::vector<std::thread> workers;
        workers.reserve(chunks - 1);
        for (std::size_t k = 1; k < chunks; ++k)
            workers.emplace_back([&definition, &lines, &lanes, &parts, k] {
                OpenLane(lanes[k], definition, true);
                if (lanes[k].definition.isValid())
                    HighlightChunk(lanes[k], lines, parts[k], lanes[k].initial);
            });
        HighlightChunk(lanes[0], lines, parts[0], State());
        for (std::thread& worker : workers)
            worker.join();
        // A chunk that began inside something (a comment, a string), or whose lane could not
        // load the definition, is done again from the state it really begins in, in the lane
        // of that state.
        for (std::size_t k = 1; k < chunks; ++k) {
            const Chunk& before = parts[k - 1];
            if (!lanes[k].definition.isValid()) {
                parts[k].checkpoints.clear();
                Rehighlight(lanes, before.lane, lines, parts[k], before.end);
            } else if (before.end != lanes[before.lane].initial) {
                Rehighlight(lanes, before.lane, lines, parts[k], before.end);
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

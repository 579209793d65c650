// SPDX-License-Identifier: GPL-3.0-or-later
#include "highlight/HelperHighlighter.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "highlight/HighlightProtocol.h"
#include "resources/StringTable.h"

// Handed to posix_spawn, so the helper runs with this process's environment.
extern char** environ;

namespace P = HighlightProtocol;

#ifndef QUENDERLY_HELPER_FROM_BIN
// Appended to the folder of the running program, which ends in a slash: /usr/bin/ gives
// /usr/bin/../libexec/quenderly/quenderly-highlight. A build may define another path.
#define QUENDERLY_HELPER_FROM_BIN "../libexec/quenderly/quenderly-highlight"
#endif

namespace {

// A core sentence in English with %1, %2 put in; the layer that shows it translates it
// (ShownText).
std::string Filled(int sentence, std::initializer_list<std::string> args) {
    const std::string text = LoadResString(sentence);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The digit after the % becomes an index from 0: "%2" gives 1, the second argument. A
        // character below '1' wraps to a huge number and the last character of the text gets 9, so
        // with up to nine arguments neither passes the test below and the % is copied as it
        // stands.
        const std::size_t n = i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - '1') : 9;
        if (text[i] == '%' && n < args.size()) {
            out += *(args.begin() + static_cast<std::ptrdiff_t>(n));
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// How long a helper whose input ended may take to end, in milliseconds.
constexpr int kEndPatience = 200;

// Lines go to the helper in frames of about this many bytes.
constexpr std::size_t kLinesFrame = 1 << 18;

// The runs of every line of one file, in one array, and the looks of its styles.
class CFileRuns final : public IFileHighlight {
public:
    CFileRuns(std::string language, const StyleLooks& looks)
        : m_language(std::move(language)), m_looks(looks) {
        // The leading 0 makes m_lineStart one longer than the number of lines, so line n lies
        // between elements n - 1 and n. Lines with 2, 0 and 1 runs give 0, 2, 2, 3.
        m_lineStart.push_back(0);
    }
    // Lines count from 1, and a line outside the file has no runs. The span points into m_runs, so
    // it lasts only as long as this object and must not be held across Decode or Shrink.
    std::span<const SourceRun> LineRuns(int line) const override {
        if (line < 1 || static_cast<std::size_t>(line) >= m_lineStart.size())
            return {};
        const auto i = static_cast<std::size_t>(line);
        return std::span<const SourceRun>(m_runs).subspan(m_lineStart[i - 1],
                                                          m_lineStart[i] - m_lineStart[i - 1]);
    }
    TextLook Look(std::uint8_t look) const override {
        return look < m_looks.size() ? m_looks[look] : TextLook{};
    }
    std::string Language() const override { return m_language; }

    // Takes the runs of the whole lines at the front of data and leaves the bytes of a line
    // that goes on in the next frame; false on what the protocol does not allow.
    bool Decode(std::string& data) {
        P::Reader in(data);
        // The bytes up to the end of the last whole line; only these are removed from data at the
        // end.
        std::size_t used = 0;
        while (!in.AtEnd()) {
            const std::uint32_t count = in.Varint();
            const std::size_t first = m_runs.size();
            std::uint64_t end = 0;
            for (std::uint32_t k = 0; k < count && in.Ok(); ++k) {
                // An offset is stored as the gap from the end of the run before it, 0 at the start
                // of a line. Gaps and lengths 2, 3 and 1, 4 give runs at 2 to 5 and at 6 to 10.
                // The sum is made in 64 bits so that the range check below sees an overflow
                // instead of a wrapped value.
                const std::uint64_t offset = end + in.Varint();
                const std::uint32_t length = in.Varint();
                const std::uint8_t style = in.Byte();
                if (!in.Ok())
                    break;
                if (style == 0 || style >= P::kStyleCount || length == 0 ||
                    offset + length > 0xFFFFFFFFULL)
                    return false;
                m_runs.push_back(SourceRun{static_cast<std::uint32_t>(offset), length, style});
                end = offset + length;
            }
            if (!in.Ok()) {
                // The data ended inside this line. Its runs read so far are dropped, because the
                // whole line is decoded again once the next frame has been appended; kept, they
                // would stand twice.
                m_runs.resize(first);
                break;
            }
            // Done for a line without runs too, which then starts and ends at the same index.
            m_lineStart.push_back(m_runs.size());
            used = in.Position();
        }
        data.erase(0, used);
        return true;
    }
    // Whole lines decoded so far, without the leading 0 of m_lineStart.
    std::size_t Lines() const { return m_lineStart.size() - 1; }
    void Shrink() {
        m_runs.shrink_to_fit();
        m_lineStart.shrink_to_fit();
    }

private:
    std::string m_language;
    StyleLooks m_looks;
    std::vector<SourceRun> m_runs;
    std::vector<std::size_t> m_lineStart;
};

// The path up to and including its last slash, so a file name can be appended directly; empty when
// there is no slash.
std::string Folder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

// The helper process and its end of the socket pair, non-blocking: every wait is a poll
// with the patience left.
class CHelperHighlighter::Channel {
public:
    ~Channel() { End(); }

    // errno of a failed start, 0 once it runs.
    int Start(const std::string& program) {
        int pair[2];
        // Close-on-exec keeps both original descriptors out of the helper. If it inherited this
        // side's end, closing m_fd would not end its input and End would have to kill it.
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
            return errno;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // One end of the pair serves as both input and output of the helper. The copies made by
        // dup2 do not carry the close-on-exec flag, so they survive the start.
        posix_spawn_file_actions_adddup2(&actions, pair[1], 0);
        posix_spawn_file_actions_adddup2(&actions, pair[1], 1);
        // What the helper's toolkit might say is not the job's business.
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        char* argv[] = {const_cast<char*>("quenderly-highlight"), nullptr};
        // A program that is missing or not executable is found here, and its errno becomes the
        // reason shown in the warning.
        const int error =
            access(program.c_str(), X_OK) == 0
                ? posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, environ)
                : errno;
        posix_spawn_file_actions_destroy(&actions);
        // Only the helper may hold this end, or recv would not report the end of the stream when
        // the helper dies.
        close(pair[1]);
        if (error != 0) {
            close(pair[0]);
            m_pid = -1;
            return error;
        }
        m_fd = pair[0];
        // The flag belongs to this end of the pair alone; the helper's reads and writes still
        // block.
        fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL) | O_NONBLOCK);
        return 0;
    }

    void End() {
        // The socket is closed before the wait, since that is what makes the helper's ReadFrame
        // fail and its main return. Both members are reset, so a second End, as from the
        // destructor after Fail, does nothing.
        if (m_fd >= 0)
            close(m_fd);
        m_fd = -1;
        if (m_pid > 0) {
            // Its input ended, so it ends; one that is still there after a moment is ended.
            int status = 0;
            pid_t done = 0;
            // Up to 200 tries with a sleep of 1 ms between them. An error from waitpid gives -1,
            // which ends the loop too and skips the kill.
            for (int wait = 0; wait < kEndPatience && done == 0; ++wait) {
                done = waitpid(m_pid, &status, WNOHANG);
                if (done == 0)
                    usleep(1000);
            }
            if (done == 0) {
                kill(m_pid, SIGKILL);
                // SIGKILL can't be ignored, so this wait ends; it collects the exit status so that
                // no zombie stays behind.
                while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
                }
            }
        }
        m_pid = -1;
    }

    void SetPatience(int milliseconds) { m_patience = milliseconds; }

    // Writes out, reading nothing; false when the helper is gone or stays stuck.
    bool Send(const std::string& out) {
        std::size_t done = 0;
        while (done < out.size()) {
            // MSG_NOSIGNAL turns a write to a helper that has gone into an error; otherwise
            // SIGPIPE would by default end this whole process.
            const ssize_t n =
                send(m_fd, out.data() + done, out.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && Wait(POLLOUT))
                continue;
            return false;
        }
        return true;
    }

    // The next frame; false when the helper ended, stayed silent or sent what no frame is.
    bool Receive(char& kind, std::string& payload) {
        return P::ReadFrame([this](char* to, std::size_t n) { return ReadExactly(to, n); }, kind,
                            payload);
    }

private:
    bool Wait(short events) {
        pollfd p{m_fd, events, 0};
        for (;;) {
            const int n = poll(&p, 1, m_patience);
            if (n < 0 && errno == EINTR)
                continue;
            // A hang-up or error counts as ready, so the send or recv that follows finds out what
            // happened. False means the patience ran out or poll failed. The patience covers one
            // wait, not a whole frame: a helper that keeps sending a little is not cut off.
            return n > 0 && (p.revents & (events | POLLHUP | POLLERR)) != 0;
        }
    }

    bool ReadExactly(char* data, std::size_t size) {
        while (size > 0) {
            const ssize_t n = recv(m_fd, data, size, MSG_DONTWAIT);
            if (n > 0) {
                data += n;
                size -= static_cast<std::size_t>(n);
                continue;
            }
            // The helper closed its end, and a frame cut short is as useless as none.
            if (n == 0)
                return false;
            if (errno == EINTR)
                continue;
            if ((errno == EAGAIN || errno == EWOULDBLOCK) && Wait(POLLIN))
                continue;
            return false;
        }
        return true;
    }

    pid_t m_pid = -1;
    int m_fd = -1;
    // Milliseconds for one wait; Greet replaces it with the highlighter's own value before the
    // first frame.
    int m_patience = 20000;
};

// A helper that can't be started is no exception: the object stays usable, m_failed makes
// Languages and Highlight return nothing, and the warning carries the reason. An empty program
// asks for the search in FindHelper, and an empty result of that is reported as ENOENT.
CHelperHighlighter::CHelperHighlighter(std::string program, unsigned threads)
    : m_program(program.empty() ? FindHelper() : std::move(program)), m_threads(threads),
      m_channel(std::make_unique<Channel>()) {
    const int error = m_program.empty() ? ENOENT : m_channel->Start(m_program);
    if (error != 0) {
        m_failed = true;
        m_warning = Filled(IDS_HIGHLIGHT_UNAVAILABLE,
                           {(m_program.empty() ? "quenderly-highlight" : m_program) + ": " +
                            std::strerror(error)});
    }
}

// Defined here because Channel is complete only in this file; destroying it ends the helper.
CHelperHighlighter::~CHelperHighlighter() = default;

std::string CHelperHighlighter::FindHelper() {
    // The variable wins over the search and its value is not checked here; Start reports a path
    // that can't be run.
    if (const char* named = std::getenv("QUENDERLY_HIGHLIGHT_HELPER"))
        return named;
    char self[PATH_MAX];
    // readlink writes no terminating zero, so the string below is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return {};
    const std::string folder = Folder(std::string(self, static_cast<std::size_t>(length)));
    for (const std::string& candidate :
         {folder + "quenderly-highlight", folder + QUENDERLY_HELPER_FROM_BIN}) {
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// Gives the helper up for good: after an error the place in the stream is unknown, so no later
// request could trust its answer. The first warning stays, since later ones would only follow from
// it.
void CHelperHighlighter::Fail(int sentence, const std::string& file) {
    m_channel->End();
    m_failed = true;
    if (m_warning.empty())
        m_warning = Filled(sentence, {file});
}

// Runs the greeting once, before the first request, and keeps the theme for LooksFor. On false the
// callers call Fail, so it is not tried again.
bool CHelperHighlighter::Greet() {
    if (m_greeted)
        return true;
    m_channel->SetPatience(m_patience);
    std::string out;
    P::EndFrame(out, P::BeginFrame(out, P::kHello));
    char kind = 0;
    std::string payload;
    if (!m_channel->Send(out) || !m_channel->Receive(kind, payload) || kind != P::kHello)
        return false;
    P::Reader in(payload);
    const std::uint32_t version = in.U32();
    const std::uint32_t styles = in.U32();
    // Checked before the theme is read, because another version or number of styles would give the
    // bytes after it another meaning.
    if (!in.Ok() || version != P::kVersion || styles != P::kStyleCount)
        return false;
    for (ThemeStyle& style : m_theme) {
        style.rgb = in.U32() & 0xFFFFFF;
        style.bold = in.Byte() != 0;
        style.italic = in.Byte() != 0;
    }
    // Leftover bytes would mean that m_theme and the helper's table differ in length.
    if (!in.Ok() || !in.AtEnd())
        return false;
    m_greeted = true;
    return true;
}

std::vector<std::string> CHelperHighlighter::Languages() {
    std::vector<std::string> names;
    if (m_failed)
        return names;
    if (!Greet()) {
        Fail(IDS_LANGUAGES_NO_ANSWER, {});
        return names;
    }
    std::string out;
    P::EndFrame(out, P::BeginFrame(out, P::kLanguages));
    char kind = 0;
    std::string payload;
    if (!m_channel->Send(out) || !m_channel->Receive(kind, payload) || kind != P::kLanguages) {
        Fail(IDS_LANGUAGES_NO_ANSWER, {});
        return names;
    }
    P::Reader in(payload);
    const std::uint32_t count = in.U32();
    // The count comes from the helper, so the loop also stops at the first string that can't be
    // read, and a too large count ends as nonsense below.
    for (std::uint32_t i = 0; i < count && in.Ok(); ++i)
        names.emplace_back(in.String());
    if (!in.Ok() || !in.AtEnd()) {
        Fail(IDS_LANGUAGES_NONSENSE, {});
        return {};
    }
    return names;
}

// One exchange in lock step: kFile, the answer kChosen, all lines, kEnd, then the runs up to
// kDone. A null result means the file prints plain or, when reading failed, has no usable runs;
// only Fail also shuts out the files after it.
std::shared_ptr<const IFileHighlight> CHelperHighlighter::Highlight(const HighlightSource& source,
                                                                    HighlightMode mode) {
    if (m_failed || mode == HighlightMode::Off)
        return nullptr;
    const std::string& file = source.path;
    if (!Greet()) {
        Fail(IDS_HIGHLIGHT_NO_ANSWER, file);
        return nullptr;
    }
    std::string out;
    std::size_t at = P::BeginFrame(out, P::kFile);
    P::PutString(out, source.path);
    P::PutString(out, source.name);
    P::PutString(out, source.language);
    P::EndFrame(out, at);
    char kind = 0;
    std::string payload;
    if (!m_channel->Send(out) || !m_channel->Receive(kind, payload) || kind != P::kChosen) {
        Fail(IDS_HIGHLIGHT_NO_ANSWER, file);
        return nullptr;
    }
    P::Reader chosen(payload);
    const std::string language(chosen.String());
    if (!chosen.Ok() || !chosen.AtEnd()) {
        Fail(IDS_HIGHLIGHT_NONSENSE, file);
        return nullptr;
    }
    if (language.empty()) {
        // A language found for no file is no fault; one asked for by name is.
        if (!source.language.empty() && m_warning.empty())
            m_warning = Filled(IDS_HIGHLIGHT_NO_LANGUAGE, {file, source.language});
        return nullptr;
    }

    // The lines go out in frames; the helper answers only once it has them all.
    std::size_t lines = 0;
    bool sent = true;
    out.clear();
    at = P::BeginFrame(out, P::kLines);
    // Closes and sends the open frame, then opens the next. Once a send fails, sent stays false
    // and no more is sent.
    const auto flush = [&] {
        P::EndFrame(out, at);
        sent = sent && m_channel->Send(out);
        out.clear();
        at = P::BeginFrame(out, P::kLines);
    };
    const bool read = source.read && source.read([&](std::string_view line) {
        if (!sent)
            return;
        P::PutString(out, line);
        ++lines;
        // Checked after the line is added, so a line is never split between frames and a frame may
        // exceed kLinesFrame by its last line.
        if (out.size() >= kLinesFrame)
            flush();
    });
    if (out.size() > 5)
        flush();
    // Drops the kLines frame that flush left open, so kEnd goes out alone.
    out.clear();
    at = P::BeginFrame(out, P::kEnd);
    // 0 lets the helper choose the number of threads.
    P::PutU32(out, m_threads);
    P::EndFrame(out, at);
    if (!sent || !m_channel->Send(out)) {
        Fail(IDS_HIGHLIGHT_STOPPED_READING, file);
        return nullptr;
    }

    auto runs = std::make_shared<CFileRuns>(language, LooksFor(mode, m_theme));
    std::string pending;
    for (;;) {
        if (!m_channel->Receive(kind, payload)) {
            Fail(IDS_HIGHLIGHT_ENDED, file);
            return nullptr;
        }
        if (kind == P::kRuns) {
            // Frames are cut without regard to lines, so what Decode left of the last one is put
            // in front of this one.
            pending += payload;
            if (!runs->Decode(pending)) {
                Fail(IDS_HIGHLIGHT_NONSENSE, file);
                return nullptr;
            }
            continue;
        }
        P::Reader done(payload);
        const std::uint32_t count = done.U32();
        // Checks that both sides saw the same lines: bytes left in pending are an unfinished line,
        // and a differing count would put runs on the wrong lines.
        if (kind != P::kDone || !done.Ok() || !done.AtEnd() || !pending.empty() || count != lines ||
            runs->Lines() != lines) {
            Fail(IDS_HIGHLIGHT_NONSENSE, file);
            return nullptr;
        }
        break;
    }
    // Tested only after kDone, although the runs are of no use then: the exchange has to be
    // finished so that the next file's answer is the next frame in the stream.
    if (!read)
        return nullptr; // the file changed under the job: its pages will say so
    // The arrays have their final size now, so the spare room from growing is given back before
    // the result is shared as const.
    runs->Shrink();
    return runs;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The highlighting helper of the printing program: it answers the frames of
// highlight/HighlightProtocol.h on its standard input and output, one file after another,
// until its input ends. It runs on Qt 5 (the library's build in the distribution) and needs
// no display.
#include <cerrno>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <QString>
#include <QStringList>

#include <KSyntaxHighlighting/Definition>
#include <KSyntaxHighlighting/Repository>
#include <KSyntaxHighlighting/Theme>

#include "Detect.h"
#include "Highlight.h"
#include "highlight/HighlightProtocol.h"

namespace P = HighlightProtocol;
using KSyntaxHighlighting::Definition;
using KSyntaxHighlighting::Repository;
using KSyntaxHighlighting::Theme;

namespace {

// Fills data with exactly size bytes however short the single reads are, stepping data on past
// each part. A size of 0 is met without a read. End of input and a read error both give false,
// with the bytes read so far left in data.
bool ReadAll(int fd, char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = read(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Sends all of data although write may take only part of it: p moves past what was taken and size
// counts what is left.
bool WriteAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t size = data.size();
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Binds the protocol's frame reader to descriptor 0, so that main and File take frames from one
// stream and each starts where the other stopped.
bool ReadFrame(char& kind, std::string& payload) {
    return P::ReadFrame([](char* to, std::size_t n) { return ReadAll(0, to, n); }, kind, payload);
}

QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

std::string Utf8(const QString& s) {
    const QByteArray bytes = s.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The answer to a greeting: version, number of styles, then colour, bold and italic for each style
// in the order of its number. CHelperHighlighter::Greet reads the fields in this same order and
// refuses an answer with bytes left over, so both sides have to change together.
std::string Hello(const Repository& repository) {
    std::string out;
    const std::size_t at = P::BeginFrame(out, P::kHello);
    P::PutU32(out, P::kVersion);
    P::PutU32(out, P::kStyleCount);
    Theme theme = repository.theme(QStringLiteral("Printing"));
    if (!theme.isValid())
        theme = repository.defaultTheme(Repository::LightTheme);
    for (std::uint32_t style = 0; style < P::kStyleCount; ++style) {
        const auto s = static_cast<Theme::TextStyle>(style);
        // The mask drops the alpha byte of the colour: 0xFF102030 goes out as 0x102030.
        P::PutU32(out, theme.textColor(s) & 0xFFFFFF);
        out += static_cast<char>(theme.isBold(s) ? 1 : 0);
        out += static_cast<char>(theme.isItalic(s) ? 1 : 0);
    }
    P::EndFrame(out, at);
    return out;
}

std::string Languages(const Repository& repository) {
    QStringList names;
    for (const Definition& d : repository.definitions())
        if (!d.isHidden())
            names << d.name();
    names.sort(Qt::CaseInsensitive);
    std::string out;
    const std::size_t at = P::BeginFrame(out, P::kLanguages);
    // The count is taken after the hidden definitions are left out, so it matches the strings that
    // follow.
    P::PutU32(out, static_cast<std::uint32_t>(names.size()));
    for (const QString& name : names)
        P::PutString(out, Utf8(name));
    P::EndFrame(out, at);
    return out;
}

// One file: the language chosen, then its lines until End, then its runs.
bool File(const Repository& repository, std::string_view request) {
    P::Reader in(request);
    const QString path = Text(in.String());
    const QString name = Text(in.String());
    const QString asked = Text(in.String());
    if (!in.Ok())
        return false;
    const Definition definition = ChooseLanguage(repository, path, name, asked);
    std::string out;
    std::size_t at = P::BeginFrame(out, P::kChosen);
    // An empty name tells the caller that no language fits. It then sends no lines, which is why
    // File returns true below without waiting for any, and the next frame is a new request.
    P::PutString(out, definition.isValid() ? Utf8(definition.name()) : std::string());
    P::EndFrame(out, at);
    if (!WriteAll(1, out))
        return false;
    if (!definition.isValid())
        return true;

    // The lines stay in the frames they came in; a line is a view into its frame.
    std::vector<std::string> frames;
    std::vector<std::string_view> lines;
    unsigned threads = 0;
    for (;;) {
        char kind = 0;
        std::string payload;
        if (!ReadFrame(kind, payload))
            return false;
        if (kind == P::kEnd) {
            P::Reader end(payload);
            threads = end.U32();
            break;
        }
        // Between the request and kEnd only kLines is allowed. Any other kind means the two sides
        // are out of step, and main ends the process on false.
        if (kind != P::kLines)
            return false;
        frames.push_back(std::move(payload));
        P::Reader block(frames.back());
        while (!block.AtEnd()) {
            const std::string_view line = block.String();
            if (!block.Ok())
                return false;
            lines.push_back(line);
        }
    }
    // 0 leaves the number to this machine. hardware_concurrency may itself return 0 when it can't
    // tell, hence the floor of 1.
    if (threads == 0)
        threads = std::max(1U, std::thread::hardware_concurrency());
    const std::string runs = HighlightLines(definition, lines, threads);
    // The views in lines point into these frames, so from here on only their number may be used,
    // as kDone does below.
    frames.clear();

    // The runs go out in frames of a bounded size, cut between bytes: the reader joins them.
    out.clear();
    // A cut may fall inside a line's runs or even inside one number. With no lines runs is empty,
    // and kDone follows alone.
    for (std::size_t from = 0; from < runs.size(); from += P::kMaxFrame / 2) {
        const std::size_t size = std::min<std::size_t>(P::kMaxFrame / 2, runs.size() - from);
        at = P::BeginFrame(out, P::kRuns);
        out.append(runs, from, size);
        P::EndFrame(out, at);
        if (!WriteAll(1, out))
            return false;
        // Emptied after each write, or the next one would send this frame again.
        out.clear();
    }
    at = P::BeginFrame(out, P::kDone);
    // The caller compares this count with the lines it sent and with the lines it decoded from the
    // runs.
    P::PutU32(out, static_cast<std::uint32_t>(lines.size()));
    P::EndFrame(out, at);
    return WriteAll(1, out);
}

} // namespace

int main() {
    // Built once and used for every request, so the definitions are not looked up anew for each
    // file.
    const Repository repository;
    for (;;) {
        char kind = 0;
        std::string payload;
        // No further whole frame is the ordinary end: the caller closes its side of the socket to
        // stop the helper.
        if (!ReadFrame(kind, payload))
            return 0;
        bool ok = false;
        switch (kind) {
        case P::kHello:
            ok = WriteAll(1, Hello(repository));
            break;
        case P::kLanguages:
            ok = WriteAll(1, Languages(repository));
            break;
        case P::kFile:
            ok = File(repository, payload);
            break;
        default:
            break;
        }
        // An unknown kind leaves ok false as well. After a failure the place in the stream is no
        // longer known, so the process ends instead of reading on.
        if (!ok)
            return 1;
    }
}

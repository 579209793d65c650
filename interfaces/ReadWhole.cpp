// SPDX-License-Identifier: GPL-3.0-or-later
#include "interfaces/ReadWhole.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

// Gathers a descriptor's content in chunks until read reports the end, starting again when a
// signal interrupts it. Content of exactly limit bytes is accepted and an empty file gives an
// empty string, while an error or one byte too many discards everything. ReadWholeFile wraps this
// with its own descriptor, closed on either outcome.
std::optional<std::string> ReadWholeDescriptor(int fd, std::size_t limit) {
    std::string text;
    char buffer[1 << 14];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || text.size() + static_cast<std::size_t>(got) > limit)
            return std::nullopt;
        if (got == 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> text = ReadWholeDescriptor(fd, limit);
    ::close(fd);
    return text;
}

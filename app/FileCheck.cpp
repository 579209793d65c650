// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileCheck.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>

// Opens the file for real, so permissions are tested by the system itself, then asks the open
// descriptor, not the path, what kind of file it is.
QString UnreadableReason(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    struct stat status {};
    QString reason;
    if (::fstat(fd, &status) != 0)
        reason = QString::fromLocal8Bit(std::strerror(errno));
    else if (S_ISDIR(status.st_mode))
        reason = QCoreApplication::translate("FileCheck", "is a folder");
    else if (!S_ISREG(status.st_mode))
        reason = QCoreApplication::translate("FileCheck", "is not a regular file");
    ::close(fd);
    // Still empty here for a regular file that could be opened.
    return reason;
}

/*
 * Writes a PDF so that the target path changes in one final step. Create reserves a temporary file
 * in the target's own folder, the caller writes the PDF there, and Commit checks it, sets its
 * mode, syncs it and renames it; rename cannot cross filesystems, hence the shared folder.
 * Discard, which the destructor also runs, undoes Create, and an empty m_temporary means nothing
 * is pending. CheckPdfTarget stands apart: it is for the caller to run before the job.
 */
#include "platform/PdfTarget.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "platform/RemoveOnSignal.h"

namespace {

QString SystemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Device and inode together identify a file, so symbolic and hard links count as the same. A path
// that cannot be examined gives false, which is why CheckPdfTarget also compares absolute paths.
bool SameFile(const QString& a, const QString& b) {
    struct stat sa {};
    struct stat sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool StartsWithPdfMagic(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(5) == "%PDF-";
}

// The mode a new file gets under the process's umask.
mode_t NewFileMode() {
    // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

QString CheckPdfTarget(const QString& target, const QStringList& inputs) {
    const QFileInfo info(target);
    for (const QString& input : inputs) {
        if (SameFile(target, input) ||
            QFileInfo(input).absoluteFilePath() == info.absoluteFilePath())
            return QObject::tr("%1 is one of the files to print; it is not overwritten.")
                .arg(target);
    }
    if (!info.exists())
        return QString();
    if (info.isDir())
        return QObject::tr("%1 is a folder.").arg(target);
    if (info.size() > 0 && !StartsWithPdfMagic(target))
        return QObject::tr("%1 exists and is not a PDF file; it is not overwritten.").arg(target);
    return QString();
}

bool IsCompletePdf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.read(5) != "%PDF-")
        return false;
    const qint64 size = file.size();
    const qint64 tailSize = std::min<qint64>(size, 1024);
    if (!file.seek(size - tailSize))
        return false;
    const QByteArray tail = file.read(tailSize);
    if (!tail.trimmed().endsWith("%%EOF"))
        return false;
    const qsizetype at = tail.lastIndexOf("startxref");
    if (at < 0)
        return false;
    bool ok = false;
    // The 9 skips the word "startxref" itself; the first line after it is the table's offset. A
    // tail of "startxref", "5120", "%%EOF" on three lines gives 5120.
    const qint64 xref = tail.mid(at + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || xref <= 0 || xref >= size || !file.seek(xref))
        return false;
    // Only a plain table passes; a cross-reference stream begins with an object number instead.
    return file.read(4) == "xref";
}

CPdfTarget::CPdfTarget(QString target) : m_target(std::move(target)) {}

CPdfTarget::~CPdfTarget() {
    Discard();
}

bool CPdfTarget::Create(QString& error) {
    const QFileInfo info(m_target);
    QTemporaryFile temporary(info.absolutePath() + "/." + info.fileName() + ".XXXXXX.part");
    if (!temporary.open()) {
        error = QObject::tr("Cannot write into the folder of %1: %2")
                    .arg(m_target, temporary.errorString());
        return false;
    }
    // The QTemporaryFile object ends with this method and would otherwise take the file with it.
    temporary.setAutoRemove(false);
    m_temporary = temporary.fileName();
    m_guard = std::make_unique<CRemoveOnSignal>(m_temporary);
    return true;
}

bool CPdfTarget::Commit(QString& error) {
    if (m_temporary.isEmpty()) {
        error = QObject::tr("Nothing was written to %1.").arg(m_target);
        return false;
    }
    if (!IsCompletePdf(m_temporary)) {
        error = QObject::tr("Writing the PDF file %1 failed (is the disk full?).").arg(m_target);
        Discard();
        return false;
    }
    const QByteArray temporary = QFile::encodeName(m_temporary);
    const QByteArray target = QFile::encodeName(m_target);
    struct stat existing {};
    // An overwritten file passes its permission bits on to the new one; without this the result
    // would keep the temporary file's private mode.
    const mode_t mode =
        ::stat(target.constData(), &existing) == 0 ? existing.st_mode & 07777 : NewFileMode();
    const int fd = ::open(temporary.constData(), O_RDONLY | O_CLOEXEC);
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    const bool synced = fd >= 0 && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced || ::rename(temporary.constData(), target.constData()) != 0) {
        // The message reads errno, so it is built before Discard, whose file calls could change
        // it.
        error = QObject::tr("Cannot write the PDF file %1: %2").arg(m_target, SystemError());
        Discard();
        return false;
    }
    // Dropped only after the rename. With the path cleared too, the destructor's Discard finds
    // nothing to remove.
    m_guard.reset();
    m_temporary.clear();
    return true;
}

void CPdfTarget::Discard() {
    if (!m_temporary.isEmpty())
        QFile::remove(m_temporary);
    m_guard.reset();
    m_temporary.clear();
}

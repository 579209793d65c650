#pragma once

#include <memory>

#include <QString>
#include <QStringList>

class CRemoveOnSignal;

// Why a PDF target is refused before anything is printed; empty when it may be written.
// A target that is one of the inputs (also through a link) or an existing file that is
// not a PDF is never overwritten; an empty file holds nothing to lose and is allowed.
QString CheckPdfTarget(const QString& target, const QStringList& inputs);

// True when path holds a complete PDF: it starts with %PDF-, its cross-reference table
// sits where its trailer says, and it ends with %%EOF. A write that lost bytes (a full
// disk) shifts the table or cuts the tail, so it fails here.
bool IsCompletePdf(const QString& path);

// A PDF written beside its target under a temporary name and renamed over the target
// only when the job succeeded, so no partial file is ever left at the target.
class CPdfTarget {
public:
    explicit CPdfTarget(QString target);
    ~CPdfTarget(); // removes the temporary file unless committed
    CPdfTarget(const CPdfTarget&) = delete;
    CPdfTarget& operator=(const CPdfTarget&) = delete;

    // Creates the temporary file (empty) beside the target.
    bool Create(QString& error);
    const QString& TemporaryPath() const { return m_temporary; }
    const QString& Target() const { return m_target; }

    // Checks the written file, flushes it to disk and renames it over the target.
    bool Commit(QString& error);
    // Removes the temporary file.
    void Discard();

private:
    QString m_target;
    QString m_temporary;
    std::unique_ptr<CRemoveOnSignal> m_guard; // an interrupted run leaves no temporary file
};

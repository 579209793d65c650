#pragma once

#include <memory>

#include <QElapsedTimer>
#include <QString>

class QProgressDialog;
class QWidget;

// Progress of a long step (paginating, producing pages, waiting for the printer) with a
// way to cancel it.
class IJobProgress {
public:
    virtual ~IJobProgress() = default;
    virtual void Start(const QString& label, int maximum) = 0;
    // False once the user asked to cancel.
    virtual bool Update(int value, const QString& label = QString()) = 0;
    virtual void Finish() = 0;
};

// Headless runs show nothing and cannot be cancelled.
class CSilentProgress : public IJobProgress {
public:
    void Start(const QString&, int) override {}
    bool Update(int, const QString&) override { return true; }
    void Finish() override {}
};

// A QProgressDialog with Cancel; it appears only when the step takes a while. A maximum
// of 0 shows a busy indicator (waiting for the printer) that still lets Cancel through.
class CDialogProgress : public IJobProgress {
public:
    explicit CDialogProgress(QWidget* parent);
    ~CDialogProgress() override;

    void Start(const QString& label, int maximum) override;
    bool Update(int value, const QString& label) override;
    void Finish() override;

private:
    QWidget* m_parent;
    std::unique_ptr<QProgressDialog> m_dialog;
    QElapsedTimer m_started;
};

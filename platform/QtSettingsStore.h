// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>

#include <QDateTime>
#include <QHash>
#include <QSettings>
#include <QString>
#include <QVariant>

#include "settings/SettingsStore.h"

// The per-user settings store: an INI file through QSettings, one INI section per
// section, ~/.config/Quenderly/Quenderly version 1.1.ini by default.
//
// - The file is read and written by a small INI codec of its own (registered as a QSettings
//   format) instead of QSettings' IniFormat, whose reader feeds "@Variant(...)" values to
//   QDataStream and splits unquoted values at commas. Values are plain text: "12,5mm"
//   stays one value, "@Variant(...)" is just letters. Names are readable ("[Misc
//   settings]", "Top Margin=20mm"); %XX escapes in names are understood.
// - Section and value names are matched without regard to case: an existing section or
//   value that differs only in case is used (and deleted) in place of the name given.
// - Integers are written as numbers; a value read as an integer that is not a whole
//   decimal number within the range of int (after trimming white space) gives the default.
// - Writes are stored through QSettings' atomic save (a temporary file renamed over the
//   old one), at once or, inside a batch, all together at its end; a crash or a failed save
//   leaves the old file as it was and is reported by the result only. A write outside a
//   batch uses a QSettings of its own, so its status is not masked by an earlier error.
class CQtSettingsStore : public ISettingsStore {
public:
    // The user's store: organisation "Quenderly", application the program's title.
    CQtSettingsStore();
    // A store in the given INI file (tests, fuzzing).
    explicit CQtSettingsStore(const QString& iniFile);
    ~CQtSettingsStore() override;

    CQtSettingsStore(const CQtSettingsStore&) = delete;
    CQtSettingsStore& operator=(const CQtSettingsStore&) = delete;

    QString FileName() const;
    // The QSettings format of the file (for QSettings::setPath in tests).
    static QSettings::Format Format();

    int GetProfileInt(std::string_view section, std::string_view entry, int defaultValue) override;
    std::string GetProfileString(std::string_view section, std::string_view entry,
                                 std::string_view defaultValue) override;
    bool WriteProfileInt(std::string_view section, std::string_view entry, int value) override;
    bool WriteProfileString(std::string_view section, std::string_view entry,
                            std::string_view value) override;
    bool DeleteSection(std::string_view section) override;
    std::size_t ValueCount(std::string_view section) const override;
    void BeginBatch() override;
    bool EndBatch() override;
    std::string LastError() const override { return m_lastError; }

private:
    struct Names {
        QString group;
        QString key;
        QString Path() const;
    };

    std::unique_ptr<QSettings> Open() const;
    // What reads go through: the open batch, else a reader kept while the file is unchanged.
    QSettings& Reader() const;
    void RebuildIndex(QSettings& settings) const;
    void Remember(const Names& names) const;
    Names Find(std::string_view section, std::string_view entry) const;
    // The entry's text as stored, if it holds text; a copy, taken after the reader is fresh.
    std::optional<QString> Stored(std::string_view section, std::string_view entry) const;
    bool Write(std::string_view section, std::string_view entry, const QVariant& value);
    // Syncs settings and keeps why it failed.
    bool Saved(QSettings& settings);

    QString m_file;
    std::string m_lastError;
    std::unique_ptr<QSettings> m_batch;
    int m_batchDepth = 0;

    // Lower-case names to the names in the file, so that finding a name costs no scan.
    // Kept with the reader; a write outside a batch drops both.
    mutable std::unique_ptr<QSettings> m_reader;
    mutable QDateTime m_readerTime;
    mutable qint64 m_readerSize = -1;
    mutable QHash<QString, QString> m_groups;
    mutable QHash<QString, QHash<QString, QString>> m_keys;
};

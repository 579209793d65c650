// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtSettingsStore.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSettings>
#include <QStringList>

#include "interfaces/Error.h"
#include "resources/StringTable.h"
#include "settings/IniText.h"

namespace {

QString FromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The settings file is read and written by the program's own INI codec (print/IniText)
// instead of QSettings' own: Qt's INI reader turns "@Variant(...)" values into QDataStream
// input, which is not safe for a file anyone may have edited (a crafted value asks for
// gigabytes), and it splits unquoted values at commas.
bool ReadIni(QIODevice& device, QSettings::SettingsMap& map) {
    const QByteArray data = device.read(static_cast<qint64>(kMaxIniBytes) + 1);
    std::vector<IniEntry> entries;
    if (!ParseIni(std::string_view(data.constData(), static_cast<std::size_t>(data.size())),
                  entries))
        return false;
    for (const IniEntry& entry : entries) {
        const QString name = QString::fromStdString(entry.name);
        map.insert(entry.section.empty()
                       ? name
                       : QString::fromStdString(entry.section) + QLatin1Char('/') + name,
                   QString::fromStdString(entry.value));
    }
    return true;
}

QString ValueText(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

bool WriteIni(QIODevice& device, const QSettings::SettingsMap& map) {
    QByteArray out;
    auto line = [&out](const QString& name, const QVariant& value) {
        out += QByteArray::fromStdString(EncodeIniName(name.toStdString()) + '=' +
                                         EncodeIniValue(ValueText(value).toStdString()) + '\n');
    };
    // Values outside any section first, or they would land in the last one.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        if (!it.key().contains(QLatin1Char('/')))
            line(it.key(), *it);
    // The map is ordered by its keys, so the values of one section follow each other.
    QString section;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        if (slash < 0)
            continue;
        const QString group = it.key().left(slash);
        if (out.isEmpty() || group != section) {
            if (!out.isEmpty())
                out += '\n';
            out += '[' + QByteArray::fromStdString(EncodeIniName(group.toStdString())) + "]\n";
            section = group;
        }
        line(it.key().mid(slash + 1), *it);
    }
    return device.write(out) == out.size();
}

QSettings::Format FileFormat() {
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("ini"), ReadIni, WriteIni, Qt::CaseSensitive);
    return format;
}

// The text of a stored value, or nothing when it is absent or holds no text: values read
// from the file are strings, values this process wrote stay numbers in Qt's shared cache.
std::optional<QString> TextOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toString();
    case QMetaType::QStringList:
        return value.toStringList().join(QLatin1Char(','));
    default:
        return std::nullopt;
    }
}

bool Synced(QSettings& settings) {
    settings.sync();
    // A file that did not parse is still rewritten; only a failed write is an error.
    return settings.status() != QSettings::AccessError;
}

// Why QSettings could not save file, which it does not say: the system's answer to what a
// save needs, a new file in the folder (renamed over the old one) and the file itself.
std::string SaveFailure(const QString& file) {
    const QByteArray path = QFile::encodeName(file);
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? path.left(slash) : QByteArray(".");
    Error error{path.toStdString()};
    struct stat st {};
    if (::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
        error.errNo = EISDIR;
    } else {
        QByteArray probe = folder + "/.quenderly-save-XXXXXX";
        const int fd = ::mkstemp(probe.data());
        if (fd < 0) {
            error.errNo = errno;
        } else {
            ::close(fd);
            ::unlink(probe.constData());
            const int existing = ::open(path.constData(), O_WRONLY | O_CLOEXEC);
            if (existing < 0 && errno != ENOENT)
                error.errNo = errno;
            if (existing >= 0)
                ::close(existing);
        }
    }
    if (error.errNo == 0)
        error.text += ": the file could not be written";
    return ErrorText(error);
}

} // namespace

QString CQtSettingsStore::Names::Path() const {
    return group + QLatin1Char('/') + key;
}

QSettings::Format CQtSettingsStore::Format() {
    return FileFormat();
}

CQtSettingsStore::CQtSettingsStore()
    : m_file(QSettings(FileFormat(), QSettings::UserScope, QStringLiteral("Quenderly"),
                       QString::fromStdString(LoadResString(IDS_APP_TITLE)))
                 .fileName()) {}

CQtSettingsStore::CQtSettingsStore(const QString& iniFile) : m_file(iniFile) {}

CQtSettingsStore::~CQtSettingsStore() {
    if (m_batch)
        m_batch->sync();
}

QString CQtSettingsStore::FileName() const {
    return m_file;
}

bool CQtSettingsStore::Saved(QSettings& settings) {
    if (Synced(settings)) {
        m_lastError.clear();
        return true;
    }
    m_lastError = SaveFailure(m_file);
    return false;
}

std::unique_ptr<QSettings> CQtSettingsStore::Open() const {
    auto settings = std::make_unique<QSettings>(m_file, FileFormat());
    settings->setAtomicSyncRequired(true); // never fall back to writing the file in place
    return settings;
}

QSettings& CQtSettingsStore::Reader() const {
    if (m_batch)
        return *m_batch;
    const QFileInfo info(m_file);
    const QDateTime time = info.lastModified();
    const qint64 size = info.exists() ? info.size() : -1;
    if (!m_reader || time != m_readerTime || size != m_readerSize) {
        m_reader = Open();
        m_readerTime = time;
        m_readerSize = size;
        RebuildIndex(*m_reader);
    }
    return *m_reader;
}

void CQtSettingsStore::RebuildIndex(QSettings& settings) const {
    m_groups.clear();
    m_keys.clear();
    for (const QString& path : settings.allKeys()) {
        const qsizetype slash = path.indexOf(QLatin1Char('/'));
        if (slash >= 0) // values outside any section are no business of ours
            Remember({path.left(slash), path.mid(slash + 1)});
    }
}

// The first spelling met wins, as it does when the file is read in its own order.
void CQtSettingsStore::Remember(const Names& names) const {
    const QString lower = names.group.toLower();
    if (!m_groups.contains(lower))
        m_groups.insert(lower, names.group);
    QHash<QString, QString>& keys = m_keys[lower];
    if (!keys.contains(names.key.toLower()))
        keys.insert(names.key.toLower(), names.key);
}

CQtSettingsStore::Names CQtSettingsStore::Find(std::string_view section,
                                               std::string_view entry) const {
    Reader(); // brings the index up to date
    Names names{FromUtf8(section), FromUtf8(entry)};
    const QString lower = names.group.toLower();
    const auto g = m_groups.constFind(lower);
    if (g == m_groups.cend())
        return names;
    names.group = *g;
    const QHash<QString, QString>& keys = m_keys[lower];
    const auto k = keys.constFind(names.key.toLower());
    if (k != keys.cend())
        names.key = *k;
    return names;
}

std::optional<QString> CQtSettingsStore::Stored(std::string_view section,
                                                std::string_view entry) const {
    const QString path = Find(section, entry).Path(); // may open a new reader
    return TextOf(Reader().value(path));
}

int CQtSettingsStore::GetProfileInt(std::string_view section, std::string_view entry,
                                    int defaultValue) {
    const std::optional<QString> text = Stored(section, entry);
    bool ok = false;
    const int number = text ? text->trimmed().toInt(&ok, 10) : 0;
    return ok ? number : defaultValue;
}

std::string CQtSettingsStore::GetProfileString(std::string_view section, std::string_view entry,
                                               std::string_view defaultValue) {
    const std::optional<QString> text = Stored(section, entry);
    return text ? text->toStdString() : std::string(defaultValue);
}

bool CQtSettingsStore::Write(std::string_view section, std::string_view entry,
                             const QVariant& value) {
    const Names names = Find(section, entry);
    if (m_batch) {
        m_batch->setValue(names.Path(), value);
        Remember(names);
        return true;
    }
    // A QSettings of its own, so that its status is this write's alone.
    const auto settings = Open();
    settings->setValue(names.Path(), value);
    m_reader.reset();
    return Saved(*settings);
}

bool CQtSettingsStore::WriteProfileInt(std::string_view section, std::string_view entry,
                                       int value) {
    return Write(section, entry, QVariant(value));
}

bool CQtSettingsStore::WriteProfileString(std::string_view section, std::string_view entry,
                                          std::string_view value) {
    return Write(section, entry, QVariant(FromUtf8(value)));
}

bool CQtSettingsStore::DeleteSection(std::string_view section) {
    const auto own = m_batch ? nullptr : Open();
    QSettings& settings = m_batch ? *m_batch : *own;
    const QString wanted = FromUtf8(section);
    for (const QString& group : settings.childGroups())
        if (group.compare(wanted, Qt::CaseInsensitive) == 0)
            settings.remove(group); // every spelling of the name
    m_keys.remove(wanted.toLower());
    m_groups.remove(wanted.toLower());
    if (m_batch)
        return true;
    m_reader.reset();
    return Saved(settings);
}

std::size_t CQtSettingsStore::ValueCount(std::string_view section) const {
    const QString group = Find(section, {}).group; // before taking the reader, as above
    QSettings& settings = Reader();
    settings.beginGroup(group);
    const qsizetype count = settings.childKeys().size();
    settings.endGroup();
    return static_cast<std::size_t>(count);
}

void CQtSettingsStore::BeginBatch() {
    if (m_batchDepth++ == 0) {
        Reader(); // the index must describe the file the batch starts from
        m_batch = Open();
    }
}

bool CQtSettingsStore::EndBatch() {
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return true;
    const bool ok = Saved(*m_batch);
    m_batch.reset();
    m_reader.reset();
    return ok;
}

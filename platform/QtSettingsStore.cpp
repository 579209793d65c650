#include "platform/QtSettingsStore.h"

#include <optional>

#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include "resources/StringTable.h"

namespace {

QString FromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The text of a stored value, or nothing when it is absent or holds no text. Values read
// from the file are strings (a list when unquoted commas split them) or bytes
// (@ByteArray); values this process wrote stay numbers in Qt's shared cache. @Variant()
// and the like give other types, which no value of ours is.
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

} // namespace

QString QtSettingsStore::Names::Path() const {
    return group + QLatin1Char('/') + key;
}

QtSettingsStore::QtSettingsStore()
    : m_file(QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quenderly"),
                       QString::fromStdString(LoadResString(IDS_APP_TITLE)))
                 .fileName()) {}

QtSettingsStore::QtSettingsStore(const QString& iniFile) : m_file(iniFile) {}

QtSettingsStore::~QtSettingsStore() {
    if (m_batch)
        m_batch->sync();
}

QString QtSettingsStore::FileName() const {
    return m_file;
}

std::unique_ptr<QSettings> QtSettingsStore::Open() const {
    auto settings = std::make_unique<QSettings>(m_file, QSettings::IniFormat);
    settings->setAtomicSyncRequired(true); // never fall back to writing the file in place
    return settings;
}

QSettings& QtSettingsStore::Reader() const {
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

void QtSettingsStore::RebuildIndex(QSettings& settings) const {
    m_groups.clear();
    m_keys.clear();
    for (const QString& path : settings.allKeys()) {
        const qsizetype slash = path.indexOf(QLatin1Char('/'));
        if (slash >= 0) // values outside any section are no business of ours
            Remember({path.left(slash), path.mid(slash + 1)});
    }
}

// The first spelling met wins, as it does when the file is read in its own order.
void QtSettingsStore::Remember(const Names& names) const {
    const QString lower = names.group.toLower();
    if (!m_groups.contains(lower))
        m_groups.insert(lower, names.group);
    QHash<QString, QString>& keys = m_keys[lower];
    if (!keys.contains(names.key.toLower()))
        keys.insert(names.key.toLower(), names.key);
}

QtSettingsStore::Names QtSettingsStore::Find(std::string_view section,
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

int QtSettingsStore::GetProfileInt(std::string_view section, std::string_view entry,
                                   int defaultValue) {
    const auto text = TextOf(Reader().value(Find(section, entry).Path()));
    bool ok = false;
    const int number = text ? text->trimmed().toInt(&ok, 10) : 0;
    return ok ? number : defaultValue;
}

std::string QtSettingsStore::GetProfileString(std::string_view section, std::string_view entry,
                                              std::string_view defaultValue) {
    const auto text = TextOf(Reader().value(Find(section, entry).Path()));
    return text ? text->toStdString() : std::string(defaultValue);
}

bool QtSettingsStore::Write(std::string_view section, std::string_view entry,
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
    return Synced(*settings);
}

bool QtSettingsStore::WriteProfileInt(std::string_view section, std::string_view entry, int value) {
    return Write(section, entry, QVariant(value));
}

bool QtSettingsStore::WriteProfileString(std::string_view section, std::string_view entry,
                                         std::string_view value) {
    return Write(section, entry, QVariant(FromUtf8(value)));
}

bool QtSettingsStore::DeleteSection(std::string_view section) {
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
    return Synced(settings);
}

std::size_t QtSettingsStore::ValueCount(std::string_view section) const {
    QSettings& settings = Reader();
    settings.beginGroup(Find(section, {}).group);
    const qsizetype count = settings.childKeys().size();
    settings.endGroup();
    return static_cast<std::size_t>(count);
}

void QtSettingsStore::BeginBatch() {
    if (m_batchDepth++ == 0) {
        Reader(); // the index must describe the file the batch starts from
        m_batch = Open();
    }
}

bool QtSettingsStore::EndBatch() {
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return true;
    const bool ok = Synced(*m_batch);
    m_batch.reset();
    m_reader.reset();
    return ok;
}

#include "platform/QtSettingsStore.h"

#include <optional>

#include <QSettings>
#include <QStringList>

#include "resources/StringTable.h"

namespace {

QString FromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The name among `names` equal to `wanted` without regard to case, else `wanted` itself.
QString MatchName(const QStringList& names, const QString& wanted) {
    for (const QString& name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    return wanted;
}

QString GroupOf(QSettings& settings, std::string_view section) {
    return MatchName(settings.childGroups(), FromUtf8(section));
}

QString KeyOf(QSettings& settings, std::string_view section, std::string_view entry) {
    const QString group = GroupOf(settings, section);
    settings.beginGroup(group);
    const QString key = MatchName(settings.childKeys(), FromUtf8(entry));
    settings.endGroup();
    return group + QLatin1Char('/') + key;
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

QtSettingsStore::QtSettingsStore()
    : m_file(QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quenderly"),
                       QString::fromStdString(LoadResString(IDS_APP_TITLE)))
                 .fileName()) {}

QtSettingsStore::QtSettingsStore(const QString& iniFile) : m_file(iniFile) {}

QtSettingsStore::~QtSettingsStore() = default;

QString QtSettingsStore::FileName() const {
    return m_file;
}

std::unique_ptr<QSettings> QtSettingsStore::Open() const {
    auto settings = std::make_unique<QSettings>(m_file, QSettings::IniFormat);
    settings->setAtomicSyncRequired(true); // never fall back to writing the file in place
    return settings;
}

int QtSettingsStore::GetProfileInt(std::string_view section, std::string_view entry,
                                   int defaultValue) {
    const auto settings = Open();
    const auto text = TextOf(settings->value(KeyOf(*settings, section, entry)));
    bool ok = false;
    const int number = text ? text->trimmed().toInt(&ok, 10) : 0;
    return ok ? number : defaultValue;
}

std::string QtSettingsStore::GetProfileString(std::string_view section, std::string_view entry,
                                              std::string_view defaultValue) {
    const auto settings = Open();
    const auto text = TextOf(settings->value(KeyOf(*settings, section, entry)));
    return text ? text->toStdString() : std::string(defaultValue);
}

bool QtSettingsStore::Write(std::string_view section, std::string_view entry,
                            const QVariant& value) {
    const auto settings = Open();
    settings->setValue(KeyOf(*settings, section, entry), value);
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
    const auto settings = Open();
    const QString wanted = FromUtf8(section);
    for (const QString& group : settings->childGroups())
        if (group.compare(wanted, Qt::CaseInsensitive) == 0)
            settings->remove(group);
    return Synced(*settings);
}

std::size_t QtSettingsStore::ValueCount(std::string_view section) const {
    const auto settings = Open();
    settings->beginGroup(GroupOf(*settings, section));
    const qsizetype count = settings->childKeys().size();
    settings->endGroup();
    return static_cast<std::size_t>(count);
}

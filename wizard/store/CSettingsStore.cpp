#include "wizard/store/CSettingsStore.h"

#include "common/PathCompare.h"
#include "platform/settings/IMachineStore.h"
#include "platform/settings/IUserProfile.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/resources/StringTable.h"
#include "wizard/store/IDataFolderSeeder.h"
#include "wizard/store/StoreLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <limits>

namespace {
// The machine store's text values have a fixed 150-byte buffer, zero included.
constexpr int kMachineTextLimit = 150;

QString WithSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// Opens the file for reading and writing, creating it without truncating it.
bool IsWritable(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite);
}
} // namespace

CSettingsStore::CSettingsStore(const QString& programFolder, const IMachineStore& machine,
                               IUserProfile& profile)
    : m_programFolder(programFolder), m_machine(machine), m_profile(profile)
{}

CSettingsStore::CSettingsStore(const QString& programFolder, const QString& dataFolder,
                               const IDataFolderSeeder& seeder, const IMachineStore& machine,
                               IUserProfile& profile)
    : m_programFolder(programFolder), m_strDataFolder(dataFolder), m_pSeeder(&seeder),
      m_machine(machine), m_profile(profile)
{}

QString CSettingsStore::DefaultDataFolder(const QString& applicationName)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QLatin1Char('/') + applicationName;
}

CSettingsStore::CDataFile CSettingsStore::GetDataFilePath(const QString& valueName,
                                                          const QString& fileName)
{
    const QString section = LoadString(IDS_FILES_SECTION);
    const QString folder = WithSlash(m_profile.GetProfileString(section, valueName));
    if (folder.isEmpty())
        return GetProgramFolderFile(fileName);
    const QString candidate = folder + fileName;
    if (IsWritable(candidate))
        return {candidate, {}};

    // Whether the override names the program folder is a question for the
    // file system: on a case-sensitive one "/Opt/x" is another folder than
    // "/opt/x", and an override that cannot be used must be reset.
    if (folder == WithSlash(m_programFolder) ||
        SameFileOnDisk(folder.toUtf8(), m_programFolder.toUtf8()))
        return GetProgramFolderFile(fileName);
    qCWarning(lcStore).noquote() << "Cannot write" << candidate << "- the" << valueName
                                 << "folder is reset";
    // A profile that cannot be written keeps the override; the program
    // folder serves all the same, and the next start tells the user again.
    QString reason;
    if (!m_profile.WriteProfileString(section, valueName, QString(), &reason))
        qCWarning(lcStore).noquote() << "The" << valueName << "folder cannot be reset:" << reason;
    CDataFile file = GetProgramFolderFile(fileName);
    file.warnings.prepend(LoadString(IDS_MSG_BAD_SETTING));
    return file;
}

CSettingsStore::CDataFile CSettingsStore::GetProgramFolderFile(const QString& fileName) const
{
    const QString candidate = WithSlash(m_programFolder) + fileName;
    if (IsWritable(candidate))
        return {candidate, {}};
    // A system-wide install is no place for one user's files, and no fault
    // of the user's to be warned about.
    if (HasOwnDataFolder())
        return GetDataFolderFile(fileName);
    qCWarning(lcStore).noquote() << "Cannot write" << candidate << "in the program folder";
    return {candidate, {LoadString(IDS_MSG_PROGRAM_FOLDER)}};
}

CSettingsStore::CDataFile CSettingsStore::GetDataFolderFile(const QString& fileName) const
{
    const QString candidate = WithSlash(m_strDataFolder) + fileName;
    QString reason;
    if (!QFileInfo(m_strDataFolder).isDir()) {
        if (!QDir().mkpath(m_strDataFolder)) {
            qCWarning(lcStore).noquote() << "Cannot make the data folder" << m_strDataFolder;
            return {candidate,
                    {LoadString(IDS_MSG_SAVE_FAILED)
                         .arg(m_strDataFolder, QStringLiteral("the folder cannot be made"))}};
        }
        // A new folder is the user's first run of this install: the lists
        // name the samples, as the installer's do.
        if (!m_pSeeder->Seed(m_strDataFolder, &reason)) {
            qCWarning(lcStore).noquote() << "Cannot seed the data folder:" << reason;
            return {candidate, {LoadString(IDS_MSG_SAVE_FAILED).arg(m_strDataFolder, reason)}};
        }
    }
    if (IsWritable(candidate))
        return {candidate, {}};
    qCWarning(lcStore).noquote() << "Cannot write" << candidate << "in the data folder";
    return {candidate,
            {LoadString(IDS_MSG_SAVE_FAILED)
                 .arg(candidate, QStringLiteral("the file cannot be written"))}};
}

bool CSettingsStore::HasOwnDataFolder() const
{
    const QString data = WithSlash(m_strDataFolder);
    return m_pSeeder != nullptr && !data.isEmpty() && data != WithSlash(m_programFolder) &&
           !SameFileOnDisk(data.toUtf8(), m_programFolder.toUtf8());
}

QString CSettingsStore::ReadMachineString(const QString& subKey, const QString& valueName,
                                          const QString& defaultText) const
{
    const auto value = m_machine.QueryValue(subKey, valueName);
    if (!value || value->size() + 1 > kMachineTextLimit)
        return defaultText;
    // The text ends at its first zero byte, as a C string would.
    const int zero = value->indexOf('\0');
    return QString::fromUtf8(zero < 0 ? *value : value->left(zero));
}

qint32 CSettingsStore::ReadMachineNumber(const QString& subKey, const QString& valueName,
                                         qint32 defaultNumber) const
{
    const auto value = m_machine.QueryValue(subKey, valueName);
    if (!value)
        return defaultNumber;
    bool ok = false;
    const qlonglong number = value->trimmed().toLongLong(&ok, 10);
    if (!ok || number < std::numeric_limits<qint32>::min() ||
        number > std::numeric_limits<qint32>::max())
        return defaultNumber;
    return qint32(number);
}

quint32 CSettingsStore::ReadMachineUnsigned(const QString& subKey, const QString& valueName,
                                            quint32 defaultNumber) const
{
    const auto value = m_machine.QueryValue(subKey, valueName);
    if (!value)
        return defaultNumber;
    const QByteArray text = value->trimmed();
    bool ok = false;
    const qulonglong number = text.toULongLong(&ok, 10);
    // toULongLong takes "-7" for a huge number; no sign is a size.
    if (!ok || text.startsWith('-') || text.startsWith('+') ||
        number > std::numeric_limits<quint32>::max())
        return defaultNumber;
    return quint32(number);
}

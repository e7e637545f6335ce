#pragma once

#include <QString>
#include <QStringList>

class IDataFolderSeeder;
class IMachineStore;
class IUserProfile;

// Where the wizard keeps its files and what the administrator configured:
// the program folder, data file paths with the per-user override folder, and
// the read-only machine settings.
class CSettingsStore
{
public:
    CSettingsStore(const QString& programFolder, const IMachineStore& machine,
                   IUserProfile& profile);
    // A store that keeps the data files in the user's `dataFolder` when the
    // program folder cannot be written (a system-wide install), making the
    // folder and seeding it on first use.
    CSettingsStore(const QString& programFolder, const QString& dataFolder,
                   const IDataFolderSeeder& seeder, const IMachineStore& machine,
                   IUserProfile& profile);

    // "$XDG_DATA_HOME/<applicationName>", the folder a per-user install
    // uses too.
    static QString DefaultDataFolder(const QString& applicationName);

    // The folder of the running program, ending in '/'.
    QString GetProgramFolder() const { return m_programFolder; }

    // A data file's path, and what the user must be told about it, in order:
    // the override folder could not be used and was reset, or the program
    // folder (or the user's data folder in its place) cannot be written. The
    // caller shows each warning as it gets it.
    struct CDataFile
    {
        QString strPath;
        QStringList warnings;
    };
    // The path of a data file: the folder named by the profile value
    // ("Files", valueName), else the program folder, else the user's data
    // folder. Creates the file empty when it is missing; warns when the
    // folder cannot be written.
    CDataFile GetDataFilePath(const QString& valueName, const QString& fileName);

    // A machine setting of at most 149 bytes, else the default.
    QString ReadMachineString(const QString& subKey, const QString& valueName,
                              const QString& defaultText) const;
    // A machine setting that is a 32-bit number, else the default.
    qint32 ReadMachineNumber(const QString& subKey, const QString& valueName,
                             qint32 defaultNumber) const;
    // A machine setting that is an unsigned 32-bit number (a file size: 0 to
    // 4294967295), else the default; a negative number is no size.
    quint32 ReadMachineUnsigned(const QString& subKey, const QString& valueName,
                                quint32 defaultNumber) const;

private:
    // The data file in the program folder, or in the user's data folder when
    // the program folder cannot be written, with the warning when neither
    // can be.
    CDataFile GetProgramFolderFile(const QString& fileName) const;
    // The data file in the user's data folder, which is made and seeded when
    // it is missing.
    CDataFile GetDataFolderFile(const QString& fileName) const;
    // Whether the user's data folder can stand in for the program folder: a
    // per-user install's data folder is its program folder.
    bool HasOwnDataFolder() const;

    QString m_programFolder;
    QString m_strDataFolder;
    const IDataFolderSeeder* m_pSeeder = nullptr;
    const IMachineStore& m_machine;
    IUserProfile& m_profile;
};

#pragma once

#include <QString>
#include <QStringList>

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

    // The folder of the running program, ending in '/'.
    QString GetProgramFolder() const { return m_programFolder; }

    // A data file's path, and what the user must be told about it, in order:
    // the override folder could not be used and was reset, or the program
    // folder cannot be written. The caller shows each warning as it gets it.
    struct CDataFile
    {
        QString strPath;
        QStringList warnings;
    };
    // The path of a data file: the folder named by the profile value
    // ("Files", valueName), else the program folder. Creates the file empty
    // when it is missing; warns when the folder cannot be written.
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
    // The data file in the program folder, with the warning when it cannot
    // be written.
    CDataFile GetProgramFolderFile(const QString& fileName) const;

    QString m_programFolder;
    const IMachineStore& m_machine;
    IUserProfile& m_profile;
};

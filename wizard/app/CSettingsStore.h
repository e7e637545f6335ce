#pragma once

#include <QString>

class IMachineStore;
class IMessageBox;
class IUserProfile;

// Where the wizard keeps its files and what the administrator configured:
// the program folder, data file paths with the per-user override folder, and
// the read-only machine settings.
class CSettingsStore
{
public:
    CSettingsStore(const QString& programFolder, const IMachineStore& machine,
                   IUserProfile& profile, IMessageBox& messages);

    // The folder of the running program, ending in '/'.
    QString GetProgramFolder() const { return m_programFolder; }

    // The path of a data file: the folder named by the profile value
    // ("Files", valueName), else the program folder. Creates the file empty
    // when it is missing, and tells the user when the folder cannot be written.
    QString GetDataFilePath(const QString& valueName, const QString& fileName);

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
    QString m_programFolder;
    const IMachineStore& m_machine;
    IUserProfile& m_profile;
    IMessageBox& m_messages;
};

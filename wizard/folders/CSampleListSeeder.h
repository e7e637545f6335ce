#pragma once

#include "wizard/store/IDataFolderSeeder.h"

// Seeds a user's data folder with the two folder lists, naming the samples
// of a system-wide install, exactly as the installer seeds its own folder.
class CSampleListSeeder : public IDataFolderSeeder
{
public:
    // `samplesFolder` holds the sample folders; `windowsFolder` is the
    // system's wallpapers, empty when there are none.
    CSampleListSeeder(const QString& samplesFolder, const QString& windowsFolder)
        : m_strSamplesFolder(samplesFolder), m_strWindowsFolder(windowsFolder)
    {}

    bool Seed(const QString& folder, QString* error = nullptr) const override;

private:
    QString m_strSamplesFolder;
    QString m_strWindowsFolder;
};

#pragma once

#include <QString>

// What a user's data folder is given when the wizard makes it: the files a
// first run would have had from the installer.
class IDataFolderSeeder
{
public:
    virtual ~IDataFolderSeeder() = default;

    // Writes the first files into `folder`, which was just made. False, with
    // the reason, when one could not be written.
    virtual bool Seed(const QString& folder, QString* error = nullptr) const = 0;
};

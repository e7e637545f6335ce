/*
 * Writes both seed folder lists into the given folder from stored paths.
 */
#include "wizard/folders/CSampleListSeeder.h"

#include "wizard/folders/SeedLists.h"

bool CSampleListSeeder::Seed(const QString& folder, QString* error) const
{
    return WriteSeedLists(folder, m_strSamplesFolder, m_strWindowsFolder, error);
}

/*
 * Joins the program folder and the build-set relative path, then normalises it with cleanPath.
 */
#include "wizard/app/PackagedSamples.h"

#include <QDir>

QString PackagedSamplesFolder(const QString& programFolder)
{
    return QDir::cleanPath(programFolder + QLatin1String(GB_SAMPLES_FROM_PROGRAM));
}

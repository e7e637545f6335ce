/*
 * A Qt Test case class. QTest runs each private slot as a test function. Each slot ending in _data
 * fills the rows that its partner of the same name is then run with, once per row. secondRun and
 * urlsDecodeToPaths have no data slot and run once.
 */
#pragma once

#include <QObject>

class TestWallpaperWriter : public QObject
{
    Q_OBJECT

private slots:
    void interval_data();
    void interval();
    void libraryPath_data();
    void libraryPath();
    void goldenPages_data();
    void goldenPages();
    void merge_data();
    void merge();
    void secondRun();
    void zeroByteWallpaper_data();
    void zeroByteWallpaper();
    void urlsDecodeToPaths();
    void pickListName_data();
    void pickListName();
    void copyWallpaper_data();
    void copyWallpaper();
    void missingPlaceholder_data();
    void missingPlaceholder();
    void brokenTemplateFailsGenerate_data();
    void brokenTemplateFailsGenerate();
    void badInputs_data();
    void badInputs();
    void failureReasons_data();
    void failureReasons();
};

/*
 * Runs the six generation test classes one after another in one process under a single
 * QCoreApplication, each with the same command-line arguments.
 */
#include "tests/generation/tst_FullDisk.h"
#include "tests/generation/tst_PictureList.h"
#include "tests/generation/tst_SpecialFiles.h"
#include "tests/generation/tst_TargetChoice.h"
#include "tests/generation/tst_TextHelpers.h"
#include "tests/generation/tst_WallpaperWriter.h"

#include <QCoreApplication>
#include <QtTest>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Results are ORed together, so the exit status is zero only when every class passed; it is
    // not a count of failures.
    int status = 0;
    TestTextHelpers helpers;
    status |= QTest::qExec(&helpers, argc, argv);
    TestPictureList pictureList;
    status |= QTest::qExec(&pictureList, argc, argv);
    TestTargetChoice targetChoice;
    status |= QTest::qExec(&targetChoice, argc, argv);
    TestWallpaperWriter writer;
    status |= QTest::qExec(&writer, argc, argv);
    TestFullDisk fullDisk;
    status |= QTest::qExec(&fullDisk, argc, argv);
    TestSpecialFiles specialFiles;
    status |= QTest::qExec(&specialFiles, argc, argv);
    return status;
}

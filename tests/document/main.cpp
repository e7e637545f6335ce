/*
 * Runs the archive, photo list and photo document tests in one QCoreApplication and exits with 1
 * if any of them failed.
 */
#include <QCoreApplication>

int RunArchiveTests(int argc, char** argv);
int RunPhotoListTests(int argc, char** argv);
int RunPhotoDocTests(int argc, char** argv);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int failed = 0;
    failed += RunArchiveTests(argc, argv);
    failed += RunPhotoListTests(argc, argv);
    failed += RunPhotoDocTests(argc, argv);
    return failed == 0 ? 0 : 1;
}

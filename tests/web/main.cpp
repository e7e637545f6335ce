#include "platform/web/CResSchemeHandler.h"
#include "tests/web/tst_ActiveDesktop.h"
#include "tests/web/tst_DeskHost.h"
#include "tests/web/tst_DeskHostFrame.h"
#include "tests/web/tst_DeskHostPause.h"
#include "tests/web/tst_DeskHostSurvives.h"
#include "tests/web/tst_DesktopHostProbe.h"
#include "tests/web/tst_DesktopUpdate.h"
#include "tests/web/tst_ResourceLibrary.h"
#include "tests/web/tst_SlideShow.h"
#include "tests/web/tst_WebBrowser2.h"

#include <QApplication>
#include <QtTest>

#include <memory>
#include <vector>

// Runs every test class; "tst_web TestSlideShow [options]" runs one class
// with the usual QtTest options. CTest runs each class on its own, as the
// CLASSES of this test in CMakeLists.txt name them.
int main(int argc, char** argv)
{
    // The engine learns its schemes before the application exists.
    CResSchemeHandler::RegisterScheme();
    QApplication app(argc, argv);
    std::vector<std::unique_ptr<QObject>> tests;
    tests.emplace_back(new TestActiveDesktop);
    tests.emplace_back(new TestDesktopUpdate);
    tests.emplace_back(new TestResourceLibrary);
    tests.emplace_back(new TestWebBrowser2);
    tests.emplace_back(new TestSlideShow);
    tests.emplace_back(new TestDeskHost);
    tests.emplace_back(new TestDeskHostFrame);
    tests.emplace_back(new TestDeskHostPause);
    tests.emplace_back(new TestDeskHostSurvives);
    tests.emplace_back(new TestDesktopHostProbe);

    QStringList arguments = QCoreApplication::arguments();
    QString only;
    if (arguments.size() > 1 && arguments.at(1).startsWith(QLatin1String("Test")))
        only = arguments.takeAt(1);
    int status = 0;
    bool ran = false;
    for (const auto& test : tests) {
        if (!only.isEmpty() && only != QLatin1String(test->metaObject()->className()))
            continue;
        ran = true;
        status |= QTest::qExec(test.get(), arguments);
    }
    return ran ? status : 1;
}

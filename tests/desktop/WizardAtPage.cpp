// The wizard on one of its pages, for the window-manager check: a settings
// document with one photo listed in `dataFolder`, the real Active Desktop,
// which starts the DeskHost found in `programFolder`, and the sheet run
// modally as the program runs it. On the last page ("final") Finish runs
// the desktop update; on the position page ("position") Change opens the
// Size and Position window. It chooses its window system as the wizard does.
//
// "place" is the position page for the Wayland checks, which drive the
// overlay from outside: Change is pressed at once, and the overlay's
// rectangle and OK button are printed, in the overlay's pixels, when it
// shows and again each time it shows on another output:
//   overlay: <left> <top> <right> <bottom> ok <x> <y> on <output>
// When the placement closes, the document's frame is printed and the
// wizard ends:
//   frame: <left> <top> <right> <bottom> pin <corner>
//
//   WizardAtPage <dataFolder> <programFolder> final|position|place

#include "platform/activedesktop/CActiveDesktop.h"
#include "platform/clock/IClock.h"
#include "platform/preview/SoftwarePreviews.h"
#include "platform/web/CResSchemeHandler.h"
#include "platform/web/CWebPreviewMaker.h"
#include "tests/support/CTestServices.h"
#include "tests/support/Fakes.h"
#include "tests/support/ListedPhoto.h"
#include "wizard/app/WizardWindowSystem.h"
#include "wizard/document/CPhotoDoc.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/store/CSettingsStore.h"
#include "wizard/ui/CFinalPage.h"
#include "wizard/ui/CFramePlacementDlg.h"
#include "wizard/ui/CPositionPage.h"
#include "wizard/ui/CWizardSheet.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {
// Prints the overlay's rectangle and OK button when the overlay shows on an
// output other than the one last printed; `shownOn` holds that output.
void ReportOverlay(QString& shownOn)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* placement = qobject_cast<CFramePlacementDlg*>(top);
        QWidget* frame = placement ? placement->GetOverlayRect() : nullptr;
        if (frame == nullptr || !frame->isVisible() || placement->windowHandle() == nullptr)
            continue;
        const QString output = placement->windowHandle()->screen()->name();
        if (output == shownOn)
            continue;
        shownOn = output;
        const QRect rect = frame->geometry();
        const QPoint ok = frame->findChild<QPushButton*>(QStringLiteral("1"))->geometry().center() +
                          rect.topLeft();
        std::printf("overlay: %d %d %d %d ok %d %d on %s\n", rect.left(), rect.top(),
                    rect.left() + rect.width(), rect.top() + rect.height(), ok.x(), ok.y(),
                    qPrintable(output));
        std::fflush(stdout);
    }
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc == 4)
        ChooseWizardWindowSystem(QDir(QString::fromLocal8Bit(argv[2])).absolutePath() +
                                 QLatin1Char('/'));
    CResSchemeHandler::RegisterScheme();
    UseSoftwarePreviews();
    QApplication app(argc, argv);
    const bool final = argc == 4 && qstrcmp(argv[3], "final") == 0;
    const bool place = argc == 4 && qstrcmp(argv[3], "place") == 0;
    if (argc != 4 || (!final && !place && qstrcmp(argv[3], "position") != 0)) {
        std::fprintf(stderr,
                     "usage: WizardAtPage <dataFolder> <programFolder> final|position|place\n");
        return 2;
    }
    const QString data = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
    const QString programs =
        QDir(QString::fromLocal8Bit(argv[2])).absolutePath() + QLatin1Char('/');
    // The photo page keeps only photos in its listed folders.
    const QString photo = QString::fromUtf8(MakeListedPhoto(data));
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(QColor(200, 60, 40));
    if (photo.isEmpty() || !image.save(photo, "JPEG")) {
        std::fprintf(stderr, "cannot write the photo in %s\n", qPrintable(data));
        return 2;
    }

    CFakeMachineStore machine;
    CFakeUserProfile profile;
    CFakeMessageBox messages;
    CFakeHelpViewer help;
    CSystemClock clock;
    // The program folder holds the slide-show script; the settings and the
    // pages go to the data folder.
    profile.values.insert(QStringLiteral("Files/LastRun"), data);
    profile.values.insert(QStringLiteral("Files/WebPage"), data);
    CSettingsStore store(programs, machine, profile);
    const std::unique_ptr<IActiveDesktop> desktop = CreateActiveDesktop(programs);
    if (!desktop) {
        std::fprintf(stderr, "no DeskHost in %s\n", qPrintable(programs));
        return 2;
    }
    CWebPreviewMaker previews;
    CTestServices choice;
    choice.activeDesktop = desktop.get();
    // The window managers see the wizard with its real previews.
    choice.previews = &previews;
    CWizardSheet sheet(choice.Make(store, messages, help, clock));
    sheet.GetPhotoDoc().m_photos.Add(photo.toUtf8(), 480, 640);
    auto* next = sheet.findChild<QPushButton*>(QStringLiteral("next"));
    auto onPage = [&sheet, final] {
        CWizardPage* page = sheet.GetActivePage();
        return final ? qobject_cast<CFinalPage*>(page) != nullptr
                     : qobject_cast<CPositionPage*>(page) != nullptr;
    };
    for (int step = 0; step < 10 && next && !onPage(); ++step)
        next->click();
    if (!onPage()) {
        std::fprintf(stderr, "the page was not reached\n");
        return 2;
    }
    QTimer poll;
    QString shownOn;
    if (place) {
        poll.setInterval(100);
        QObject::connect(&poll, &QTimer::timeout, [&shownOn] { ReportOverlay(shownOn); });
        QTimer::singleShot(0, &sheet, [&sheet, &poll] {
            poll.start();
            sheet.findChild<QPushButton*>(QString::number(IDC_CHANGE))->click();
            poll.stop();
            const CRect frame = sheet.GetPhotoDoc().GetFrameRect();
            std::printf("frame: %d %d %d %d pin %d\n", frame.left, frame.top, frame.right,
                        frame.bottom, sheet.GetPhotoDoc().GetPinCorner());
            std::fflush(stdout);
            sheet.reject();
        });
    }
    sheet.DoModal();
    for (const QString& text : messages.shown)
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    return 0;
}

/*
 * Builds the folder-finding dialog and runs its search synchronously inside the Start handler. The
 * constructor passes the mask and size limits to the CFolderSearch member and installs
 * PumpMessages as its pump, so the search calls back between folders. Once reject has set the
 * cancel flag, the pump reports it. FolderExamined signals refresh the current folder and the
 * running count while the search runs. When the search returns, OnStart shows the final total and
 * turns Cancel into Close.
 */
#include "wizard/folders/CFindFoldersDlg.h"

#include "common/CBitmapResource.h"
#include "wizard/resources/ResourceIds.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Widgets are named by their numeric control id written as decimal text, so id 2 becomes the name
// "2".
QString ControlName(int id)
{
    return QString::number(id);
}

QPixmap FindIcon(const QWidget& widget)
{
    // Rendered at the widget's device pixel ratio so the 32x32 picture stays sharp on high-density
    // screens.
    const QSize size(32, 32);
    const CBitmapResource icon(IDI_FIND);
    if (!icon.IsNull())
        return icon.Render(size, widget.devicePixelRatioF());
    // Until the artwork is there, the desktop's own search picture stands in.
    return widget.style()
        ->standardIcon(QStyle::SP_FileDialogContentsView)
        .pixmap(size, widget.devicePixelRatioF());
}
} // namespace

CFindFoldersDlg::CFindFoldersDlg(const IFileSystemRoots& roots, const QByteArray& mask,
                                 quint32 minSize, quint32 maxSize, QWidget* parent)
    : QDialog(parent), m_search(roots)
{
    setObjectName(ControlName(IDD_FIND_FOLDERS));
    setWindowTitle(tr("Find All Folders"));
    m_search.SetMask(mask);
    m_search.SetSizeLimits(minSize, maxSize);
    // The search calls this between folders; PumpMessages answers true once reject has run.
    m_search.SetPump([this] { return PumpMessages(); });

    auto* icon = new QLabel(this);
    icon->setPixmap(FindIcon(*this));
    icon->setAlignment(Qt::AlignTop);

    m_pMessage = new QLabel(
        tr("Press 'Start' to locate all the folders on your computer that contain images."), this);
    m_pMessage->setObjectName(ControlName(IDC_HEADING));
    m_pMessage->setWordWrap(true);

    m_pCurrentFolder = new QLineEdit(this);
    m_pCurrentFolder->setObjectName(ControlName(IDC_CURRENT_FOLDER));
    m_pCurrentFolder->setReadOnly(true);
    m_pCurrentFolder->setMinimumWidth(280);

    auto* foundLabel = new QLabel(tr("Found:"), this);
    m_pFound = new QLineEdit(QStringLiteral("0"), this);
    m_pFound->setObjectName(ControlName(IDC_FOUND));
    m_pFound->setReadOnly(true);
    m_pFound->setAlignment(Qt::AlignRight);
    m_pFound->setMaximumWidth(80);
    foundLabel->setBuddy(m_pFound);

    m_pStart = new QPushButton(tr("&Start"), this);
    m_pStart->setObjectName(ControlName(IDC_START));
    m_pStart->setDefault(true);
    m_pCancel = new QPushButton(tr("Cancel"), this);
    m_pCancel->setObjectName(ControlName(2));

    auto* fields = new QGridLayout;
    fields->addWidget(m_pMessage, 0, 0, 1, 2);
    fields->addWidget(m_pCurrentFolder, 1, 0, 1, 2);
    fields->addWidget(foundLabel, 2, 0);
    auto* found = new QHBoxLayout;
    found->addWidget(m_pFound);
    found->addStretch();
    fields->addLayout(found, 2, 1);
    fields->setColumnStretch(1, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(fields, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pStart);
    buttons->addWidget(m_pCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(m_pStart, &QPushButton::clicked, this, &CFindFoldersDlg::OnStart);
    connect(m_pCancel, &QPushButton::clicked, this, &CFindFoldersDlg::reject);
    connect(&m_search, &CFolderSearch::FolderExamined, this, &CFindFoldersDlg::OnFolderExamined);
}

bool CFindFoldersDlg::PumpMessages()
{
    // After a cancel, no further events are processed; only the flag is reported back to the
    // search.
    if (!m_bCancel)
        QCoreApplication::processEvents();
    return m_bCancel;
}

void CFindFoldersDlg::reject()
{
    // Set before the base reject, so a search still running inside OnStart sees the flag at its
    // next pump.
    m_bCancel = true;
    QDialog::reject();
}

void CFindFoldersDlg::OnStart()
{
    // One search per dialog: Start stays disabled.
    m_pStart->setEnabled(false);
    m_pMessage->setText(tr("Searching for images..."));
    // Does not return until the search ends or is cancelled, with events flowing only through
    // PumpMessages meanwhile.
    m_search.SearchAllDrives();
    // Also reached after a cancel, when the dialog may already be hidden.
    m_pCancel->setText(tr("Close"));
    m_pMessage->setText(tr("Search Complete"));
    m_pCurrentFolder->clear();
    m_pFound->setText(QString::number(m_search.GetFound()));
}

void CFindFoldersDlg::OnFolderExamined(const QByteArray& path, int found)
{
    // Paths are raw bytes; fromUtf8 shows invalid sequences as replacement characters.
    m_pCurrentFolder->setText(QString::fromUtf8(path));
    m_pFound->setText(QString::number(found));
}

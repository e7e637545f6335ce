#include "wizard/folders/CFolderManagerDlg.h"

#include "common/PathCompare.h"
#include "common/RecordField.h"
#include "platform/CContextHelpFilter.h"
#include "platform/HelpRequest.h"
#include "platform/IFolderChooser.h"
#include "wizard/folders/CFileFinder.h"
#include "wizard/folders/CFindFoldersDlg.h"
#include "wizard/folders/CLabelEditDelegate.h"
#include "wizard/folders/FolderNames.h"
#include "wizard/folders/FolderText.h"
#include "wizard/folders/FolderTreeOrder.h"
#include "wizard/resources/ResourceIds.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWhatsThis>

namespace {
enum Role
{
    ItemIdRole = Qt::UserRole, // the folder's number in the list's item field
    KindRole,                  // what a child item shows
    PathRole,                  // folder path bytes of the path item
    ImageRole
};

enum ChildKind
{
    KindPath = 1,
    KindCount,
    KindLocation
};

QByteArray RecordName(const FolderRecord& record)
{
    return FieldText(record.name);
}

QByteArray RecordPath(const FolderRecord& record)
{
    return FieldText(record.path);
}
} // namespace

CFolderManagerDlg::CFolderManagerDlg(IFolderChooser& chooser, const IFileSystemRoots& roots,
                                     IHelpViewer& help, IMessageBox& messages, QWidget* parent)
    : QDialog(parent), m_chooser(chooser), m_roots(roots), m_help(help), m_messages(messages)
{
    setWindowTitle(QStringLiteral("My Photo Folders"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);

    m_pTree = new QTreeWidget(this);
    m_pTree->setObjectName(QString::number(IDC_TREE));
    m_pTree->setColumnCount(1);
    m_pTree->setHeaderHidden(true);
    m_pTree->setUniformRowHeights(true);
    m_pTree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTree->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_pTree->setEditTriggers(QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::SelectedClicked);
    m_pTree->setIconSize(QSize(CImageStrip::kImageSize, CImageStrip::kImageSize));
    m_pEditDelegate = new CLabelEditDelegate(
        [this](const QModelIndex& index, QString& text) { return AcceptRename(index, text); },
        m_pTree);
    m_pTree->setItemDelegate(m_pEditDelegate);
    connect(m_pTree, &QTreeWidget::itemExpanded, this, &CFolderManagerDlg::OnItemExpanded);
    connect(m_pTree, &QTreeWidget::itemCollapsed, this, &CFolderManagerDlg::OnItemCollapsed);

    auto* countLabel = new QLabel(QStringLiteral("Total Folders:"), this);
    m_pFolderCount = new QLineEdit(this);
    m_pFolderCount->setObjectName(QString::number(IDC_FOLDER_COUNT));
    m_pFolderCount->setReadOnly(true);
    m_pFolderCount->setFocusPolicy(Qt::NoFocus);
    m_pFolderCount->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8);
    countLabel->setBuddy(m_pFolderCount);

    auto makeButton = [this](const QString& text, int number) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QString::number(number));
        return button;
    };
    QPushButton* ok = makeButton(QStringLiteral("OK"), 1);
    QPushButton* cancel = makeButton(QStringLiteral("Cancel"), 2);
    QPushButton* newButton = makeButton(QStringLiteral("&New"), IDC_NEW);
    QPushButton* find = makeButton(QStringLiteral("&Find"), IDC_FIND);
    QPushButton* rename = makeButton(QStringLiteral("Rena&me"), IDC_RENAME);
    QPushButton* hide = makeButton(QStringLiteral("&Hide"), IDC_HIDE);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(newButton, &QPushButton::clicked, this, &CFolderManagerDlg::OnNew);
    connect(find, &QPushButton::clicked, this, &CFolderManagerDlg::OnFind);
    connect(rename, &QPushButton::clicked, this, &CFolderManagerDlg::OnRename);
    connect(hide, &QPushButton::clicked, this, &CFolderManagerDlg::OnHide);

    // Window managers rarely show the caption's "?" button, so the dialog
    // carries its own, besides Shift+F1.
    auto* whatsThis = new QToolButton(this);
    whatsThis->setText(QStringLiteral("?"));
    whatsThis->setToolTip(QStringLiteral("What's This? (Shift+F1)"));
    connect(whatsThis, &QToolButton::clicked, this, [] { QWhatsThis::enterWhatsThisMode(); });
    new CContextHelpFilter(*this, m_help, m_messages);
    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(helpKey, &QShortcut::activated, this, [this] {
        RequestHelp(m_help, m_messages, HelpCommand::Context,
                    kHelpPageTopicBase + quint32(IDD_FOLDER_MANAGER));
    });
    auto* whatsThisKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), this);
    connect(whatsThisKey, &QShortcut::activated, this, [] { QWhatsThis::enterWhatsThisMode(); });

    auto* countRow = new QHBoxLayout;
    countRow->addWidget(countLabel);
    countRow->addWidget(m_pFolderCount);
    countRow->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(m_pTree, 1);
    left->addLayout(countRow);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addSpacing(fontMetrics().height());
    buttons->addWidget(newButton);
    buttons->addWidget(find);
    buttons->addWidget(rename);
    buttons->addWidget(hide);
    buttons->addStretch();
    buttons->addWidget(whatsThis, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    setTabOrder(m_pTree, ok);
    m_pTree->setFocus();
    resize(sizeHint().expandedTo(QSize(420, 300)));
}

CFolderManagerDlg::~CFolderManagerDlg()
{
    // Hiding the window below commits an edit still open; the list it would
    // go to is gone by then.
    m_pEditDelegate->Detach();
}

void CFolderManagerDlg::showEvent(QShowEvent* event)
{
    EnsureInitialized();
    QDialog::showEvent(event);
}

void CFolderManagerDlg::EnsureInitialized()
{
    if (m_bInitialized)
        return;
    m_bInitialized = true;
    OnInitDialog();
}

void CFolderManagerDlg::OnInitDialog()
{
    m_images = CImageStrip(m_nBitmapId);
    if (!m_strTitle.isEmpty())
        setWindowTitle(m_strTitle);
    QByteArray path, name;
    quint32 item = 0;
    QList<QTreeWidgetItem*> folders;
    folders.reserve(m_folders.GetCount());
    m_folders.Reset();
    while (m_folders.Next()) {
        m_folders.GetCurrent(path, name, item);
        const quint32 itemId = m_nNextItemId++;
        folders.append(MakeFolderItem(path, name, itemId));
        m_folders.SetCurrent(path, name, itemId);
    }
    InsertSortedFolders(*m_pTree, folders);
    ShowFolderCount();
}

QTreeWidgetItem* CFolderManagerDlg::MakeFolderItem(const QByteArray& path, const QByteArray& name,
                                                   quint32 itemId)
{
    auto* folder = new QTreeWidgetItem(QStringList(LabelFromBytes(name)));
    folder->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    folder->setData(0, ItemIdRole, itemId);
    SetImage(folder, CImageStrip::ImageFolder);
    AddInfoItem(folder, LabelFromBytes(path), KindPath, CImageStrip::ImageCross);
    folder->child(0)->setData(0, PathRole, path);
    return folder;
}

void CFolderManagerDlg::AddInfoItem(QTreeWidgetItem* folder, const QString& label, int kind,
                                    int image)
{
    auto* child = new QTreeWidgetItem(QStringList(label));
    child->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    child->setData(0, KindRole, kind);
    folder->addChild(child);
    SetImage(child, image);
}

void CFolderManagerDlg::SetImage(QTreeWidgetItem* item, int image)
{
    item->setData(0, ImageRole, image);
    item->setIcon(0, m_images.Icon(image, image));
}

int CFolderManagerDlg::GetItemImage(const QTreeWidgetItem* item)
{
    const QVariant image = item ? item->data(0, ImageRole) : QVariant();
    return image.isValid() ? image.toInt() : -1;
}

QTreeWidgetItem* CFolderManagerDlg::FolderItemById(quint32 itemId) const
{
    for (int i = 0; i < m_pTree->topLevelItemCount(); ++i) {
        if (m_pTree->topLevelItem(i)->data(0, ItemIdRole).toUInt() == itemId)
            return m_pTree->topLevelItem(i);
    }
    return nullptr;
}

bool CFolderManagerDlg::NameTaken(const QByteArray& name) const
{
    for (int i = 0; i < m_folders.GetCount(); ++i) {
        if (SamePathIgnoringCase(RecordName(m_folders.At(i)), name))
            return true;
    }
    return false;
}

void CFolderManagerDlg::MakeUniqueName(QByteArray& name)
{
    name = RaiseTrailingNumber(name);
}

bool CFolderManagerDlg::AddFolder(const QByteArray& path, bool force)
{
    // The records the caller set up come first, whenever the folder comes.
    EnsureInitialized();
    const int slash = path.lastIndexOf('/');
    const QByteArray displayName =
        slash < 0 || slash == path.size() - 1 ? path : path.mid(slash + 1);
    const int existing = m_folders.FindPath(path);
    if (existing >= 0) {
        if (!force)
            return false;
        // The folder stays as it is listed, under the name the user knows it
        // by; selecting it shows the user where it already is.
        if (QTreeWidgetItem* folder = FolderItemById(m_folders.At(existing).item))
            m_pTree->setCurrentItem(folder);
        m_bModified = true;
        return true;
    }
    const QByteArray name =
        UniqueFolderName(displayName, [this](const QByteArray& n) { return NameTaken(n); });
    const quint32 itemId = m_nNextItemId;
    if (m_folders.Add(path, name, itemId) < 0)
        return false;
    ++m_nNextItemId;
    QTreeWidgetItem* folder = MakeFolderItem(path, name, itemId);
    m_pTree->insertTopLevelItem(SortedFolderRow(*m_pTree, folder->text(0)), folder);
    m_bModified = true;
    ShowFolderCount();
    return true;
}

void CFolderManagerDlg::OnNew()
{
    const QByteArray path = m_chooser.ChooseFolder(this, m_strBrowseTitle);
    if (!path.isEmpty())
        AddFolder(path, true);
    ShowFolderCount();
}

void CFolderManagerDlg::OnFind()
{
    CFindFoldersDlg find(m_roots, m_strMask, m_nMinSize, m_nMaxSize, this);
    find.exec();
    CFolderList& results = find.GetResultList();
    QByteArray path, name;
    quint32 item = 0;
    results.Reset();
    while (results.Next()) {
        results.GetCurrent(path, name, item);
        AddFolder(path, false);
    }
    m_bModified = true;
    ShowFolderCount();
}

void CFolderManagerDlg::OnHide()
{
    QTreeWidgetItem* folder = m_pTree->currentItem();
    if (!folder || !folder->isSelected())
        return;
    if (folder->parent())
        folder = folder->parent();
    const quint32 itemId = folder->data(0, ItemIdRole).toUInt();
    for (int i = 0; i < m_folders.GetCount(); ++i) {
        if (m_folders.At(i).item != itemId)
            continue;
        m_folders.RemovePath(RecordPath(m_folders.At(i)));
        delete folder;
        m_bModified = true;
        ShowFolderCount();
        return;
    }
}

void CFolderManagerDlg::OnRename()
{
    QTreeWidgetItem* item = m_pTree->currentItem();
    if (!item || !item->isSelected())
        item = m_pTree->topLevelItem(0);
    if (!item || item->parent())
        return;
    m_pTree->setFocus();
    m_pTree->editItem(item, 0);
}

bool CFolderManagerDlg::AcceptRename(const QModelIndex& index, QString& text)
{
    if (!index.isValid() || index.parent().isValid() || text.isEmpty())
        return false;
    const QTreeWidgetItem* folder = m_pTree->topLevelItem(index.row());
    if (!folder)
        return false;
    const quint32 itemId = folder->data(0, ItemIdRole).toUInt();
    // The label shows what the record keeps: a long name is cut to the field.
    const QByteArray name = CutUtf8(text.toUtf8(), kMaxFolderNameBytes);
    QByteArray path, oldName;
    quint32 item = 0;
    m_folders.Reset();
    while (m_folders.Next()) {
        m_folders.GetCurrent(path, oldName, item);
        if (item == itemId)
            m_folders.SetCurrent(path, name, item);
    }
    text = LabelFromBytes(name);
    m_bModified = true;
    return true;
}

void CFolderManagerDlg::OnItemExpanded(QTreeWidgetItem* item)
{
    if (item->parent())
        return;
    // One folder open at a time keeps the list of folders in view.
    for (int i = 0; i < m_pTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* other = m_pTree->topLevelItem(i);
        if (other != item && other->isExpanded())
            other->setExpanded(false);
    }
    QTreeWidgetItem* first = item->child(0);
    if (item->childCount() == 1 && first->data(0, KindRole).toInt() == KindPath) {
        const QByteArray path = first->data(0, PathRole).toByteArray();
        delete first;
        CFileFinder finder(path);
        const int count = finder.Count(m_strMask, false);
        if (count > 0)
            AddInfoItem(item, QStringLiteral("Images: %1").arg(count), KindCount,
                        CImageStrip::ImagePictureCount);
        else
            AddInfoItem(item, m_strEmptyText, KindCount, CImageStrip::ImageCross);
        AddInfoItem(item, QStringLiteral("Location: %1").arg(LabelFromBytes(path)), KindLocation,
                    CImageStrip::ImageLocation);
    }
    SetImage(item, CImageStrip::ImageOpenFolder);
}

void CFolderManagerDlg::OnItemCollapsed(QTreeWidgetItem* item)
{
    if (!item->parent())
        SetImage(item, CImageStrip::ImageFolder);
}

void CFolderManagerDlg::ShowFolderCount()
{
    m_pFolderCount->setText(QString::number(m_folders.GetCount()));
}

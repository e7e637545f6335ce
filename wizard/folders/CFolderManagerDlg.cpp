/*
 * Edits a copy of a folder list through a tree whose top-level items are folders and whose
 * children show details about them. Each folder record and its tree item carry the same item
 * number, handed out from a counter that starts at 1. Every lookup between record and item goes
 * through that number. The tree is filled from the list once, on the first show or the first
 * AddFolder, whichever comes first. Each edit sets the modified flag, and DoModal returns the list
 * only after OK with that flag set.
 */
#include "wizard/folders/CFolderManagerDlg.h"

#include "common/PathCompare.h"
#include "common/RecordField.h"
#include "platform/dialogs/IFolderChooser.h"
#include "platform/help/CContextHelpFilter.h"
#include "platform/help/HelpRequest.h"
#include "wizard/folders/CFileFinder.h"
#include "wizard/folders/CFindFoldersDlg.h"
#include "wizard/folders/CFolderTree.h"
#include "wizard/folders/FolderNames.h"
#include "wizard/folders/FolderText.h"
#include "wizard/resources/ResourceIds.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWhatsThis>

#include <algorithm>

namespace {
// The item data of a folder is its number in the list's item field; that of
// a child tells what it shows.
enum ChildKind
{
    KindPath = 1,
    KindCount,
    KindLocation
};

constexpr int DataRole = CFolderTree::DataRole;
constexpr int PathRole = CFolderTree::PathRole;
} // namespace

// Only builds the widgets; the tree stays empty until EnsureInitialized fills it. OK and Cancel
// are named 1 and 2, and the other buttons are named by their resource numbers.
CFolderManagerDlg::CFolderManagerDlg(IFolderChooser& chooser, const IFileSystemRoots& roots,
                                     IHelpViewer& help, IMessageBox& messages,
                                     const CFolderManagerSetup& setup, const CFolderList& folders,
                                     QWidget* parent)
    : QDialog(parent), m_chooser(chooser), m_roots(roots), m_help(help), m_messages(messages),
      m_setup(setup), m_folders(folders)
{
    setWindowTitle(m_setup.title.isEmpty() ? QStringLiteral("My Photo Folders") : m_setup.title);
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);

    m_pTree = new CFolderTree(this);
    // The handler may rewrite `text`; OnRenameFolder sets it to the name the record keeps, so the
    // label matches what is stored.
    m_pTree->SetLabelEditHandler(
        [this](QTreeWidgetItem* folder, QString& text) { return OnRenameFolder(folder, text); });
    connect(m_pTree, &QTreeWidget::itemExpanded, this, &CFolderManagerDlg::OnItemExpanded);

    auto* countLabel = new QLabel(QStringLiteral("Total Folders:"), this);
    m_pFolderCount = new QLineEdit(this);
    m_pFolderCount->setObjectName(QString::number(IDC_FOLDER_COUNT));
    m_pFolderCount->setReadOnly(true);
    m_pFolderCount->setFocusPolicy(Qt::NoFocus);
    // Leaves room for about eight digits.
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
        // F1 opens the dialog's own page, numbered from kHelpPageTopicBase plus the dialog's
        // resource number.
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
    // The dialog opens at 420 by 300 at least, or larger when the layout asks for more.
    resize(sizeHint().expandedTo(QSize(420, 300)));
}

CFolderManagerDlg::~CFolderManagerDlg()
{
    // Hiding the window below commits an edit still open; the list it would
    // go to is gone by then.
    m_pTree->SetLabelEditHandler(nullptr);
}

std::optional<CFolderList> CFolderManagerDlg::DoModal()
{
    // The returned list carries the item numbers this dialog gave its records, not the caller's.
    if (exec() != QDialog::Accepted || !m_bModified)
        return std::nullopt;
    return m_folders;
}

void CFolderManagerDlg::showEvent(QShowEvent* event)
{
    // Runs before the base class shows the window, so the tree is already filled when it first
    // appears.
    EnsureInitialized();
    QDialog::showEvent(event);
}

void CFolderManagerDlg::EnsureInitialized()
{
    if (m_bInitialized)
        return;
    // The flag is set first, so any later call, from showEvent or AddFolder, does nothing.
    m_bInitialized = true;
    OnInitDialog();
}

void CFolderManagerDlg::OnInitDialog()
{
    m_pTree->SetImageList(CImageStrip(m_setup.bitmapId));
    QList<QTreeWidgetItem*> folders;
    folders.reserve(m_folders.GetCount());
    // Each record is written back with its path and name as read and a fresh item number. For
    // example, three records get 1, 2 and 3, and the counter ends at 4.
    for (int i = 0; i < m_folders.GetCount(); ++i) {
        const QByteArray path = FieldText(m_folders.At(i).path);
        const QByteArray name = FieldText(m_folders.At(i).name);
        const quint32 itemId = m_nNextItemId++;
        folders.append(MakeFolderItem(path, name, itemId));
        m_folders.SetAt(i, path, name, itemId);
    }
    m_pTree->InsertFolders(folders);
    ShowFolderCount();
}

QTreeWidgetItem* CFolderManagerDlg::MakeFolderItem(const QByteArray& path, const QByteArray& name,
                                                   quint32 itemId)
{
    // A new folder gets a single KindPath child with the cross image. OnItemExpanded reads that
    // lone child as the sign that the folder has not been opened yet.
    QTreeWidgetItem* folder = m_pTree->MakeFolderItem(path, name);
    folder->setData(0, DataRole, itemId);
    AddInfoItem(folder, LabelFromBytes(path), KindPath, CImageStrip::ImageCross);
    return folder;
}

void CFolderManagerDlg::AddInfoItem(QTreeWidgetItem* folder, const QString& label, int kind,
                                    int image)
{
    auto* child = new QTreeWidgetItem(QStringList(label));
    // Children are not editable, so in-place renaming only ever reaches folder items.
    child->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    child->setData(0, DataRole, kind);
    folder->addChild(child);
    m_pTree->SetItemImage(child, image, image);
}

int CFolderManagerDlg::GetItemImage(const QTreeWidgetItem* item)
{
    // Returns -1 for a null item, or for an item with no ImageRole data.
    const QVariant image = item ? item->data(0, CFolderTree::ImageRole) : QVariant();
    return image.isValid() ? image.toInt() : -1;
}

QTreeWidgetItem* CFolderManagerDlg::FolderItemById(quint32 itemId) const
{
    // Only top-level items are searched. Children keep a kind, not an item number, in the same
    // role, so searching them could give a false match.
    for (int i = 0; i < m_pTree->topLevelItemCount(); ++i) {
        if (m_pTree->topLevelItem(i)->data(0, DataRole).toUInt() == itemId)
            return m_pTree->topLevelItem(i);
    }
    return nullptr;
}

int CFolderManagerDlg::RecordIndexById(quint32 itemId) const
{
    const QVector<FolderRecord>& records = m_folders.GetEntries();
    const auto found = std::find_if(records.cbegin(), records.cend(),
                                    [itemId](const FolderRecord& r) { return r.item == itemId; });
    return found == records.cend() ? -1 : int(found - records.cbegin());
}

bool CFolderManagerDlg::NameTaken(const QByteArray& name) const
{
    const QVector<FolderRecord>& records = m_folders.GetEntries();
    return std::any_of(records.cbegin(), records.cend(), [&name](const FolderRecord& r) {
        // Names are compared the way paths are, ignoring case, so "Trips" and "trips" clash.
        return SamePathIgnoringCase(FieldView(r.name), name);
    });
}

void CFolderManagerDlg::MakeUniqueName(QByteArray& name)
{
    name = RaiseTrailingNumber(name);
}

bool CFolderManagerDlg::AddFolder(const QByteArray& path, bool force)
{
    // The records the caller set up come first, whenever the folder comes.
    EnsureInitialized();
    // The display name is the last path part: "/pics/Trips" gives "Trips". A path with no slash,
    // or one ending in a slash such as "/pics/", is used whole.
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
    // The name is made unique against every record's name.
    const QByteArray name =
        UniqueFolderName(displayName, [this](const QByteArray& n) { return NameTaken(n); });
    // The counter moves on only after Add accepts the path, so a refused path uses up no number.
    const quint32 itemId = m_nNextItemId;
    if (m_folders.Add(path, name, itemId) < 0)
        return false;
    ++m_nNextItemId;
    m_pTree->InsertFolder(MakeFolderItem(path, name, itemId));
    m_bModified = true;
    ShowFolderCount();
    return true;
}

void CFolderManagerDlg::OnNew()
{
    // Pictures live below the home folder far more often than anywhere else,
    // so the chooser opens there; the whole file system stays reachable.
    const QByteArray path = m_chooser.ChooseFolder(this, m_setup.browseTitle, QDir::homePath(),
                                                   IFolderChooser::HiddenFolders::Hidden);
    // An empty result adds nothing. The add is forced, so choosing a folder already listed selects
    // it.
    if (!path.isEmpty())
        AddFolder(path, true);
    ShowFolderCount();
}

void CFolderManagerDlg::OnFind()
{
    // The results are read whatever way the search dialog was closed.
    CFindFoldersDlg find(m_roots, m_setup.mask, m_setup.minSize, m_setup.maxSize, this);
    find.exec();
    for (const FolderRecord& found : find.GetResultList().GetEntries())
        AddFolder(FieldText(found.path), false);
    m_bModified = true;
    ShowFolderCount();
}

void CFolderManagerDlg::OnHide()
{
    QTreeWidgetItem* folder = m_pTree->currentItem();
    // Acts only on a selected item. When a child is selected, its folder is the one removed.
    if (!folder || !folder->isSelected())
        return;
    if (folder->parent())
        folder = folder->parent();
    const quint32 itemId = folder->data(0, DataRole).toUInt();
    // When no record bears the number, the tree is left as it is. Deleting the item also removes
    // its children.
    if (m_folders.RemoveIf([itemId](const FolderRecord& r) { return r.item == itemId; }) == 0)
        return;
    delete folder;
    m_bModified = true;
    ShowFolderCount();
}

void CFolderManagerDlg::OnRename()
{
    QTreeWidgetItem* item = m_pTree->currentItem();
    // With nothing selected, the first folder is renamed. A selected child, or an empty tree,
    // leaves nothing to rename.
    if (!item || !item->isSelected())
        item = m_pTree->topLevelItem(0);
    if (!item || item->parent())
        return;
    // Focus comes back from the button to the tree before the editor opens in it.
    m_pTree->setFocus();
    m_pTree->editItem(item, 0);
}

bool CFolderManagerDlg::OnRenameFolder(QTreeWidgetItem* folder, QString& text)
{
    // When no record bears the number, only the label changes. Returning true accepts the edit.
    const quint32 itemId = folder->data(0, DataRole).toUInt();
    // The label shows what the record keeps: a long name is cut to the field.
    const QByteArray name = CutUtf8(text.toUtf8(), kMaxFolderNameBytes);
    const int index = RecordIndexById(itemId);
    if (index >= 0)
        m_folders.SetAt(index, FieldText(m_folders.At(index).path), name, itemId);
    text = LabelFromBytes(name);
    m_bModified = true;
    return true;
}

void CFolderManagerDlg::OnItemExpanded(QTreeWidgetItem* item)
{
    // Only folders get details; children have none of their own.
    if (item->parent())
        return;
    // One folder open at a time keeps the list of folders in view.
    for (int i = 0; i < m_pTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* other = m_pTree->topLevelItem(i);
        if (other != item && other->isExpanded())
            other->setExpanded(false);
    }
    QTreeWidgetItem* first = item->child(0);
    // childCount is checked before the child is read, so a folder without children never touches
    // the null `first`. After the first opening, the folder holds two children, so the count is
    // not taken again.
    if (item->childCount() == 1 && first->data(0, DataRole).toInt() == KindPath) {
        const QByteArray path = item->data(0, PathRole).toByteArray();
        delete first;
        CFileFinder finder(path);
        // A folder with no matching file shows `emptyText` and the cross image instead of a count.
        const int count = finder.Count(m_setup.mask, false);
        if (count > 0)
            AddInfoItem(item, QStringLiteral("Images: %1").arg(count), KindCount,
                        CImageStrip::ImagePictureCount);
        else
            AddInfoItem(item, m_setup.emptyText, KindCount, CImageStrip::ImageCross);
        AddInfoItem(item, QStringLiteral("Location: %1").arg(LabelFromBytes(path)), KindLocation,
                    CImageStrip::ImageLocation);
    }
}

void CFolderManagerDlg::ShowFolderCount()
{
    // The count comes from the list, not from the tree.
    m_pFolderCount->setText(QString::number(m_folders.GetCount()));
}

/*
 * Keeps the trees' top-level folders sorted by case-blind label, placing each new folder by binary
 * search after any equal labels.
 */
#include "wizard/folders/FolderTreeOrder.h"

#include <QString>
#include <QTreeWidget>

#include <algorithm>

bool FolderLabelLess(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

int SortedFolderRow(const QTreeWidget& tree, const QString& label)
{
    // After every folder whose label sorts at or before this one.
    int low = 0;
    int high = tree.topLevelItemCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        // On a tie, low moves past the middle, so the result is an upper bound: the row after
        // every equal label, which keeps the order folders were added.
        if (FolderLabelLess(label, tree.topLevelItem(middle)->text(0)))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

void InsertSortedFolders(QTreeWidget& tree, QList<QTreeWidgetItem*> folders)
{
    // The stable sort and the upper-bound insertion together keep folders of equal label in the
    // order given.
    std::stable_sort(folders.begin(), folders.end(),
                     [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
                         return FolderLabelLess(a->text(0), b->text(0));
                     });
    if (tree.topLevelItemCount() == 0) {
        tree.addTopLevelItems(folders);
        return;
    }
    for (QTreeWidgetItem* folder : folders)
        tree.insertTopLevelItem(SortedFolderRow(tree, folder->text(0)), folder);
}

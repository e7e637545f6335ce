#pragma once

#include <QList>

class QString;
class QTreeWidget;
class QTreeWidgetItem;

// The folder trees keep their top-level folders sorted by label, letter case
// ignored, with folders of equal label in the order they were added.

// True when `a` sorts before `b`.
bool FolderLabelLess(const QString& a, const QString& b);

// The row a new top-level folder labelled `label` goes to.
int SortedFolderRow(const QTreeWidget& tree, const QString& label);

// Inserts `folders` at their sorted places among the tree's top-level items.
// Sorting them first, and adding them in one piece to an empty tree, keeps
// a list of any size, even a damaged one of thousands of equal names, to
// O(n log n) comparisons and one insertion into the view.
void InsertSortedFolders(QTreeWidget& tree, QList<QTreeWidgetItem*> folders);

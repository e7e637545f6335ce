#pragma once

#include "wizard/folders/CFolderSearch.h"

#include <QByteArray>
#include <QDialog>

class IFileSystemRoots;
class QLabel;
class QLineEdit;
class QPushButton;

// "Find All Folders": searches every fixed root for folders that hold
// pictures, showing the folder being examined and how many were found. The
// search runs inside the Start handler and processes events between folders,
// so the dialog repaints and Cancel, Escape or the close box reach it. The
// results survive however the dialog ends; the caller reads them afterwards.
class CFindFoldersDlg : public QDialog
{
    Q_OBJECT

public:
    CFindFoldersDlg(const IFileSystemRoots& roots, const QByteArray& mask, quint32 minSize,
                    quint32 maxSize, QWidget* parent = nullptr);

    // One record per folder found: path, empty name, item 0. Never saved.
    CFolderList& GetResultList() { return m_search.GetResultList(); }
    int GetFound() const { return m_search.GetFound(); }
    bool IsCancelled() const { return m_bCancel; }

    // Processes waiting events without waiting for any; true once cancelled.
    bool PumpMessages();

public slots:
    // Cancel, Close, Escape and the close box: stop the search and end.
    void reject() override;

private:
    void OnStart();
    void OnFolderExamined(const QByteArray& path, int found);

    CFolderSearch m_search;
    bool m_bCancel = false;
    QLabel* m_pMessage;
    QLineEdit* m_pCurrentFolder;
    QLineEdit* m_pFound;
    QPushButton* m_pStart;
    QPushButton* m_pCancel;
};

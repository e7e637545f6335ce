#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

// Tells when a file was written, including a write that replaces it by
// renaming a temporary file over it (which ends a plain watch on the old
// file). It watches the file and its folder, re-arms the file watch after
// each replacement, and reports a burst of events once.
class CStateFileWatcher : public QObject
{
    Q_OBJECT
public:
    explicit CStateFileWatcher(const QString& path, QObject* parent = nullptr);

    QString Path() const { return m_path; }

signals:
    void Changed();

private:
    void OnEvent();
    void Settle();
    void Arm();
    QString Signature() const;

    QString m_path;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QString m_signature;
};

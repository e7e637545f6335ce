#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Files written under temporary names beside the names they are installed
// as. Commit makes all of them durable at once and only then gives each its
// name, so a crash or a power cut at any moment leaves no half-written file
// under an installed name, while a whole install waits on the disk about once
// instead of once a file.
class CStagedFiles
{
public:
    CStagedFiles() = default;
    // Removes the files that were never committed.
    ~CStagedFiles();
    CStagedFiles(const CStagedFiles&) = delete;
    CStagedFiles& operator=(const CStagedFiles&) = delete;

    // `staged` becomes `target` at the next Commit.
    void Add(const QString& staged, const QString& target);
    // Syncs every staged file to the disk, renames each over its target and
    // then syncs the folders that hold them (where all are on one file
    // system, by syncing that file system before and after the renames);
    // true when all of it was done.
    // On failure `error` names the file, and the files not yet renamed are
    // removed. Nothing is left staged afterwards either way.
    bool Commit(QString* error = nullptr);
    // Removes every staged file.
    void Discard();

private:
    // Syncs the `staged` files (all of them, in the files' order) one by one,
    // several at a time; on failure names the first that failed and discards
    // them all.
    bool SyncEach(const QStringList& staged, QString* error);

    struct SFile
    {
        QString staged;
        QString target;
    };
    QList<SFile> m_files;
};

#pragma once

#include "common/Failure.h"
#include "platform/files/ILzExpander.h"
#include "platform/shell/IDesktopShell.h"
#include "setup/engine/CInstallEngine.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

// Launcher places inside a test's own folder; an empty folder plays a
// desktop without that place. A trust mark is made of the launcher's bytes
// when it is asked for, so the fake keeps them, and a set `trustFailure`
// plays a session without GVfs.
class CFakeDesktopShell : public IDesktopShell
{
public:
    QString DesktopFolder() const override { return desktop; }
    QString ProgramsFolder() const override { return programs; }
    QString IconFolder() const override { return icons; }
    bool TrustLauncher(const QString& path, QString* error = nullptr) override
    {
        trusted.append(path);
        QFile file(path);
        trustedBytes.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        if (!trustFailure.isEmpty())
            return Fail(error, trustFailure);
        return true;
    }

    QString desktop;
    QString programs;
    QString icons;
    QStringList trusted;
    QByteArrayList trustedBytes;
    QString trustFailure;
};

// Answers every name as the distribution names it and every copy as told, to
// reach results the real expander cannot be made to give.
class CFakeExpander : public ILzExpander
{
public:
    bool GetExpandedName(const QString& source, QString& expanded) const override
    {
        expanded = CInstallEngine::JoinPath(
            CInstallEngine::FolderPart(source),
            CInstallEngine::InstalledName(CInstallEngine::FilePart(source)));
        return true;
    }
    qint64 Copy(const QString&, const QString&, QString* said = nullptr) override
    {
        if (said != nullptr && result < 0)
            *said = reason;
        return result;
    }
    qint64 CopyStaged(const QString& source, const QString& target, QString& staged,
                      QString* said = nullptr) override
    {
        const qint64 copied = Copy(source, target, said);
        // A success leaves an empty file to put in place, as the real
        // expander leaves the copy.
        if (copied >= 0) {
            staged = target + QStringLiteral(".staged");
            QFile(staged).open(QIODevice::WriteOnly);
        }
        return copied;
    }

    qint64 result = 0;
    QString reason; // of a failure, empty when the system said nothing
};

// The contents the fake distribution's files unpack to, by installed name.
// The two programs start like ELF files, so the engine gives them the run bit.
QHash<QString, QByteArray> DistributionContents();

// Writes a complete distribution into `folder`: every file of the installer's
// list, packed where its name ends in '_'.
bool MakeDistribution(const QString& folder);

// The program an Exec line starts, undoing the value escapes and then the
// quoting of the desktop entry rules; empty when the line is malformed.
QString ExecProgram(const QString& execValue);

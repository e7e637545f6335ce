#pragma once

#include "platform/desktopwallpaper/IDesktopProgramFinder.h"
#include "platform/desktopwallpaper/IDesktopWallpaper.h"

#include <QList>

// A desktop program's wallpaper setting held in memory: `value` is the
// setting, Apply writes the choice into it as a program would, and each call
// can be made to fail.
class CFakeDesktopWallpaper : public IDesktopWallpaper
{
public:
    QString Name() const override { return QStringLiteral("fake"); }
    bool Read(QJsonObject& value, QString* error = nullptr) const override;
    bool Write(const QJsonObject& value, QString* error = nullptr) override;
    bool Apply(const CWallpaperChoice& choice, QString* error = nullptr) override;

    QJsonObject value;
    QList<CWallpaperChoice> applied;
    QString failOn; // "Read", "Write" or "Apply": that call fails
};

// Answers with `program`, as the session's finder would.
class CFakeDesktopProgramFinder : public IDesktopProgramFinder
{
public:
    explicit CFakeDesktopProgramFinder(EDesktopProgram found = EDesktopProgram::None)
        : program(found)
    {}
    EDesktopProgram Find() const override { return program; }

    EDesktopProgram program;
};

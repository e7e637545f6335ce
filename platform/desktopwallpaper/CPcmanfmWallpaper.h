#pragma once

#include "platform/desktopwallpaper/IDesktopWallpaper.h"

#include <QStringList>

// LXDE's desktop, drawn by `pcmanfm --desktop`. A running pcmanfm takes a
// new wallpaper and its mode from a second `pcmanfm --set-wallpaper=FILE
// --wallpaper-mode=MODE` over its single-instance channel, and keeps them in
// its profile's desktop-items-0.conf; that file is where the setting is read.
// pcmanfm has no option for the colour alone, so a colour goes on as a
// picture of it, stretched.
class CPcmanfmWallpaper : public IDesktopWallpaper
{
public:
    // `profile` is the running desktop's configuration profile;
    // `configFolders` are searched for pcmanfm/<profile>/desktop-items-0.conf
    // in order, the user's own first, as pcmanfm does; `pictureFolder` takes
    // the pictures of the colours.
    CPcmanfmWallpaper(const QString& profile, const QStringList& configFolders,
                      const QString& pictureFolder);

    QString Name() const override;
    bool Read(QJsonObject& value, QString* error = nullptr) const override;
    bool Write(const QJsonObject& value, QString* error = nullptr) override;
    bool Apply(const CWallpaperChoice& choice, QString* error = nullptr) override;

    // The arguments that give the desktop `value`, as Read returns it.
    static QStringList WriteArguments(const QJsonObject& value);

private:
    bool Run(const QStringList& arguments, QString* error) const;

    QString m_strProfile;
    QStringList m_configFolders;
    QString m_strPictureFolder;
};

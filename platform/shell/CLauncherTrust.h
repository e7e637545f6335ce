#pragma once

#include <QByteArray>
#include <QString>

// The marks by which the desktops' file managers start a launcher on the
// desktop without first asking whether it is safe. Each keeps its mark in
// GVfs's metadata store, and we cannot know which desktop the user logs
// into, so a launcher gets all of them:
//   XFCE (xfdesktop hands the launch to Thunar): metadata::xfce-exe-checksum,
//     the sha256 of the file's bytes, so any later write withdraws the trust;
//   GNOME's desktop: metadata::trusted;
//   MATE's caja: metadata::caja-trusted-launcher. Caja already trusts a
//     launcher in the folder it shows as the desktop, but not when the user
//     has it show the home folder there instead.
// libfm's desktop (pcmanfm --desktop) keeps no mark for a file: it asks for
// every launcher unless the user has turned its questions off, or the
// launcher is a link to a menu entry below /usr/share, which a per-user
// installation cannot write.
class CLauncherTrust
{
public:
    // Marks the launcher at `path` as its bytes are now on disk; call it
    // after the last write. Fails, with GLib's reason, where the session has
    // no GVfs metadata store (no gvfsd-metadata or no session bus).
    static bool Mark(const QString& path, QString* error = nullptr);

    // XFCE's mark for a launcher holding `content`: its sha256 in lower-case
    // hexadecimal.
    static QByteArray XfceChecksum(const QByteArray& content);
};

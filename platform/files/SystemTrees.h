#pragma once

#include <QByteArrayView>

// The operating system's own folders at the top of the file system: /usr,
// /lib and its variants, /bin, /sbin, /boot, /etc, /var, /opt, /snap, /proc,
// /sys, /dev, /run, /tmp and /lost+found. Their pictures are program icons and
// themes, thousands of folders of them, so a search for the user's photo
// folders never goes there.

// True when `path` is one of those folders itself ("/usr", "/lib64").
bool IsSystemTree(QByteArrayView path);
// True when `path` is one of them or lies anywhere below one ("/boot/efi").
bool IsInSystemTree(QByteArrayView path);

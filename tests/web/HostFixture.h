#pragma once

#include "deskhost/CDeskHostView.h"

#include <QRectF>
#include <QString>
#include <QVariantMap>

#include <memory>

class QWebEngineProfile;

// What the slide show's PicShow image shows, read from the desktop page.
struct CPicShow
{
    bool found = false;
    QString file; // the local file of its source; empty without one
    bool visible = false;
    QRectF rect; // its border box in desktop pixels
    int naturalWidth = 0;
    double opacity = 0;
};

// A desktop host view of 800 x 600 desktop pixels over `statePath`, shown
// and refreshed. Null when the page did not load.
std::unique_ptr<CDeskHostView> OpenHost(QWebEngineProfile* profile, const QString& statePath,
                                        const QString& autostartPath = QString(),
                                        const QString& hostProgram = QString());

CPicShow ReadPicShow(CDeskHostView& host);

// The colour of a desktop pixel as the host shows it.
QRgb PixelAt(CDeskHostView& host, QPoint at);

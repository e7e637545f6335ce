#include "platform/web/SoftwarePreviews.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QQuickWindow>

// The engine's start-up routine makes its shared OpenGL context only when
// none is set; Qt itself declares these exported functions privately.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace {
void SetUnusedShareContext()
{
    // Never created: with software drawing no view asks for it, and an
    // uncreated context costs nothing. It lives as long as the process.
    qt_gl_set_global_share_context(new QOpenGLContext);
}
} // namespace

void UseSoftwarePreviews()
{
    // The engine's own routine runs when the application object is built;
    // routines added later run before those added earlier, so ours sets the
    // context first. The views then draw into ordinary widget pixels.
    qAddPreRoutine(SetUnusedShareContext);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

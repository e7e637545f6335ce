#include "platform/preview/SoftwarePreviews.h"

#include <QCoreApplication>
#include <QOpenGLContext>

// The engine makes its shared OpenGL context only when none is set, and when
// it is loaded after the application object it asks that one is set; Qt
// itself declares this exported function privately.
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
    // When the engine is linked in, its own routine runs when the
    // application object is built; routines added later run before those
    // added earlier, so ours sets the context first.
    qAddPreRoutine(SetUnusedShareContext);
}

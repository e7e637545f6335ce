#include "wizard/app/CModulePreviewMaker.h"

#include "platform/preview/EmbeddedModule.h"

#include <QLoggingCategory>

// The module's bytes, linked into the program by the build.
extern "C" const unsigned char _binary_WebPreviews_so_start[];
extern "C" const unsigned char _binary_WebPreviews_so_end[];

Q_LOGGING_CATEGORY(lcPreviews, "glimmerbox.wizard.previews")

namespace {
using MakeFunction = IPreviewBrowser* (*)(QWidget* parent);

MakeFunction LoadModule()
{
    QString error;
    void* entry =
        LoadEmbeddedModule("WebPreviews", _binary_WebPreviews_so_start,
                           std::size_t(_binary_WebPreviews_so_end - _binary_WebPreviews_so_start),
                           "GbMakeWebPreview", &error);
    if (entry == nullptr)
        qCWarning(lcPreviews) << "The web previews cannot be loaded:" << error;
    return reinterpret_cast<MakeFunction>(entry);
}
} // namespace

IPreviewBrowser* CModulePreviewMaker::MakePreview(QWidget* parent)
{
    // The module is loaded once per process, however many makers there are.
    static const MakeFunction make = LoadModule();
    return make != nullptr ? make(parent) : nullptr;
}

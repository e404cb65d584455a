#include "core/widgets/seethroughwindow.h"

#include "core/platform/compositorprobe.h"

#include <QRegion>
#include <QWidget>

namespace {
const char *const maskedProperty = "seeThroughMasked";
}

void SeeThroughWindow::prepare(QWidget *window)
{
    const bool compositing = CompositorProbe::current()->isCompositing();
    window->setAttribute(Qt::WA_TranslucentBackground, compositing);
    // Asked once: the probe talks to the display server.
    window->setProperty(maskedProperty, !compositing);
}

void SeeThroughWindow::fitShape(QWidget *window, const QRegion &shape)
{
    if (window->property(maskedProperty).toBool())
        window->setMask(shape);
}

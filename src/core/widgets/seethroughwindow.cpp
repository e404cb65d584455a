#include "core/widgets/seethroughwindow.h"

#include "core/platform/compositorprobe.h"

#include <QRegion>
#include <QWidget>

void SeeThroughWindow::prepare(QWidget *window)
{
    window->setAttribute(Qt::WA_TranslucentBackground,
                         CompositorProbe::current()->isCompositing());
}

// The attribute keeps the probe's answer: asking again would talk to the
// display server on every resize.
void SeeThroughWindow::fitShape(QWidget *window, const QRegion &shape)
{
    if (!window->testAttribute(Qt::WA_TranslucentBackground))
        window->setMask(shape);
}

#include "ui/frame/docks/centerwindow.h"

#include "ui/frame/docks/centerinnerwindow.h"

#include <QDockWidget>
#include <QHBoxLayout>

namespace {
const QString &centerLayoutName()
{
    static const QString name = QStringLiteral("12CenterWindow");
    return name;
}

// Not the toolkit's unlimited 16777215: a limit that is still a number keeps
// the inner docks from being stretched over the screen by a floating dock.
constexpr int releasedMaximumWidth = 65535;
} // namespace

CenterWindow::CenterWindow(QWidget *parent) : WindowBase(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    m_centralWidget = new QWidget(this);
    m_centralLayout = new QHBoxLayout(m_centralWidget);
    m_centralLayout->setContentsMargins(0, 0, 0, 0);
    setCentralWidget(m_centralWidget);
}

void CenterWindow::setInnerWindow(QWidget *window)
{
    m_innerWindow = window;
    m_centralLayout->addWidget(window);
}

void CenterWindow::arrangeDocks()
{
    QMap<QDockWidget *, DockRatio> ratios;
    for (QDockWidget *dock : docks()) {
        connect(dock, &QDockWidget::topLevelChanged, this,
                &CenterWindow::toggleInnerDocksWidthLimit);
        ratios.insert(dock, {0.8f, 0.3f});
    }
    setDockRatios(ratios);
    defaultLayout();
}

void CenterWindow::defaultLayout()
{
    removeDocks();
    const QList<QDockWidget *> ordered = docks();
    if (ordered.isEmpty())
        return;
    addDockWidget(Qt::BottomDockWidgetArea, ordered.first());
    for (int i = 1; i < ordered.size(); ++i)
        tabifyDockWidget(ordered.at(i - 1), ordered.at(i));
    showDocks({});
    applyDockRatios();
}

// While a bottom dock floats, the inner docks may not grow into the room it left.
void CenterWindow::toggleInnerDocksWidthLimit()
{
    auto *inner = qobject_cast<CenterInnerWindow *>(m_innerWindow);
    m_floatingToggle = !m_floatingToggle;
    if (!inner)
        return;
    inner->setDocksMaximumWidth(m_floatingToggle ? inner->width() : releasedMaximumWidth);
}

void CenterWindow::showEvent(QShowEvent *event)
{
    restoreLayout(centerLayoutName());
    WindowBase::showEvent(event);
}

void CenterWindow::hideEvent(QHideEvent *event)
{
    saveLayout(centerLayoutName());
    WindowBase::hideEvent(event);
}

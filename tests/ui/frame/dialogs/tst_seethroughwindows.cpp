#include "core/platform/compositorprobe.h"
#include "core/widgets/loadingwidget.h"
#include "ui/frame/dialogs/circularprogressbar.h"

#include <QScreen>
#include <QtTest>

#include <functional>
#include <memory>

// The busy windows paint a ring or a disc. Where the desktop blends windows
// the rest of their rectangle stays transparent; without a compositor it
// would show black, so the window is cut to the painted shape instead.
namespace {

class FixedCompositor : public CompositorProbe
{
public:
    bool compositing = true;
    bool isCompositing() const override { return compositing; }
};

using WindowMaker = std::function<QWidget *()>;

} // namespace

Q_DECLARE_METATYPE(WindowMaker)

class TestSeeThroughWindows : public QObject
{
    Q_OBJECT
private slots:
    void init() { CompositorProbe::install(&m_compositor); }
    void cleanup() { CompositorProbe::install(nullptr); }
    void shapeStandsInForTranslucency_data();
    void shapeStandsInForTranslucency();

private:
    FixedCompositor m_compositor;
};

void TestSeeThroughWindows::shapeStandsInForTranslucency_data()
{
    QTest::addColumn<WindowMaker>("make");
    QTest::addColumn<bool>("compositing");
    QTest::addColumn<QPoint>("painted");
    QTest::addColumn<QPoint>("seeThrough");
    // The progress disc: a corner lies outside it, the centre inside.
    const WindowMaker progress = [] { return new CircularProgressBar; };
    // The loading ring: its centre is the hole; its rim at the middle of the
    // top edge is painted.
    const WindowMaker loading = [] {
        auto *ring = new LoadingWidget;
        ring->resize(100, 100);
        return ring;
    };
    for (bool compositing : {true, false}) {
        const char *desktop = compositing ? "compositor" : "no compositor";
        QTest::addRow("progress, %s", desktop) << progress << compositing << QPoint(60, 60)
                                               << QPoint(2, 2);
        QTest::addRow("loading ring, %s", desktop) << loading << compositing << QPoint(49, 5)
                                                   << QPoint(49, 49);
    }
}

void TestSeeThroughWindows::shapeStandsInForTranslucency()
{
    QFETCH(WindowMaker, make);
    QFETCH(bool, compositing);
    QFETCH(QPoint, painted);
    QFETCH(QPoint, seeThrough);

    m_compositor.compositing = compositing;
    std::unique_ptr<QWidget> window(make());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->testAttribute(Qt::WA_TranslucentBackground), compositing);
    if (compositing) {
        QVERIFY(window->mask().isEmpty());
        return;
    }
    QVERIFY(window->mask().contains(painted));
    QVERIFY(!window->mask().contains(seeThrough));

    // On a real display (SPECAN_SHOTS_DIR=<folder>, QT_QPA_PLATFORM=xcb) the
    // screen under the window, as a user sees it.
    const QString dir = qEnvironmentVariable("SPECAN_SHOTS_DIR");
    if (!dir.isEmpty()) {
        // A real display's compositor draws what lies under the window in its
        // own time, which no event tells; the shot is only looked at, never checked.
        QTest::qWait(300);
        const QRect area = window->frameGeometry().adjusted(-10, -10, 10, 10);
        window->screen()
            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .save(dir + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag())
                  + QStringLiteral(".png"));
    }
}

QTEST_MAIN(TestSeeThroughWindows)
#include "tst_seethroughwindows.moc"

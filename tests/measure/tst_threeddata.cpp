#include "measure/measure.h"
#include "measure/threeddata.h"

#include "analysis/mode/analysemode.h"
#include "core/style/usercolors.h"
#include "core/tasks/taskthreadpool.h"
#include "model/settings/ampt.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"
#include "analysis/mode/analysecompanions.h"

#include <QtTest>

#include <memory>

// The 3-D renderer: where a sweep lands in the picture, how older sweeps
// recede and drop off, its switch, and pictures delivered from its task.
//
// Geometry used throughout: reference 0 dBm at 10 dB per division, so a
// level L lies at row -L / 100 x Hh of the sweep area, and an 801-point
// sweep spans the Wt columns of the area.
class TestThreeDData : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { mode.reset(); }
    void sweepAreaAndDepth_data();
    void sweepAreaAndDepth();
    void aPixelMovesOneRightAndOneUpPerSweep();
    void theOldestSweepIsErasedButWhatCoversItStays();
    void levelsOffTheScaleStayInsideThePicture();
    void resizeStartsOver();
    void anEmptySweepChangesNothing();
    void switchRefusedOnBlankTrace();
    void switchingOffReleasesThePicture();
    void taskDeliversPicturesOfTheCurrentSize();
    void taskOfTheApplicationPoolClearsWhenStopped();
    void destroyedWhileTheTaskRuns();

private:
    ThreeDData *renderer() const
    {
        return qobject_cast<Measure *>(mode->measure())->threeDData();
    }
    void sweep(double level)
    {
        mode->currentTrace()->dataRefresh(QVector<double>(mode->sweep()->points(), level), 0, true);
    }
    void draw(double level)
    {
        sweep(level);
        renderer()->enqueueTrace();
        QVERIFY(renderer()->renderQueued());
    }
    static bool lit(const QImage &image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) != 0; }
    static int litCount(const QImage &image, const QRect &area)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += lit(image, x, y) ? 1 : 0;
        return n;
    }
    static QVector<int> litRows(const QImage &image)
    {
        QVector<int> rows;
        for (int y = 0; y < image.height(); ++y)
            if (litCount(image, QRect(0, y, image.width(), 1)) > 0)
                rows.append(y);
        return rows;
    }

    std::unique_ptr<AnalyseMode> mode;
};

void TestThreeDData::init()
{
    AnalyseCompanions::install(
        [](BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent) -> MeasureSuite * {
            return new Measure(data, traces, parent);
        },
        nullptr, nullptr);
    installDefaultGradient();
    mode = std::make_unique<AnalyseMode>();
    mode->preset();
    mode->ampt()->setRefLevel(AmptVariant(0.0, AmptVariant::Dbm));
    mode->ampt()->setScaleDiv(DecibelVariant(10.0));
    mode->sweep()->setPoints(801);
    mode->currentTrace()->setState(StateTraceVariant::Refresh);
    mode->currentTrace()->restart();
}

void TestThreeDData::sweepAreaAndDepth_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("depth");
    QTest::newRow("600 high") << 600 << 300;
    QTest::newRow("odd height rounds down") << 601 << 300;
    QTest::newRow("400 high") << 400 << 200;
}

// W = 800: the newest sweep spans columns 0..W - Hh - 1 of the lower half,
// and the picture holds Hh sweeps.
void TestThreeDData::sweepAreaAndDepth()
{
    QFETCH(int, height);
    QFETCH(int, depth);
    ThreeDData *r = renderer();
    r->setImageSize(800, height);
    draw(-50.0);
    QImage image = r->image();
    const int sweepWidth = 800 - depth;
    const QVector<int> rows = litRows(image);
    QCOMPARE(rows.size(), 1);
    QVERIFY(qAbs(rows.first() - (depth + depth / 2)) <= 1);
    QCOMPARE(litCount(image, QRect(0, rows.first(), sweepWidth, 1)), sweepWidth);
    QCOMPARE(litCount(image, image.rect()), sweepWidth);
    // The colour follows the level: half way down the scale is green.
    QVERIFY(QColor(image.pixel(10, rows.first())).green() > 200);

    for (int i = 1; i < depth; ++i)
        draw(-50.0);
    QCOMPARE(r->frameCount(), depth);
    image = r->image();
    QCOMPARE(litCount(image, image.rect()), depth * sweepWidth);
    draw(-50.0);
    QCOMPARE(r->frameCount(), depth);
    image = r->image();
    QCOMPARE(litCount(image, image.rect()), depth * sweepWidth);
    // The first sweep would now stand Hh rows higher: it is gone.
    QCOMPARE(litCount(image, QRect(0, 0, 800, rows.first() - depth + 1)), 0);
}

void TestThreeDData::aPixelMovesOneRightAndOneUpPerSweep()
{
    ThreeDData *r = renderer();
    r->setImageSize(800, 600);
    draw(-50.0);
    const int row = litRows(r->image()).first();
    draw(-95.0); // far below: never meets the first sweep
    draw(-95.0);
    const QImage image = r->image();
    // Two steps: columns 2..501 of the row two above.
    QCOMPARE(litCount(image, QRect(0, row - 2, 800, 1)), 500);
    QVERIFY(!lit(image, 1, row - 2));
    QVERIFY(lit(image, 2, row - 2));
    QVERIFY(lit(image, 501, row - 2));
    QVERIFY(!lit(image, 502, row - 2));
    QCOMPARE(litCount(image, QRect(0, row - 1, 800, 2)), 0);
    QCOMPARE(r->frameCount(), 3);
}

// The second sweep lies one row above the first: it covers the first one's
// pixels as they have moved, all but one. When the first drops off, only
// that one pixel goes; the covering ones stay with their own sweep.
void TestThreeDData::theOldestSweepIsErasedButWhatCoversItStays()
{
    ThreeDData *r = renderer();
    r->setImageSize(800, 600);
    draw(-50.0);
    const int row = litRows(r->image()).first();
    draw(-50.0 + 100.0 / 300.0); // one row higher
    QImage image = r->image();
    QCOMPARE(litRows(image), QVector<int>({row - 1}));
    QCOMPARE(litCount(image, image.rect()), 501);

    for (int i = 2; i < 300; ++i)
        draw(-95.0);
    image = r->image();
    QCOMPARE(litCount(image, image.rect()), 300 * 500 - 499);
    draw(-95.0); // the 301st erases the first
    image = r->image();
    QCOMPARE(litCount(image, image.rect()), 300 * 500);
    // The second sweep is whole, 299 steps up and right.
    QCOMPARE(litCount(image, QRect(299, row - 300, 500, 1)), 500);
}

void TestThreeDData::levelsOffTheScaleStayInsideThePicture()
{
    ThreeDData *r = renderer();
    r->setImageSize(400, 200);
    QVector<double> levels(mode->sweep()->points(), -50.0);
    for (int i = 0; i + 1 < levels.size(); i += 100) {
        levels[i] = 40.0;       // far above the reference
        levels[i + 1] = -400.0; // far below the scale
    }
    for (int n = 0; n < 3; ++n) {
        mode->currentTrace()->dataRefresh(levels, 0, true);
        r->enqueueTrace();
        QVERIFY(r->renderQueued());
    }
    const QImage image = r->image();
    // The newest sweep reaches the top and the bottom row of its area.
    QVERIFY(litCount(image, QRect(0, 100, 300, 1)) > 0);
    QVERIFY(litCount(image, QRect(0, 199, 300, 1)) > 0);
    QCOMPARE(r->frameCount(), 3);
}

void TestThreeDData::resizeStartsOver()
{
    ThreeDData *r = renderer();
    QCOMPARE(r->imageSize(), QSize(800, 600));
    draw(-10.0);
    draw(-10.0);
    QSignalSpy update(r, &ThreeDData::updateSignal);
    r->setImageSize(320, 200);
    QCOMPARE(update.count(), 1);
    QCOMPARE(r->frameCount(), 0);
    QCOMPARE(r->imageSize(), QSize(320, 200));
    QCOMPARE(litCount(r->image(), QRect(0, 0, 320, 200)), 0);
    // The first sweep after a clear is drawn where a first sweep goes.
    draw(-50.0);
    QCOMPARE(litCount(r->image(), QRect(0, 100, 220, 100)), 220);
    QCOMPARE(r->frameCount(), 1);

    // Pictures without depth or width draw nothing and survive.
    for (const QSize &size : {QSize(320, 1), QSize(40, 200), QSize(0, 0)}) {
        r->setImageSize(size.width(), size.height());
        sweep(-10.0);
        r->enqueueTrace();
        QVERIFY(!r->renderQueued());
        QCOMPARE(r->frameCount(), 0);
    }
}

void TestThreeDData::anEmptySweepChangesNothing()
{
    ThreeDData *r = renderer();
    r->setImageSize(400, 200);
    draw(-50.0);
    const QImage before = r->image();
    mode->currentTrace()->dataRef()->clear();
    r->enqueueTrace();
    QCOMPARE(r->queuedCount(), 0);
    QVERIFY(!r->renderQueued());
    QCOMPARE(r->image(), before);
    QCOMPARE(r->frameCount(), 1);
}

void TestThreeDData::switchRefusedOnBlankTrace()
{
    ThreeDData *r = renderer();
    QSignalSpy shown(r, &ThreeDData::showThreeTimeSpeWidget);
    QSignalSpy changed(r, &ThreeDData::stateChanged);
    mode->currentTrace()->setState(StateTraceVariant::Blank);
    r->setState(SwitchVariant(1));
    QVERIFY(!r->state().isOn());
    QCOMPARE(shown.count(), 0);
    QCOMPARE(changed.count(), 0);
    mode->currentTrace()->setState(StateTraceVariant::Refresh);
    qobject_cast<Measure *>(mode->measure())->threeSpectrumSwitchSlot(true);
    QVERIFY(r->state().isOn());
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(0).toBool(), true);
    r->preset();
    QVERIFY(!r->state().isOn());
    r->preset(); // off while off: nothing
    QCOMPARE(shown.count(), 2);
}

// The memory of a deep picture (its stamps and one pixel list per sweep)
// goes back when the view is switched off, not at the end of the program;
// switched on again, the picture starts over at the size it had.
void TestThreeDData::switchingOffReleasesThePicture()
{
    ThreeDData *r = renderer();
    r->setState(SwitchVariant(1));
    r->setImageSize(400, 300);
    for (int i = 0; i < 150; ++i)
        draw(-10.0 - (i % 9) * 10.0);
    sweep(-20.0);
    r->enqueueTrace();
    QCOMPARE(r->queuedCount(), 1);
    const size_t pixels = 400 * 300;
    QVERIFY(r->heldBytes() >= pixels * (sizeof(quint16) + sizeof(qint32)));

    r->setState(SwitchVariant(0));
    QCOMPARE(r->heldBytes(), size_t(0));
    QCOMPARE(r->queuedCount(), 0);
    QCOMPARE(r->frameCount(), 0);
    QCOMPARE(r->imageSize(), QSize(400, 300));

    r->setState(SwitchVariant(1));
    draw(-50.0);
    QCOMPARE(r->frameCount(), 1);
    const QImage image = r->image();
    QCOMPARE(image.size(), QSize(400, 300));
    QCOMPARE(litCount(image, image.rect()), 400 - 150);
}

void TestThreeDData::taskDeliversPicturesOfTheCurrentSize()
{
    ThreeDData *r = renderer();
    r->setState(SwitchVariant(1));
    r->setImageSize(200, 100);
    QSignalSpy pictures(r, &ThreeDData::sendThreeDPix);
    r->startRenderTask();
    QVERIFY(r->isRenderTaskRunning());
    sweep(-30.0);
    r->enqueueTrace();
    QVERIFY(pictures.count() > 0 || pictures.wait(30000));
    const QPixmap pix = pictures.first().first().value<QPixmap>();
    QCOMPARE(pix.size(), QSize(200, 100));
    QCOMPARE(litCount(pix.toImage(), QRect(0, 50, 150, 50)), 150);
    r->stopRenderTask();
    QVERIFY(!r->isRenderTaskRunning());
    // A stopped task clears the picture when it has ended.
    QTRY_COMPARE_WITH_TIMEOUT(r->frameCount(), 0, 30000);
}

// As the application runs it: on its one pool, several sweeps in a row,
// and a stop that reaches the task through the pool.
void TestThreeDData::taskOfTheApplicationPoolClearsWhenStopped()
{
    TaskThreadPool pool;
    ThreeDData::setTaskPool(&pool);
    ThreeDData *r = renderer();
    r->setState(SwitchVariant(1));
    r->setImageSize(200, 100);
    QSignalSpy pictures(r, &ThreeDData::sendThreeDPix);
    r->startRenderTask();
    // Handed over at once, faster than any frame: the drawing task takes
    // what waits when it wakes.
    for (int i = 0; i < 5; ++i) {
        sweep(-30.0 - 10 * i);
        r->enqueueTrace();
    }
    QTRY_VERIFY2_WITH_TIMEOUT(pictures.count() > 0 && r->frameCount() > 0,
                              qPrintable(QStringLiteral("%1 picture(s), %2 frame(s), %3 sweep(s) "
                                                        "waiting; a picture of a drawn frame "
                                                        "expected")
                                             .arg(pictures.count())
                                             .arg(r->frameCount())
                                             .arg(r->queuedCount())),
                              30000);
    QCOMPARE(pictures.last().first().value<QPixmap>().size(), QSize(200, 100));
    pool.stopAllTask();
    QTRY_COMPARE_WITH_TIMEOUT(r->frameCount(), 0, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(pool.liveTaskCount(), 0, 30000);
    ThreeDData::setTaskPool(nullptr);
}

void TestThreeDData::destroyedWhileTheTaskRuns()
{
    ThreeDData *r = renderer();
    r->setState(SwitchVariant(1));
    r->startRenderTask();
    sweep(-30.0);
    for (int i = 0; i < 50; ++i)
        r->enqueueTrace();
    mode.reset(); // the renderer goes with the mode; no run may outlive it
    // Watches for a run that must not come after it (the sanitizer build sees
    // one); a busy machine can only delay a stray run, never make one.
    QTest::qWait(50);
}

QTEST_MAIN(TestThreeDData)
#include "tst_threeddata.moc"

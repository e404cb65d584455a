#include "measure/persistence.h"
#include "measure/renderqueue.h"

#include "core/style/colormaps.h"
#include "core/style/usercolors.h"
#include "core/tasks/taskthreadpool.h"
#include "model/mode/analysetracedata.h"
#include "model/settings/ampt.h"
#include "support/logcapture.h"
#include "support/measurefixture.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

// The persistence renderer: its radius rules, how hits build up and fade in
// both types, the dot type's brightness normaliser, what starts the picture
// anew, its switch, and pictures delivered from the application's pool.
//
// Geometry used throughout: an 800 x 100 picture under 801-point sweeps puts
// point i in column i; reference 0 dBm at 10 dB per division puts a level L
// on row -L of the picture.
class TestPersistence : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installDefaultGradient(); }
    void init();
    void cleanup();
    void radiusInput_data();
    void radiusInput();
    void radiusAuto_data();
    void radiusAuto();
    void hitsPerSweep_data();
    void hitsPerSweep();
    void denseSpotsStayOpaque();
    void aRisingNormaliserLogsNothingByDefault();
    void getMaxCount_data();
    void getMaxCount();
    void stopAlphas();
    void axisChangesStartThePictureAnew_data();
    void axisChangesStartThePictureAnew();
    void blankTargetLeavesTheSwitchOnWithoutATask();
    void targetTraceRules();
    void picturesArriveAndStoppingClears();
    void anIdleTaskEndsOnAnyStop_data();
    void anIdleTaskEndsOnAnyStop();
    void aPictureOnItsWayIsNotDrawnOver();
    void aRendererBehindTheSweepsKeepsDeliveringPictures();

private:
    Persistence *persistence() const { return fixture->measure()->persistence(); }
    // One sweep at `level` drawn on the calling thread.
    void draw(double level)
    {
        fixture->feedFlat(level);
        persistence()->enqueueTrace();
        QVERIFY(persistence()->renderQueued());
    }
    quint32 hitAt(int x, int y) const { return persistence()->hits()[size_t(x + y * 800)]; }

    std::unique_ptr<MeasureFixture> fixture;
};

void TestPersistence::init()
{
    fixture = std::make_unique<MeasureFixture>();
    fixture->mode->ampt()->setRefLevel(AmptVariant(0.0, AmptVariant::Dbm));
    fixture->mode->ampt()->setScaleDiv(DecibelVariant(10.0));
    persistence()->targetTraceSlot(0);
    persistence()->setImageSize(800, 100);
}

void TestPersistence::cleanup()
{
    fixture.reset();
    Persistence::setTaskPool(nullptr);
}

void TestPersistence::radiusInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("radius");
    QTest::newRow("below the range") << "0.5" << 1.0;
    QTest::newRow("above the range") << "25" << 20.0;
    QTest::newRow("inside") << "7.5" << 7.5;
    QTest::newRow("not a number: unchanged") << "abc" << 3.0;
}

void TestPersistence::radiusInput()
{
    QFETCH(QString, text);
    QFETCH(double, radius);
    persistence()->radiusInputSlot(QStringLiteral("3"));
    draw(-50.0);
    QVERIFY(hitAt(400, 50) > 0);
    QSignalSpy pictures(persistence(), &Persistence::sendPixmap);
    persistence()->radiusInputSlot(text, 2); // the unit key is not read
    QCOMPARE(persistence()->radius(), radius);
    const bool changed = text != QLatin1String("abc");
    QCOMPARE(hitAt(400, 50) == 0, changed);
    // A clear hands the plot an empty picture.
    if (changed) {
        QTRY_VERIFY_WITH_TIMEOUT(
            !pictures.isEmpty() && pictures.last().first().value<QPixmap>().isNull(), 30000);
    }
}

void TestPersistence::radiusAuto_data()
{
    QTest::addColumn<double>("perDiv");
    QTest::addColumn<double>("radius");
    QTest::newRow("1 dB") << 1.0 << 10.0;
    QTest::newRow("5 dB") << 5.0 << 7.0;
    QTest::newRow("10 dB") << 10.0 << 2.0;
    QTest::newRow("20 dB") << 20.0 << 2.0;
}

void TestPersistence::radiusAuto()
{
    QFETCH(double, perDiv);
    QFETCH(double, radius);
    fixture->mode->ampt()->setScaleDiv(DecibelVariant(perDiv));
    persistence()->radiusAutoSlot(false);
    persistence()->radiusInputSlot(QStringLiteral("15"));
    persistence()->radiusAutoSlot(true);
    QCOMPARE(persistence()->radius(), radius);
    // Switching on takes the automatic radius as well.
    persistence()->radiusAutoSlot(false);
    persistence()->radiusInputSlot(QStringLiteral("15"));
    persistence()->perSwitchSlot(true);
    QVERIFY(persistence()->isRadiusAuto());
    QCOMPARE(persistence()->radius(), radius);
}

void TestPersistence::hitsPerSweep_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("sweepsOnTheSpot");
    QTest::addColumn<int>("sweepsElsewhere");
    QTest::addColumn<quint32>("hits");
    QTest::newRow("line, one sweep") << 0 << 1 << 0 << 19u;
    QTest::newRow("line, two sweeps") << 0 << 2 << 0 << 37u;
    QTest::newRow("line, never above 10000") << 0 << 600 << 0 << 10000u;
    QTest::newRow("line, fades to 0 and no further") << 0 << 1 << 25 << 0u;
    QTest::newRow("dot, one sweep") << 1 << 1 << 0 << 20u;
    QTest::newRow("dot, two sweeps") << 1 << 2 << 0 << 39u;
    QTest::newRow("dot, never above 10000") << 1 << 600 << 0 << 10000u;
    QTest::newRow("dot, fades") << 1 << 1 << 5 << 15u;
    QTest::newRow("dot, fades to 0 and no further") << 1 << 1 << 25 << 0u;
}

void TestPersistence::hitsPerSweep()
{
    QFETCH(int, type);
    QFETCH(int, sweepsOnTheSpot);
    QFETCH(int, sweepsElsewhere);
    QFETCH(quint32, hits);
    persistence()->typeSwitchSlot(type);
    persistence()->radiusInputSlot(QStringLiteral("1"));
    for (int i = 0; i < sweepsOnTheSpot; ++i)
        draw(-50.0);
    for (int i = 0; i < sweepsElsewhere; ++i)
        draw(-80.0);
    QCOMPARE(hitAt(400, 50), hits);
    const std::vector<quint32> all = persistence()->hits();
    QVERIFY(*std::max_element(all.begin(), all.end()) <= Persistence::MaxHits);
}

// Hits climb 19 per sweep, the normaliser only 3 per frame: the spot the
// trace sits on keeps full strength instead of wrapping round to a faint
// one. At radius 1 a pixel on a flat trace is reached by two dots, each
// with the gradient's value at sqrt(0.5) from its centre.
void TestPersistence::denseSpotsStayOpaque()
{
    persistence()->typeSwitchSlot(Persistence::DotType);
    persistence()->radiusInputSlot(QStringLiteral("1"));
    for (int i = 0; i < 40; ++i)
        draw(-50.0);
    const int one = int(255 * (1.0 - std::sqrt(0.5)));
    const int two = one + (one * (255 - one) + 127) / 255;
    const QList<int> alphas = Persistence::stopAlphas(40);
    QList<QRgb> expected;
    for (int a = two - 1; a <= two + 1; ++a)
        expected.append(gradientColor(QColor(14, 18, 21, 0), 255, 1, a, alphas));
    const QRgb spot = persistence()->image().pixel(400, 50);
    QVERIFY2(expected.contains(spot), qPrintable(QString::number(spot, 16)));
}

// The normaliser changes on most frames while hits climb: those lines stay
// out of the log unless their debug category is asked for.
void TestPersistence::aRisingNormaliserLogsNothingByDefault()
{
    persistence()->typeSwitchSlot(Persistence::DotType);
    persistence()->radiusInputSlot(QStringLiteral("1"));
    LogCapture log;
    for (int i = 0; i < 10; ++i)
        draw(-50.0);
    QVERIFY2(log.texts().isEmpty(), qPrintable(log.texts().join(QLatin1Char('\n'))));
}

void TestPersistence::getMaxCount_data()
{
    QTest::addColumn<QList<int>>("maxima");
    QTest::addColumn<int>("maxHits");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("after");
    QTest::newRow("none: the maximum hits") << QList<int>() << 100 << 100 << QList<int>();
    QTest::newRow("one: that one") << QList<int>{50} << 100 << 50 << QList<int>{50};
    QTest::newRow("far below the next: climbs 3")
        << QList<int>{10, 20} << 100 << 10 << QList<int>{13, 20};
    QTest::newRow("within 3 of the next: moves on")
        << QList<int>{18, 20, 40} << 100 << 21 << QList<int>{20, 40};
    QTest::newRow("exactly 3 below: moves on") << QList<int>{10, 13} << 100 << 13 << QList<int>{13};
}

void TestPersistence::getMaxCount()
{
    QFETCH(QList<int>, maxima);
    QFETCH(int, maxHits);
    QFETCH(int, count);
    QFETCH(QList<int>, after);
    QList<quint16> list;
    for (int m : maxima)
        list.append(quint16(m));
    QCOMPARE(Persistence::getMaxCount(list, quint32(maxHits)), count);
    QList<int> rest;
    for (quint16 m : list)
        rest.append(m);
    QCOMPARE(rest, after);
}

void TestPersistence::stopAlphas()
{
    QCOMPARE(Persistence::stopAlphas(40), QList<int>({255, 219, 183, 147, 111, 75, 39, 3}));
    QCOMPARE(Persistence::stopAlphas(10).size(), 10);
    QCOMPARE(Persistence::stopAlphas(10).last(), 255 - 9 * 10);
}

void TestPersistence::axisChangesStartThePictureAnew_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("nothing") << "none" << false;
    QTest::newRow("reference level") << "ref" << true;
    QTest::newRow("scale per division") << "scale" << true;
    QTest::newRow("span") << "span" << true;
    QTest::newRow("amplitude scale type") << "ampType" << true;
    QTest::newRow("frequency axis type") << "freqType" << true;
}

void TestPersistence::axisChangesStartThePictureAnew()
{
    QFETCH(QString, change);
    QFETCH(bool, cleared);
    persistence()->typeSwitchSlot(Persistence::LineType);
    draw(-50.0);
    draw(-50.0);
    QCOMPARE(hitAt(400, 50), 37u);
    AnalyseMode *mode = fixture->mode.get();
    if (change == QLatin1String("ref"))
        mode->ampt()->setRefLevel(AmptVariant(-10.0, AmptVariant::Dbm));
    else if (change == QLatin1String("scale"))
        mode->ampt()->setScaleDiv(DecibelVariant(5.0));
    else if (change == QLatin1String("span"))
        mode->frequency()->setSpan(20e6);
    else if (change == QLatin1String("ampType"))
        mode->ampt()->setScaleType(SwitchVariant(1));
    else if (change == QLatin1String("freqType"))
        mode->frequency()->setScaleType(SwitchVariant(0));
    fixture->feedFlat(-99.0);
    persistence()->enqueueTrace(); // refreshes the settings first
    QCOMPARE(hitAt(400, 50) == 0, cleared);
    // The new sweep survives the clear and is drawn.
    QCOMPARE(persistence()->queuedCount(), 1);
}

void TestPersistence::blankTargetLeavesTheSwitchOnWithoutATask()
{
    Trace *target = persistence()->targetTrace();
    QVERIFY(target && target->isMeasureSource());
    target->setState(StateTraceVariant::Blank);
    QSignalSpy shown(persistence(), &Persistence::showSignal);
    persistence()->perSwitchSlot(true);
    QVERIFY(persistence()->isOn());
    QVERIFY(!persistence()->isRenderTaskRunning());
    QVERIFY(!target->isMeasureSource());
    QCOMPARE(shown.count(), 1);
    persistence()->perSwitchSlot(true); // unchanged: nothing
    QCOMPARE(shown.count(), 1);
}

void TestPersistence::targetTraceRules()
{
    AnalyseTraceData *traces = fixture->mode->analyseTraceData();
    Trace *first = traces->trace(0);
    Trace *second = traces->trace(1);
    QVERIFY(first && second);
    QSignalSpy shown(persistence(), &Persistence::showSignal);
    persistence()->targetTraceSlot(-1);
    persistence()->targetTraceSlot(traces->traces().size());
    persistence()->targetTraceSlot(0); // already the target
    QCOMPARE(shown.count(), 0);
    persistence()->targetTraceSlot(1);
    QCOMPARE(persistence()->targetTrace(), second);
    QVERIFY(!first->isMeasureSource());
    QVERIFY(second->isMeasureSource());
    persistence()->hideTraceSlot(false);
    QVERIFY(!second->isMeasureSource());
    QCOMPARE(shown.count(), 2);
}

void TestPersistence::picturesArriveAndStoppingClears()
{
    TaskThreadPool pool;
    Persistence::setTaskPool(&pool);
    Persistence *p = persistence();
    p->typeSwitchSlot(Persistence::LineType);
    QSignalSpy pictures(p, &Persistence::sendPixmap);
    p->perSwitchSlot(true);
    QVERIFY(p->isRenderTaskRunning());
    // Handed over at once, faster than any frame: the drawing task takes
    // what waits when it wakes.
    for (int i = 0; i < 3; ++i) {
        fixture->feedFlat(-50.0);
        p->enqueueTrace();
    }
    QTRY_VERIFY2_WITH_TIMEOUT(
        !pictures.isEmpty() && !pictures.last().first().value<QPixmap>().isNull(),
        qPrintable(QStringLiteral("%1 picture(s) sent, the last empty or none; %2 sweep(s) "
                                  "waiting")
                       .arg(pictures.count())
                       .arg(p->queuedCount())),
        30000);
    const QImage shown = pictures.last().first().value<QPixmap>().toImage();
    QCOMPARE(shown.size(), QSize(800, 100));
    QVERIFY(qAlpha(shown.pixel(400, 50)) > 0);
    QTRY_COMPARE_WITH_TIMEOUT(p->queuedCount(), 0, 30000);
    QVERIFY(hitAt(400, 50) > 0);

    pictures.clear();
    p->perSwitchSlot(false);
    QVERIFY(!p->isRenderTaskRunning());
    // The task ends, and its end clears the picture.
    QTRY_COMPARE_WITH_TIMEOUT(pool.liveTaskCount(), 0, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(hitAt(400, 50), 0u, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(
        !pictures.isEmpty() && pictures.last().first().value<QPixmap>().isNull(), 30000);
}

// With no sweep coming the task sleeps on its queue until a sweep or a stop
// wakes it, whichever way the stop comes.
void TestPersistence::anIdleTaskEndsOnAnyStop_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("switched off") << 0;
    QTest::newRow("every task of the pool stopped") << 1;
    QTest::newRow("the owner's tasks stopped") << 2;
}

void TestPersistence::anIdleTaskEndsOnAnyStop()
{
    QFETCH(int, how);
    TaskThreadPool pool;
    Persistence::setTaskPool(&pool);
    Persistence *p = persistence();
    p->perSwitchSlot(true);
    QVERIFY(p->isRenderTaskRunning());
    QTRY_COMPARE_WITH_TIMEOUT(pool.liveTaskCount(), 1, 30000);
    // Not a wait for an event: lets the task run some rounds, so the stop below
    // meets it at work; any length, or none on a busy machine, stays right.
    QTest::qWait(50);
    if (how == 0)
        p->perSwitchSlot(false);
    else if (how == 1)
        pool.stopAllTask();
    else
        pool.stopTask(p);
    QTRY_COMPARE_WITH_TIMEOUT(pool.liveTaskCount(), 0, 30000);
}

// A picture leaves for the GUI thread without a copy; frames drawn before
// it arrives must not change it.
void TestPersistence::aPictureOnItsWayIsNotDrawnOver()
{
    persistence()->typeSwitchSlot(Persistence::LineType);
    QCoreApplication::processEvents(); // the clear's empty picture
    QSignalSpy pictures(persistence(), &Persistence::sendPixmap);
    draw(-30.0);
    const QImage first = persistence()->image();
    for (double level : {-50.0, -70.0, -40.0})
        draw(level);
    QTRY_COMPARE(pictures.size(), 4);
    // Compared as pixmaps: a pixmap keeps colours premultiplied.
    const auto shown = [](const QImage &image) { return QPixmap::fromImage(image).toImage(); };
    QCOMPARE(pictures.first().first().value<QPixmap>().toImage(), shown(first));
    QCOMPARE(pictures.last().first().value<QPixmap>().toImage(), shown(persistence()->image()));
    QVERIFY(shown(first) != shown(persistence()->image()));
}

// Sweeps that come faster than the frames are drawn: every frame takes the
// sweeps waiting as it starts and its picture leaves, the newest sweeps
// waiting for the next one. A renderer that started over on each new sweep
// would show nothing for as long as they come.
void TestPersistence::aRendererBehindTheSweepsKeepsDeliveringPictures()
{
    TaskThreadPool pool;
    Persistence::setTaskPool(&pool);
    Persistence *p = persistence();
    // A tall picture of broad dots, and a sweep that zigzags from the top
    // (0 dBm) to the bottom (-100 dBm) so that every frame fades every row:
    // a frame costs far more than handing the sweep over again.
    p->radiusAutoSlot(false);
    p->setRadius(20.0);
    p->setImageSize(4000, 2000);
    QVector<double> zigzag(fixture->mode->sweep()->points());
    for (int i = 0; i < zigzag.size(); ++i)
        zigzag[i] = i % 2 == 0 ? 0.0 : -100.0;
    fixture->feed(zigzag);
    QCoreApplication::processEvents(); // the clears' empty pictures
    QSignalSpy pictures(p, &Persistence::sendPixmap);
    int fullQueues = 0;
    QTimer feeder; // the sweep again on every pass of the event loop
    feeder.setInterval(0);
    connect(&feeder, &QTimer::timeout, this, [&] {
        p->enqueueTrace();
        fullQueues += p->queuedCount() >= RenderQueue::DefaultCapacity ? 1 : 0;
    });
    p->perSwitchSlot(true);
    QVERIFY(p->isRenderTaskRunning());
    feeder.start();
    const auto picturesShown = [&pictures] {
        return int(
            std::count_if(pictures.cbegin(), pictures.cend(), [](const QList<QVariant> &args) {
                return !args.first().value<QPixmap>().isNull();
            }));
    };
    QTRY_VERIFY2_WITH_TIMEOUT(picturesShown() >= 3 && fullQueues > 0,
                              qPrintable(QStringLiteral("%1 picture(s) shown while %2 sweeps were "
                                                        "handed over, the queue full %3 time(s); 3 "
                                                        "pictures and a full queue expected")
                                             .arg(picturesShown())
                                             .arg(p->enqueuedCount())
                                             .arg(fullQueues)),
                              120000);
    feeder.stop();
    const QImage shown = pictures.last().first().value<QPixmap>().toImage();
    QCOMPARE(shown.size(), QSize(4000, 2000));
    // Lit near the top (0 dBm) and near the bottom (-100 dBm).
    const auto litRows = [&shown](int from, int to) {
        int lit = 0;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < shown.width(); x += 7)
                lit += qAlpha(shown.pixel(x, y)) > 0 ? 1 : 0;
        return lit;
    };
    const int top = litRows(0, 100);
    const int bottom = litRows(1900, 2000);
    QVERIFY2(top > 0 && bottom > 0,
             qPrintable(QStringLiteral("%1 lit sample(s) near the top, %2 near the bottom of the "
                                       "last picture; both expected")
                            .arg(top)
                            .arg(bottom)));
    p->perSwitchSlot(false);
    QTRY_VERIFY2_WITH_TIMEOUT(pool.liveTaskCount() == 0, "the drawing task did not end", 60000);
}

QTEST_MAIN(TestPersistence)
#include "tst_persistence.moc"

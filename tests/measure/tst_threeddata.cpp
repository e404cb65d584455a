#include "measure/measure.h"
#include "measure/threeddata.h"

#include "analysis/mode/analysemode.h"
#include "core/style/usercolors.h"
#include "model/settings/ampt.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"
#include "analysis/mode/analysecompanions.h"

#include <QtTest>

#include <memory>

// The 3-D renderer: where a sweep lands in the picture, how older sweeps
// recede and drop off, its switch, and pictures delivered from its task.
class TestThreeDData : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { mode.reset(); }
    void newSweepFillsTheLowerLeft();
    void olderSweepsRecedeAndDropOff();
    void resizeStartsOver();
    void switchRefusedOnBlankTrace();
    void taskDeliversPicturesOfTheCurrentSize();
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
    bool lit(const QImage &image, int x, int y) const { return (image.pixel(x, y) & 0xFFFFFF) != 0; }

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
    mode->sweep()->setPoints(101);
    mode->currentTrace()->setState(StateTraceVariant::Refresh);
    mode->currentTrace()->restart();
}

// 100 x 40: the sweep stands in columns 0..79 of rows 20..39; a level half
// way down the scale fills the lower half of that band.
void TestThreeDData::newSweepFillsTheLowerLeft()
{
    ThreeDData *r = renderer();
    r->setImageSize(100, 40);
    sweep(-50.0);
    r->enqueueTrace();
    QVERIFY(r->renderQueued());
    const QImage image = r->image();
    QCOMPARE(image.size(), QSize(100, 40));
    QVERIFY(lit(image, 0, 39));
    QVERIFY(lit(image, 79, 39));
    QVERIFY(lit(image, 40, 30));
    QVERIFY(!lit(image, 80, 39));
    QVERIFY(!lit(image, 40, 29));
    QVERIFY(!lit(image, 40, 19));
    // The colour follows the level of the row: yellow-green in the middle,
    // dark blue towards the bottom.
    const QColor middle(image.pixel(40, 30));
    const QColor low(image.pixel(40, 39));
    QVERIFY(middle.green() > 200);
    QVERIFY(low.blue() > 100 && low.red() == 0 && low.green() == 0);
    QCOMPARE(r->frameCount(), 1);
    QVERIFY(!r->renderQueued()); // nothing left
}

void TestThreeDData::olderSweepsRecedeAndDropOff()
{
    ThreeDData *r = renderer();
    r->setImageSize(100, 40);
    sweep(-50.0);
    r->enqueueTrace();
    r->renderQueued();
    sweep(-95.0); // fills only the bottom row
    r->enqueueTrace();
    r->renderQueued();
    QImage image = r->image();
    // The first sweep moved one pixel right and one row up.
    QVERIFY(lit(image, 80, 38));
    QVERIFY(!lit(image, 0, 30));
    QVERIFY(lit(image, 1, 29));
    QCOMPARE(r->frameCount(), 2);

    // It stays for H / 2 = 20 sweeps in all, then drops off.
    for (int i = 0; i < 18; ++i) {
        r->enqueueTrace();
        r->renderQueued();
    }
    image = r->image();
    QVERIFY(lit(image, 19, 11));
    QVERIFY(lit(image, 50, 11));
    QCOMPARE(r->frameCount(), 20);
    r->enqueueTrace();
    r->renderQueued();
    image = r->image();
    QVERIFY(!lit(image, 20, 10));
    QVERIFY(!lit(image, 51, 10));
    QVERIFY(lit(image, 20, 20)); // the second sweep is still there
    QCOMPARE(r->frameCount(), 20);
}

void TestThreeDData::resizeStartsOver()
{
    ThreeDData *r = renderer();
    sweep(-10.0);
    r->enqueueTrace();
    r->renderQueued();
    QCOMPARE(r->imageSize(), QSize(800, 600));
    QSignalSpy update(r, &ThreeDData::updateSignal);
    r->setImageSize(320, 1);
    QCOMPARE(update.count(), 1);
    QCOMPARE(r->frameCount(), 0);
    QCOMPARE(r->imageSize(), QSize(320, 1));
    r->enqueueTrace();
    r->renderQueued(); // a picture without depth draws nothing and survives
    r->setImageSize(0, 0);
    r->enqueueTrace();
    QVERIFY(!r->renderQueued());
}

void TestThreeDData::switchRefusedOnBlankTrace()
{
    ThreeDData *r = renderer();
    QSignalSpy shown(r, &ThreeDData::showThreeTimeSpeWidget);
    mode->currentTrace()->setState(StateTraceVariant::Blank);
    r->setState(SwitchVariant(1));
    QVERIFY(!r->state().isOn());
    QCOMPARE(shown.count(), 0);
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
    QVERIFY((pix.toImage().pixel(10, 99) & 0xFFFFFF) != 0);
    r->stopRenderTask();
    QVERIFY(!r->isRenderTaskRunning());
    // A stopped task clears the picture when it has ended.
    QTRY_COMPARE_WITH_TIMEOUT(r->frameCount(), 0, 30000);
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
    QTest::qWait(50);
}

QTEST_MAIN(TestThreeDData)
#include "tst_threeddata.moc"

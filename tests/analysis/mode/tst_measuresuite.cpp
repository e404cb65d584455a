/*
 * Checks the limit and window measurements through the MeasureSuite that holds them: reached from
 * a mode, saved and loaded as one block of bytes, switched off together and preset together.
 * Except for the first test, which goes through an AnalyseMode, the tests build the suite on a
 * SweepFixture. The suite is given pointers to the fixture's data and traces, so the fixture is
 * declared first and destroyed last.
 */
#include "analysis/limit/limitmeas.h"
#include "analysis/mode/analysemode.h"
#include "analysis/mode/measuresuite.h"
#include "analysis/sweepfixture.h"
#include "analysis/window/windowmeas.h"
#include "model/settings/settingnotice.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

class tst_MeasureSuite : public QObject
{
    Q_OBJECT

private slots:
    // Notices raised by a setting go to a handler that does nothing while a test runs.
    void init() { SettingNotice::setHandler([](const QString &) {}); }
    void cleanup() { SettingNotice::setHandler({}); }

    void theModeReachesBothMeasurements();
    void saveAndLoadTheirRecords();
    void disablingStaticMeasurementsSwitchesThemOff();
    void presetReturnsThemToTheirStart();
};

void tst_MeasureSuite::theModeReachesBothMeasurements()
{
    AnalyseMode mode;
    MeasureSuite *suite = mode.measure();
    QVERIFY(suite);
    QVERIFY(suite->limitMeas());
    QVERIFY(suite->windowMeas());
    QCOMPARE(suite->limitMeas()->parent(), suite);
    QCOMPARE(suite->limitMeas()->lines().size(), 2);
    QCOMPARE(suite->limitMeas()->editedLine(), suite->limitMeas()->upperLine());

    // The display paints them with nothing set up.
    QImage image(200, 100, QImage::Format_ARGB32);
    // No pixel is compared: the test only asks that both paint calls get through without points or
    // a placed window.
    QPainter painter(&image);
    suite->limitMeas()->paint(&painter, image.rect());
    suite->windowMeas()->paint(&painter, image.rect());
}

void tst_MeasureSuite::saveAndLoadTheirRecords()
{
    SweepFixture sweep;
    sweep.bundle.setAxis(0, 100e6);
    MeasureSuite suite(&sweep.bundle.data, &sweep.traces);
    LimitMeas *limits = suite.limitMeas();
    limits->setLimitMeas(SwitchVariant(1));
    limits->addPoint(LimitMarkerBase::makePoint(10e6, -30));
    limits->addPoint(LimitMarkerBase::makePoint(20e6, -35));
    limits->setAmptShift(DecibelVariant(2.5));
    WindowMeas *window = suite.windowMeas();
    window->setWinMeas(SwitchVariant(1));
    window->setFreqStart(45e6);

    // The fill makes untouched bytes recognisable. The records begin at 416 and 464 and end before
    // 464 + 6440 = 6904, so bytes 0 to 415 and 6904 to 7487 must still hold it. The first byte of
    // each record reads 1 because both measurements are on.
    QByteArray part(7488, char(0x5A));
    suite.saveState(part.data());
    // Only the two records are written.
    QCOMPARE(part.left(416), QByteArray(416, char(0x5A)));
    QCOMPARE(part.mid(464 + 6440), QByteArray(7488 - 464 - 6440, char(0x5A)));
    QCOMPARE(int(part.at(416)), 1);
    QCOMPARE(int(part.at(464)), 1);

    // A second suite starts without the points and levels set above, so what it shows afterwards
    // came from the block.
    MeasureSuite loaded(&sweep.bundle.data, &sweep.traces);
    loaded.loadState(part.constData());
    QVERIFY(loaded.limitMeas()->limitMeasState().isOn());
    QCOMPARE(loaded.limitMeas()->upperLine()->pointCount(), 2);
    QCOMPARE(loaded.limitMeas()->shiftAmpt().toDouble(), 2.5);
    // Slots behind the saved points kept the old bytes, which do not count.
    QCOMPARE(loaded.limitMeas()->lowerLine()->pointCount(), 0);
    QVERIFY(loaded.windowMeas()->winMeasState().isOn());
    QCOMPARE(loaded.windowMeas()->freqStart().toDouble(), 45e6);
}

void tst_MeasureSuite::disablingStaticMeasurementsSwitchesThemOff()
{
    SweepFixture sweep;
    MeasureSuite suite(&sweep.bundle.data, &sweep.traces);
    suite.limitMeasSwitchSlot(true);
    suite.windowMeas()->winMeasSwitchSlot(true);
    QVERIFY(suite.limitMeas()->limitMeasState().isOn());
    // The spies come after the switching on, so they count only what the disabling emits: one
    // signal for both measurements together, and one from the limit measurement.
    QSignalSpy disabled(&suite, &MeasureSuite::staticMeasurementDisabled);
    QSignalSpy widget(suite.limitMeas(), &LimitMeas::showWidget);
    suite.disableStaticMeasurements();
    QCOMPARE(disabled.count(), 1);
    QVERIFY(!suite.limitMeas()->limitMeasState().isOn());
    QVERIFY(!suite.windowMeas()->winMeasState().isOn());
    QCOMPARE(widget.count(), 1);
}

void tst_MeasureSuite::presetReturnsThemToTheirStart()
{
    SweepFixture sweep;
    MeasureSuite suite(&sweep.bundle.data, &sweep.traces);
    // A point and both switches are set first, so that preset() has something to undo.
    suite.limitMeas()->addPoint(LimitMarkerBase::makePoint(10e6, -30));
    suite.limitMeasSwitchSlot(true);
    suite.windowMeas()->winMeasSwitchSlot(true);
    suite.preset();
    QVERIFY(suite.limitMeas()->upperLine()->isEmpty());
    QVERIFY(!suite.limitMeas()->limitMeasState().isOn());
    QVERIFY(!suite.windowMeas()->winMeasState().isOn());
    QCOMPARE(suite.windowMeas()->limitUp().toDouble(), -10.0);
}

QTEST_MAIN(tst_MeasureSuite)
#include "tst_measuresuite.moc"

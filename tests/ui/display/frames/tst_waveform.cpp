/*
 * Exercises the analysis display frame through synthetic mouse and wheel events and keypad
 * signals. Each test gets a fresh mode and a frame inside a shown window, starting from a 0 dBm
 * reference, 10 dB per division and 1 to 2 GHz. Results are read back from the mode's settings
 * groups, from the texts of the frame's buttons and labels, and from two recorders, PauseRecorder
 * for acquisition pauses and CommandLog for commands sent. The frame is built on the mode, so
 * teardown destroys the frame first. The pause handler and playbackActive outlive a test, so they
 * are reset around each one.
 */
#include "ui/display/displayfixture.h"
#include "ui/display/frames/analysewaveform.h"
#include "ui/display/frames/emiwaveform.h"
#include "ui/display/frames/harmonicwaveform.h"
#include "ui/display/frames/phasenoisewaveform.h"
#include "ui/display/frames/semwaveform.h"
#include "ui/display/frames/waveform.h"

#include "analysecompanionsetup.h"
#include "analysis/mode/analysemode.h"
#include "emi/emimode.h"
#include "core/values/amptvariant.h"
#include "core/values/decibelvariant.h"
#include "core/values/timevariant.h"
#include "link/scpi/scpicatalogue.h"
#include "model/settings/ampt.h"
#include "model/settings/bandwidth.h"
#include "model/settings/frequency.h"
#include "model/settings/realtimepauseguard.h"
#include "model/settings/sweep.h"
#include "recording/sweepplayback.h"
#include "recording/sweeprecord.h"
#include "support/recordingmessagesink.h"
#include "support/shippedscpiprofile.h"
#include "ui/widgets/inputkeyboardwidget.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The display frame: its strips after each refresh, the keypad each button
// opens on its settings group, and the wheel and drag gestures over the
// axis areas with their realtime pause and single commit.

namespace {

// Counts what a gesture does to realtime acquisition.
class PauseRecorder : public RealtimePauseHandler
{
public:
    // Pauses and resumes have separate counters so that a test can tell one pause still held from
    // one taken and released. RealtimePauseGuard::pauseCount() tells what is held now, while these
    // tell how often the handler was called.
    void pauseRealtime() override { ++pauses; }
    void pausesEnded() override { ++resumes; }
    int pauses = 0;
    int resumes = 0;
};

// The commands the groups send, in order.
class CommandLog : public QObject
{
public:
    // Both signals append to the one list, so its order is the order of emission whichever signal
    // a group uses. The log is the context object of both connections, so deleting it in cleanup()
    // ends them while the groups still exist.
    void watch(SpectrumBase *group)
    {
        connect(group, &SpectrumBase::send, this, [this](const Content &c) { texts << c.text; });
        connect(group, &SpectrumBase::sendSync, this,
                [this](const Content &c, SyncScope) { texts << c.text; });
    }
    QStringList texts;
};

// Searches the application's top-level widgets, since the tests hold no pointer to a keypad the
// frame opens. Returns the first visible one, or null when none is open. Hidden keypads do not
// count, which is what lets closeKeypads() finish.
InputKeyBoardWidget *openKeypad()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *keypad = qobject_cast<InputKeyBoardWidget *>(w);
        if (keypad && keypad->isVisible())
            return keypad;
    }
    return nullptr;
}

void closeKeypads()
{
    // Repeats because several keypads may be open. Each close() has to hide its keypad, otherwise
    // openKeypad() would return the same one again and the loop would not end.
    while (InputKeyBoardWidget *keypad = openKeypad())
        keypad->close();
    // Deferred deletions normally wait for the event loop. Delivering them here destroys a closed
    // keypad that asked for one before cleanup() takes the window and the mode away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void moveTo(QWidget *target, const QPoint &pos, Qt::MouseButtons buttons = Qt::LeftButton)
{
    // A move has no button of its own, so the changed button is NoButton and the held ones go in
    // buttons; the left button held by default is what makes the move part of a drag. sendEvent()
    // returns after delivery, so a test can check the result on the next line.
    QMouseEvent event(QEvent::MouseMove, QPointF(pos), QPointF(target->mapToGlobal(pos)),
                      Qt::NoButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

void wheelAt(QWidget *target, const QPoint &pos, int delta)
{
    // The pixel delta stays empty and delta becomes the vertical angle in eighths of a degree, so
    // 120 is 15 degrees, one notch of an ordinary wheel.
    QWheelEvent event(QPointF(pos), QPointF(target->mapToGlobal(pos)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

class TestWaveForm : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order they are declared, which is why the position of the
    // last one matters. initTestCase() runs once, init() and cleanup() run around each data row,
    // and a slot ending in _data fills the table for the test of the same name.
    void initTestCase();
    void init();
    void cleanup();
    void stripsAfterRefresh_data();
    void stripsAfterRefresh();
    void formTextsUntilTheFirstRefresh();
    void bandwidthsUnknownUntilTold_data();
    void bandwidthsUnknownUntilTold();
    void refusedReplyShowsNoInventedValue_data();
    void refusedReplyShowsNoInventedValue();
    void scaleLabels_data();
    void scaleLabels();
    void buttonsOpenTheKeypadOnTheirGroup_data();
    void buttonsOpenTheKeypadOnTheirGroup();
    void everyKeypadSlotIsOnEachModesGroup_data();
    void everyKeypadSlotIsOnEachModesGroup();
    void areasAreRightAtANonZeroPosition();
    void wheelChangesAtOnceAndCommitsOnce_data();
    void wheelChangesAtOnceAndCommitsOnce();
    void wheelOutsideTheAreasSendsNothing();
    void wheelBackWhereItStartedSendsNothing();
    void dragMovesReferenceAndCentreAndCommitsAtRelease();
    void modalBoxDuringADragEndsItsPause();
    void clickLeavesTheSweepModeAlone();
    void nothingDuringPlayback();
    void measurementFramesPassGesturesOn();
    void recordPlaybackIndicatorBlinks();
    // Last: its hub resets the device limits the others were set up with.
    void sweepIndicatorWaitsForTheInstrument();

private:
    std::unique_ptr<AnalyseMode> mode;
    // Owns form, which is created as its child, so resetting the window deletes the frame.
    std::unique_ptr<QWidget> window;
    AnalyseWaveForm *form = nullptr;
    // A member because its address is handed to the pause guard in init() and has to stay valid
    // until cleanup() clears the handler.
    PauseRecorder pauses;
    CommandLog *log = nullptr;

    QPushButton *button(const char *name) const
    {
        // The name has to match an object name inside the frame. findChild() gives null otherwise,
        // and the tests use the result directly.
        return form->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    QLabel *label(const char *name) const
    {
        return form->findChild<QLabel *>(QString::fromLatin1(name));
    }
    // The strips draw on all four groups, for instance centre and span on frequency() and
    // reference and scale on ampt(), so each group is made to announce its values.
    void refreshAll()
    {
        emit mode->frequency()->showSignal();
        emit mode->ampt()->showSignal();
        emit mode->bandwidth()->showSignal();
        emit mode->sweep()->showSignal();
    }
};

void TestWaveForm::initTestCase()
{
    loadScpiCatalogue();
    // A profile that does not load fails initTestCase(), and Qt Test then runs none of the tests.
    QVERIFY(loadShippedScpiProfile());
}

void TestWaveForm::init()
{
    installAnalyseCompanions();
    mode = std::make_unique<AnalyseMode>();
    // Comes before the setters below, so that the preset's values do not replace the ones the
    // tests count on.
    mode->preset();
    mode->ampt()->setRefLevel(AmptVariant(0.0, AmptVariant::Dbm));
    mode->ampt()->setScaleDiv(DecibelVariant(10.0));
    // Start and stop also settle the other two frequency strips: the centre is (1e9 + 2e9) / 2 =
    // 1.5 GHz and the span 2e9 - 1e9 = 1 GHz.
    mode->frequency()->setStart(1e9);
    mode->frequency()->setStop(2e9);
    // As the instrument tells them.
    mode->bandwidth()->updateRbw(3e3);
    mode->bandwidth()->updateVbw(1e6);
    // The frame sits away from its parent's corner, as in a dock.
    window = std::make_unique<QWidget>();
    window->resize(1100, 700);
    form = new AnalyseWaveForm(mode.get(), new QWidget, new QWidget, window.get());
    form->setGeometry(37, 23, 954, 536);
    window->show();
    // The gesture tests take their points from the laid-out axis areas, so the window has to be on
    // screen before any of them begins.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Assigning a new recorder zeroes both counters while the member keeps its address.
    pauses = PauseRecorder();
    RealtimePauseGuard::setHandler(&pauses);
    // Created after the values above are set, so commands caused by the set-up are not in the log.
    log = new CommandLog;
    log->watch(mode->ampt());
    log->watch(mode->frequency());
    log->watch(mode->sweep());
    log->watch(mode->bandwidth());
    // Not a member, so its value carries over from test to test. Clearing it here and in cleanup()
    // keeps a playback test that stopped halfway from affecting the next one.
    playbackActive = false;
}

void TestWaveForm::cleanup()
{
    // The order matters: keypads first, then the window together with the frame, then the log, and
    // the mode after them, because the frame was built on the mode and its groups.
    closeKeypads();
    window.reset();
    form = nullptr;
    delete log;
    log = nullptr;
    mode.reset();
    // Cleared once the frame and the mode are gone, so a pause released while they are destroyed
    // still finds the recorder.
    RealtimePauseGuard::setHandler(nullptr);
    playbackActive = false;
}

void TestWaveForm::stripsAfterRefresh_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("expected");
    QTest::newRow("centre") << "centerBtn" << QStringLiteral("中心频率 1.5 GHz");
    QTest::newRow("start") << "startBtn" << QStringLiteral("起始频率 1 GHz");
    // Before the first refresh this button reads 停止频率, as formTextsUntilTheFirstRefresh() checks,
    // so this row also proves that the refresh replaced the form's text.
    QTest::newRow("stop has its own name") << "stopBtn" << QStringLiteral("终止频率 2 GHz");
    QTest::newRow("span") << "spanBtn" << QStringLiteral("扫宽 1 GHz");
    QTest::newRow("reference level") << "refBtn" << QStringLiteral("参考电平 0.00 dBm");
    QTest::newRow("scale") << "divBtn" << QStringLiteral("刻度 10.00 dB");
    // init() sets neither the attenuation nor the sweep time, so their rows carry %1 and the test
    // fills in the mode's current value.
    QTest::newRow("attenuation") << "attenBtn" << QStringLiteral("衰减 %1 dB");
    QTest::newRow("rbw") << "rbwBtn" << QStringLiteral("分辨带宽 3 kHz");
    QTest::newRow("vbw") << "vbwBtn" << QStringLiteral("视频带宽 1 MHz");
    QTest::newRow("sweep time") << "swpTimeBtn" << QStringLiteral("扫描时间 %1");
}

void TestWaveForm::stripsAfterRefresh()
{
    QFETCH(QString, object);
    QFETCH(QString, expected);
    refreshAll();
    if (object == "attenBtn")
        expected = expected.arg(mode->ampt()->attenuation().toInt());
    else if (object == "swpTimeBtn")
        expected = expected.arg(mode->sweep()->time().toString(-1));
    QCOMPARE(button(object.toLatin1().constData())->text(), expected);
}

void TestWaveForm::formTextsUntilTheFirstRefresh()
{
    // Nothing may refresh the groups before these checks, because the first showSignal() replaces
    // the form's texts for good.
    QCOMPARE(button("stopBtn")->text(), QStringLiteral("停止频率"));
    QCOMPARE(button("swpTimeBtn")->text(), QStringLiteral("扫描时间"));
    QVERIFY(!button("rbwStepBtn")->isVisibleTo(form));
    mode->sweep()->setSingle(true);
    emit mode->sweep()->showSignal();
    QCOMPARE(label("stateSweepLabel")->text(), QStringLiteral("● 单次"));
    mode->sweep()->setSingle(false);
    emit mode->sweep()->showSignal();
    QCOMPARE(label("stateSweepLabel")->text(), QString());
    // A language change refills the strips at once and empties the indicator.
    mode->sweep()->setSingle(true);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(form, &change);
    QCOMPARE(label("stateSweepLabel")->text(), QStringLiteral("● 单次"));
    // The test has emitted no showSignal() for the frequency group, so the change from 停止频率 to a
    // name with a value comes from the language change alone.
    QCOMPARE(button("stopBtn")->text(), QStringLiteral("终止频率 2 GHz"));
}

void TestWaveForm::bandwidthsUnknownUntilTold_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("told");
    QTest::addColumn<QString>("shown");
    QTest::newRow("rbw") << "rbwBtn" << QStringLiteral("分辨带宽") << 3e3 << "3 kHz";
    QTest::newRow("vbw") << "vbwBtn" << QStringLiteral("视频带宽") << 1e6 << "1 MHz";
}

// A mode whose bandwidths the instrument has not told yet (an unconnected
// start) shows "--" rather than a made-up 0 Hz.
void TestWaveForm::bandwidthsUnknownUntilTold()
{
    QFETCH(QString, object);
    QFETCH(QString, name);
    QFETCH(double, told);
    QFETCH(QString, shown);

    AnalyseMode fresh;
    // Declared after fresh and so destroyed before it. The frame from init() would not do here,
    // because its mode has already been told both bandwidths.
    AnalyseWaveForm frame(&fresh, new QWidget, new QWidget);
    QPushButton *strip = frame.findChild<QPushButton *>(object);
    QVERIFY(strip);
    emit fresh.bandwidth()->showSignal();
    QCOMPARE(strip->text(), name + QStringLiteral(" --"));
    if (object == QLatin1String("rbwBtn"))
        fresh.bandwidth()->updateRbw(told);
    else
        fresh.bandwidth()->updateVbw(told);
    // No second showSignal() is emitted: updateRbw() or updateVbw() has to bring the strip up to
    // date by itself.
    QCOMPARE(strip->text(), name + QLatin1Char(' ') + shown);
}

void TestWaveForm::refusedReplyShowsNoInventedValue_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<qulonglong>("code");
    QTest::addColumn<QString>("reported");
    QTest::addColumn<QString>("shown");
    QTest::newRow("attenuation, none reported")
        << "attenBtn" << 0x1303ull << "" << QStringLiteral("衰减 --");
    QTest::newRow("attenuation, 10 dB reported")
        << "attenBtn" << 0x1303ull << "10" << QStringLiteral("衰减 10 dB");
    QTest::newRow("sweep time, none reported")
        << "swpTimeBtn" << 0x1601ull << "" << QStringLiteral("扫描时间 --");
}

// After a reply the program refused, the strip shows the value the
// instrument reported last, or "--": never the preset's 20 dB and 10 ms.
void TestWaveForm::refusedReplyShowsNoInventedValue()
{
    QFETCH(QString, object);
    QFETCH(qulonglong, code);
    QFETCH(QString, reported);
    QFETCH(QString, shown);
    QPushButton *strip = form->findChild<QPushButton *>(object);
    QVERIFY(strip);
    if (!reported.isEmpty())
        mode->applyDeviceValue(code, reported, 0);
    // 9.91E37 is what SCPI uses for "not a number", so it is a reply without a usable value. Where
    // 10 was applied first the strip has to stay at 10 dB, and where nothing was it has to read
    // "--".
    mode->applyDeviceValue(code, QStringLiteral("9.91E37"), 0);
    QCOMPARE(strip->text(), shown);
}

// Unconnected, the sweep mode is the program's default: the single-sweep
// indicator shows only once the hub has read the instrument, and goes again
// with the connection.
void TestWaveForm::sweepIndicatorWaitsForTheInstrument()
{
    DisplayFixture hub;
    AnalyseWaveForm frame(hub.analyse(), new QWidget, new QWidget);
    QLabel *indicator = frame.findChild<QLabel *>(QStringLiteral("stateSweepLabel"));
    QVERIFY(indicator);
    // Single sweep is set before the hub has synchronised, so the label has to stay empty although
    // the mode is already single.
    hub.analyse()->sweep()->setSingleAndShow(true);
    QCOMPARE(indicator->text(), QString());
    hub.hub->onConfigSucceed();
    hub.hub->onSyncSucceed();
    // The mark appears through the synchronisation alone; the value set earlier is picked up
    // without another setSingleAndShow().
    QCOMPARE(indicator->text(), QStringLiteral("● 单次"));
    hub.analyse()->sweep()->setSingleAndShow(false);
    QCOMPARE(indicator->text(), QString());
    hub.analyse()->sweep()->setSingleAndShow(true);
    hub.hub->resetConnection();
    // Set once more after the reset, because an empty label right after it would not show that
    // later updates are held back as well.
    hub.analyse()->sweep()->setSingleAndShow(true);
    QCOMPARE(indicator->text(), QString());
}

void TestWaveForm::scaleLabels_data()
{
    QTest::addColumn<double>("ref");
    QTest::addColumn<double>("div");
    QTest::addColumn<bool>("linear");
    QTest::addColumn<QStringList>("expected");
    // Counting labels from 0, label i is expected at ref - (2i + 1) * div. With 0 dBm and 10 dB
    // the third is 0 - 5 * 10 = -50; with -20 dBm and 2.5 dB the last is -20 - 9 * 2.5 = -42.5.
    QTest::newRow("log 0 dBm 10 dB") << 0.0 << 10.0 << false
                                     << QStringList{"-10", "-30", "-50", "-70", "-90"};
    QTest::newRow("log -20 dBm 2.5 dB") << -20.0 << 2.5 << false
                                        << QStringList{"-22.5", "-27.5", "-32.5", "-37.5", "-42.5"};
    // 0 dBm is 1 mW, about 223.6 mV across 50 ohms. The labels stand at 0.9, 0.7, 0.5, 0.3 and 0.1
    // of that, so the first is 201.2m and the last 22.4m, and div plays no part.
    QTest::newRow("linear 0 dBm") << 0.0 << 10.0 << true
                                  << QStringList{"201.2m", "156.5m", "111.8m", "67.1m", "22.4m"};
}

void TestWaveForm::scaleLabels()
{
    QFETCH(double, ref);
    QFETCH(double, div);
    QFETCH(bool, linear);
    QFETCH(QStringList, expected);
    mode->ampt()->setRefLevel(AmptVariant(ref, AmptVariant::Dbm));
    mode->ampt()->setScaleDiv(DecibelVariant(div));
    mode->ampt()->setScaleTypeOnly(SwitchVariant(linear ? 1 : 0));
    if (linear)
        mode->ampt()->setUnitIndex(AmptVariant::Volt);
    emit mode->ampt()->showSignal();
    QStringList texts;
    // The lists are compared element by element, so scaleLabelList() has to return the labels from
    // the highest value down.
    for (QLabel *l : form->scaleLabelList())
        texts << l->text();
    QCOMPARE(texts, expected);
}

void TestWaveForm::buttonsOpenTheKeypadOnTheirGroup_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("firstUnitKey");
    QTest::addColumn<QString>("expectedValue");

    // unit is the number sent along with the typed text, not the position of a key: for
    // frequencies 1, 2 and 3 multiply by 1e3, 1e6 and 1e9, so "1.2" with 3 is 1.2e9, although GHz
    // is key 0. A row without a firstUnitKey skips the check of that key.
    QTest::newRow("reference") << "refBtn" << "-12" << 0 << QString() << "-12";
    QTest::newRow("scale") << "divBtn" << "5" << 0 << "dB" << "5";
    QTest::newRow("attenuation") << "attenBtn" << "20" << 0 << "dB" << "20";
    QTest::newRow("rbw") << "rbwBtn" << "30" << 1 << "GHz" << "30000";
    QTest::newRow("vbw") << "vbwBtn" << "10" << 1 << "GHz" << "10000";
    QTest::newRow("start") << "startBtn" << "1.2" << 3 << "GHz" << "1.2e+09";
    QTest::newRow("centre") << "centerBtn" << "1" << 3 << "GHz" << "1e+09";
    QTest::newRow("stop") << "stopBtn" << "1.8" << 3 << "GHz" << "1.8e+09";
    QTest::newRow("span") << "spanBtn" << "100" << 2 << "GHz" << "1e+08";
    // The same powers of a thousand hold for time: 200 with unit 2 is 200 * 1e6 = 2e8 in the
    // model.
    QTest::newRow("sweep time") << "swpTimeBtn" << "200" << 2 << "s" << "2e+08";
}

// A typed value reaches the group's input slot: the model takes it and the
// group sends its command; the wheel and step keys reach the group too.
void TestWaveForm::buttonsOpenTheKeypadOnTheirGroup()
{
    QFETCH(QString, object);
    QFETCH(QString, typed);
    QFETCH(int, unit);
    QFETCH(QString, firstUnitKey);
    QFETCH(QString, expectedValue);
    refreshAll();
    QPushButton *b = button(object.toLatin1().constData());
    QTest::mouseClick(b, Qt::LeftButton);
    InputKeyBoardWidget *keypad = openKeypad();
    QVERIFY(keypad);
    if (!firstUnitKey.isEmpty())
        QCOMPARE(keypad->unitKey(0)->text(), firstUnitKey);

    // Reads the model rather than the strip, so a strip that changed without its group is noticed.
    // The sweep time is the fall-through, so a new row needs its own branch or it would be
    // compared with the sweep time.
    auto valueOf = [this, &object]() -> double {
        if (object == "refBtn")
            return mode->ampt()->refLevel().toDouble();
        if (object == "divBtn")
            return mode->ampt()->scaleDiv().toDouble();
        if (object == "attenBtn")
            return mode->ampt()->attenuation().toDouble();
        if (object == "rbwBtn")
            return mode->bandwidth()->rbw().toDouble();
        if (object == "vbwBtn")
            return mode->bandwidth()->vbw().toDouble();
        if (object == "startBtn")
            return mode->frequency()->start().toDouble();
        if (object == "centerBtn")
            return mode->frequency()->center().toDouble();
        if (object == "stopBtn")
            return mode->frequency()->stop().toDouble();
        if (object == "spanBtn")
            return mode->frequency()->span().toDouble();
        return mode->sweep()->time().toDouble();
    };
    // Cleared after the keypad has opened, so the check below counts what the typed value sends.
    log->texts.clear();
    // Emitting the keypad's signal stands in for pressing its keys; what is tested is the path
    // from the keypad to the group's slot.
    emit keypad->input(typed, qint8(unit));
    QCOMPARE(valueOf(), expectedValue.toDouble());
    QVERIFY2(!log->texts.isEmpty(), "no command sent");

    const double before = valueOf();
    emit keypad->step(true);
    // Checks that the value moved but not by how much, since the step differs from group to group.
    // The wheel is then compared with the stepped value, so each of the two has to act by itself.
    QVERIFY(valueOf() != before);
    const double stepped = valueOf();
    emit keypad->wheel(-1);
    QVERIFY(valueOf() != stepped);
    // The keypad follows the button, except for the scale's.
    if (object != "divBtn" && object != "attenBtn")
        QVERIFY(b->text().contains(keypad->display()->text().remove(QLatin1Char(' '))));
}

void TestWaveForm::everyKeypadSlotIsOnEachModesGroup_data()
{
    QTest::addColumn<QString>("modeName");
    QTest::newRow("analysis") << "analysis";
    QTest::newRow("EMI") << "EMI";
}

// The keypad invokes its groups' slots by name, so a renamed or retyped
// slot would only be found when a user opened its keypad. Every name the
// frame's shown buttons use is held here against the groups of each mode
// that shows the frame, with the argument types the keypad passes.
void TestWaveForm::everyKeypadSlotIsOnEachModesGroup()
{
    QFETCH(QString, modeName);
    // Declared before host, so it is destroyed after it: the frame is a child of host and goes
    // while its mode still exists.
    std::unique_ptr<ModeBase> shown;
    QWidget host;
    WaveForm *frame = nullptr;
    if (modeName == QLatin1String("EMI")) {
        auto emi = std::make_unique<EMIMode>();
        frame = new EMIWaveForm(emi.get(), new QWidget, new QWidget, &host);
        shown = std::move(emi);
    } else {
        auto analysis = std::make_unique<AnalyseMode>();
        frame = new AnalyseWaveForm(analysis.get(), new QWidget, new QWidget, &host);
        shown = std::move(analysis);
    }
    const auto &table = WaveForm::keypadSlots();
    QStringList missing;
    for (QPushButton *b : frame->findChildren<QPushButton *>()) {
        // isVisibleTo() answers for a frame whose host is not shown. isVisible() would be false
        // for each button here, and the loop would pass without checking anything.
        if (!b->isVisibleTo(frame) || !b->objectName().endsWith(QLatin1String("Btn")))
            continue;
        const QByteArray name = b->objectName().toLatin1();
        const auto row = std::find_if(table.cbegin(), table.cend(), [&name](const WaveForm::KeypadSlots &r) {
            return name == r.button;
        });
        if (row == table.cend()) {
            missing << QStringLiteral("%1: no keypad row").arg(b->objectName());
            continue;
        }
        const QObject *group = WaveForm::keypadGroup(shown.get(), row->group);
        // Recorded and skipped before metaObject() is called, so one missing group does not end
        // the run over the remaining buttons.
        if (!group) {
            missing << QStringLiteral("%1: no group").arg(b->objectName());
            continue;
        }
        const QMetaObject *meta = group->metaObject();
        // The argument types follow the keypad's signals: input() passes the text and a qint8,
        // which is a signed char, wheel() an int and step() a bool.
        const QString signatures[] = {QStringLiteral("%1(QString,signed char)").arg(QLatin1String(row->input)),
                                      QStringLiteral("%1(int)").arg(QLatin1String(row->wheel)),
                                      QStringLiteral("%1(bool)").arg(QLatin1String(row->step))};
        for (const QString &signature : signatures) {
            if (meta->indexOfMethod(QMetaObject::normalizedSignature(signature.toLatin1())) < 0)
                missing << QStringLiteral("%1: %2::%3").arg(b->objectName(),
                                                           QLatin1String(meta->className()), signature);
        }
    }
    // The gaps are collected first and reported together, so a single run names each button and
    // slot that needs attention.
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("the %1 frame's keypads invoke what its groups lack: %2")
                                               .arg(modeName, missing.join(QStringLiteral("; ")))));
}

void TestWaveForm::areasAreRightAtANonZeroPosition()
{
    // Mapped into the frame's own coordinates. The frame lies at (37, 23) in its parent, so an
    // area worked out in the parent's coordinates would be off by that much, which a frame at (0,
    // 0) would hide.
    const QRect plot(form->plotWidget()->mapTo(form, QPoint(0, 0)), form->plotWidget()->size());
    const QRect ampt = form->amptAxisRect();
    const QRect freq = form->freqAxisRect();
    QCOMPARE(ampt.top(), plot.top());
    QCOMPARE(ampt.height(), plot.height());
    // QRect's right() and bottom() are the last pixels inside, left + width - 1 and top + height -
    // 1. A difference of 1 therefore means that the area and the plot touch with neither gap nor
    // overlap.
    QCOMPARE(ampt.right(), plot.left() - 1);
    QCOMPARE(ampt.left(), 0);
    QCOMPARE(freq.top(), plot.bottom() + 1);
    QCOMPARE(freq.left(), plot.left());
    QCOMPARE(freq.width(), plot.width());
    QCOMPARE(freq.bottom(), form->height() - 1);
    // A scale label lies in the amplitude area, the lower strip in the frequency one.
    QLabel *scale = form->scaleLabelList().first();
    QVERIFY(ampt.contains(scale->mapTo(form, scale->rect().center())));
    QPushButton *start = button("startBtn");
    QVERIFY(freq.contains(start->mapTo(form, start->rect().center())));
}

void TestWaveForm::wheelChangesAtOnceAndCommitsOnce_data()
{
    QTest::addColumn<bool>("overAmplitude");
    QTest::addColumn<int>("delta");
    QTest::newRow("amplitude up") << true << 120;
    QTest::newRow("amplitude, zero delta counts down") << true << 0;
    QTest::newRow("frequency up") << false << 120;
    QTest::newRow("frequency down") << false << -120;
}

void TestWaveForm::wheelChangesAtOnceAndCommitsOnce()
{
    QFETCH(bool, overAmplitude);
    QFETCH(int, delta);
    // A delta of 0 is not above 0 and so counts as a notch down: three of them take the scale from
    // 10 to 10 - 3 * 0.01 = 9.97 dB.
    const int d = delta > 0 ? 1 : -1;
    const QRect area = overAmplitude ? form->amptAxisRect() : form->freqAxisRect();
    // Between the strip buttons, where the wheel reaches the frame itself.
    const QPoint at = overAmplitude ? QPoint(area.left() + 2, area.center().y())
                                    : QPoint(area.left() + 2, area.top() + 2);
    const double div0 = mode->ampt()->scaleDiv().toDouble();
    const double span0 = mode->frequency()->span().toDouble();
    log->texts.clear();

    // Each notch shows at once; the automatic step follows the span.
    double expectedSpan = span0;
    for (int i = 0; i < 3; ++i) {
        // Read before the notch, because the notch changes the span and with it the step that the
        // next one will use. Multiplying one step by three would give a different span.
        if (!overAmplitude)
            expectedSpan += d * mode->frequency()->step().toDouble();
        wheelAt(form, at, delta);
        QCOMPARE(mode->frequency()->span().toDouble(), expectedSpan);
    }
    if (overAmplitude) {
        // With the starting scale of 10 dB, three notches up give 10.03. QCOMPARE() compares
        // doubles with a small tolerance, so rounding in the sum does no harm.
        QCOMPARE(mode->ampt()->scaleDiv().toDouble(), div0 + 3 * d * 0.01);
    } else {
        QVERIFY(expectedSpan != span0);
        QCOMPARE(mode->ampt()->scaleDiv().toDouble(), div0);
    }
    // While the timer runs the new value is in the model but not yet sent, and the three notches
    // together hold one pause, not three.
    QVERIFY(log->texts.isEmpty());
    QVERIFY(form->holdsRealtimePause());
    QCOMPARE(RealtimePauseGuard::pauseCount(), 1);
    QVERIFY(form->wheelTimerObject()->isActive());

    // 20 s is an upper limit; the wait ends as soon as the timer has stopped.
    QTRY_VERIFY_WITH_TIMEOUT(!form->wheelTimerObject()->isActive(), 20000);
    QVERIFY(!form->holdsRealtimePause());
    QCOMPARE(RealtimePauseGuard::pauseCount(), 0);
    QVERIFY(pauses.resumes >= 1);
    // The turned value once, and nothing for the other, which did not change.
    QCOMPARE(log->texts.filter(QStringLiteral("PDIV")).size(), overAmplitude ? 1 : 0);
    QCOMPARE(log->texts.filter(QStringLiteral("SPAN")).size(), overAmplitude ? 0 : 1);
    // The two filters would miss a command of another kind, so the total is checked as well.
    QCOMPARE(log->texts.size(), 1);
}

void TestWaveForm::wheelBackWhereItStartedSendsNothing()
{
    const QRect area = form->amptAxisRect();
    const QPoint at(area.left() + 2, area.center().y());
    const double div0 = mode->ampt()->scaleDiv().toDouble();
    log->texts.clear();
    wheelAt(form, at, 120);
    wheelAt(form, at, -120);
    // 10 dB goes to 10.01 and back to 10, so when the timer ends there is no net change to commit,
    // although two notches were turned.
    QCOMPARE(mode->ampt()->scaleDiv().toDouble(), div0);
    QTRY_VERIFY_WITH_TIMEOUT(!form->wheelTimerObject()->isActive(), 20000);
    QVERIFY(log->texts.isEmpty());
    QVERIFY(!form->holdsRealtimePause());
}

void TestWaveForm::wheelOutsideTheAreasSendsNothing()
{
    const QPoint overPlot = form->plotWidget()->mapTo(form, form->plotWidget()->rect().center());
    const double div0 = mode->ampt()->scaleDiv().toDouble();
    wheelAt(form, overPlot, 120);
    QCOMPARE(mode->ampt()->scaleDiv().toDouble(), div0);
    QVERIFY(!form->holdsRealtimePause());
    // The timer starts even for a wheel over the plot, so its end has to cope with a gesture that
    // holds no pause and changed no value.
    QVERIFY(form->wheelTimerObject()->isActive());
    QCOMPARE(RealtimePauseGuard::pauseCount(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!form->wheelTimerObject()->isActive(), 20000);
    // Nothing was paused, so nothing is left paused or resumed twice; and
    // nothing changed, so nothing is sent.
    QCOMPARE(RealtimePauseGuard::pauseCount(), 0);
    QVERIFY(!form->holdsRealtimePause());
    QVERIFY(log->texts.isEmpty());
}

void TestWaveForm::dragMovesReferenceAndCentreAndCommitsAtRelease()
{
    const QRect ampt = form->amptAxisRect();
    const QRect freq = form->freqAxisRect();
    const double ref0 = mode->ampt()->refLevel().toDouble();
    const double centre0 = mode->frequency()->center().toDouble();
    const double step = mode->frequency()->step().toDouble();
    const QPoint press(ampt.left() + 2, ampt.center().y());
    log->texts.clear();

    QTest::mousePress(form, Qt::LeftButton, Qt::NoModifier, press);
    // The press alone takes the pause, before the pointer has moved.
    QVERIFY(form->holdsRealtimePause());
    moveTo(form, press + QPoint(0, 50));
    // The frame's height stands for ten divisions of 10 dB. At a height of 536, a drag of 50
    // pixels down raises the reference by 50 * 100 / 536 = 9.328, which the model holds as 9.33
    // dBm.
    const double expectedRef = ref0 + 50 * (10.0 * 10) / form->height();
    QCOMPARE(mode->ampt()->refLevel().toDouble(), std::round(expectedRef * 100) / 100);
    QVERIFY(button("refBtn")->text().contains(mode->ampt()->refLevel().toString(0)));

    // Leaving the area keeps the value reached; the frequency area then
    // follows the pointer's distance from the press point.
    const QPoint inFreq(press.x() + 30, freq.top() + 2);
    QVERIFY(freq.contains(inFreq));
    moveTo(form, inFreq);
    // The 30 pixels count from the press point in the amplitude area, not from where the pointer
    // entered the frequency area. The width stands for ten steps, so at 954 pixels the centre
    // drops by 300 / 954, about 0.31 of a step.
    QCOMPARE(mode->frequency()->center().toDouble(),
             centre0 - step * 10 * 30 / form->width());
    QVERIFY(log->texts.isEmpty());

    QCOMPARE(RealtimePauseGuard::pauseCount(), 1);
    QTest::mouseRelease(form, Qt::LeftButton, Qt::NoModifier, inFreq);
    QVERIFY(!form->holdsRealtimePause());
    QCOMPARE(RealtimePauseGuard::pauseCount(), 0);
    QCOMPARE(log->texts.filter(QStringLiteral("RLEV")).size(), 1);
    QCOMPARE(log->texts.filter(QStringLiteral("CENT")).size(), 1);
    // During the drag the centre is unrounded; the commit at release rounds it to a tenth of a
    // hertz.
    QCOMPARE(mode->frequency()->center().toDouble(), std::round((centre0 - step * 300.0 / form->width()) * 10) / 10);
}

// A modal box opened while the button is held: the drag ends there, with
// its commit, and the acquisition resumes without waiting for a click.
void TestWaveForm::modalBoxDuringADragEndsItsPause()
{
    const QRect ampt = form->amptAxisRect();
    const QPoint press(ampt.left() + 2, ampt.center().y());
    log->texts.clear();
    QTest::mousePress(form, Qt::LeftButton, Qt::NoModifier, press);
    moveTo(form, press + QPoint(0, 50));
    QVERIFY(form->holdsRealtimePause());

    QDialog box(window.get());
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Polled, because the drag may end through events that arrive after the box is shown.
    QTRY_VERIFY(!form->holdsRealtimePause());
    QCOMPARE(RealtimePauseGuard::pauseCount(), 0);
    QCOMPARE(log->texts.filter(QStringLiteral("RLEV")).size(), 1);
    box.close();

    QTest::mouseRelease(form, Qt::LeftButton, Qt::NoModifier, press + QPoint(0, 50));
    // The log has not been cleared since the press, so a count still at 1 means that the late
    // release sent no second command.
    QCOMPARE(log->texts.filter(QStringLiteral("RLEV")).size(), 1);
    QCOMPARE(RealtimePauseGuard::pauseCount(), 0);
}

void TestWaveForm::clickLeavesTheSweepModeAlone()
{
    mode->sweep()->setSingle(true);
    QLabel *scale = form->scaleLabelList().first();
    const QPoint at = scale->mapTo(form, scale->rect().center());
    const double ref0 = mode->ampt()->refLevel().toDouble();
    // Nothing moves between press and release. The press still takes the pause, but it must
    // neither switch the sweep out of single nor shift the reference.
    QTest::mousePress(form, Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(form->holdsRealtimePause());
    QVERIFY(mode->sweep()->mode().isSingle());
    QTest::mouseRelease(form, Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(mode->sweep()->mode().isSingle());
    QCOMPARE(mode->ampt()->refLevel().toDouble(), ref0);
    QVERIFY(!form->holdsRealtimePause());
    QCOMPARE(RealtimePauseGuard::pauseCount(), 0);
    // A release without a press on this frame commits and resumes nothing.
    log->texts.clear();
    const int resumes = pauses.resumes;
    QTest::mouseRelease(form, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(pauses.resumes, resumes);
    QVERIFY(log->texts.isEmpty());
}

void TestWaveForm::nothingDuringPlayback()
{
    // The cast gives null if the mode's playback object is of another type, so it is checked
    // before use.
    auto *player = qobject_cast<SweepPlayback *>(mode->sweepPlayback());
    QVERIFY(player);
    player->setPlaybackActive(true);
    // The playback holds the one pause of its own; the gestures add none.
    QCOMPARE(pauses.pauses, 1);
    QCOMPARE(RealtimePauseGuard::pauseCount(), 1);
    const double div0 = mode->ampt()->scaleDiv().toDouble();
    const double ref0 = mode->ampt()->refLevel().toDouble();
    const QRect ampt = form->amptAxisRect();
    const QPoint at(ampt.left() + 2, ampt.center().y());
    wheelAt(form, at, 120);
    QTest::mousePress(form, Qt::LeftButton, Qt::NoModifier, at);
    moveTo(form, at + QPoint(0, 40));
    QTest::mouseRelease(form, Qt::LeftButton, Qt::NoModifier, at + QPoint(0, 40));
    QCOMPARE(mode->ampt()->scaleDiv().toDouble(), div0);
    QCOMPARE(mode->ampt()->refLevel().toDouble(), ref0);
    // A wheel over the plot starts the timer, but during playback not even that may happen, or its
    // end could commit a value later.
    QVERIFY(!form->wheelTimerObject()->isActive());
    QCOMPARE(pauses.pauses, 1);
    QCOMPARE(pauses.resumes, 0);
    QVERIFY(log->texts.isEmpty());
    // The playback lock list: everything but the reference and the scale.
    const QVector<QWidget *> locked = *form->inputWidgets();
    // Eight fits the ten strips listed in stripsAfterRefresh_data() less the two named below.
    QCOMPARE(locked.size(), 8);
    QVERIFY(!locked.contains(button("refBtn")));
    QVERIFY(!locked.contains(button("divBtn")));
    QVERIFY(locked.contains(button("centerBtn")));
    player->setPlaybackActive(false);
    // Its end lets acquisition go on.
    QCOMPARE(pauses.resumes, 1);
    QCOMPARE(RealtimePauseGuard::pauseCount(), 0);
}

void TestWaveForm::measurementFramesPassGesturesOn()
{
    // On the stack, so the three frames it owns are destroyed at the end of this test, before
    // cleanup() resets the mode they use.
    QWidget parent;
    parent.resize(900, 600);
    auto *harmonic = new HarmonicWaveForm(mode.get(), new QWidget, new QWidget, &parent);
    harmonic->setGeometry(10, 10, 800, 500);
    auto *sem = new SemWaveForm(mode.get(), new QWidget, new QWidget, &parent);
    sem->setGeometry(10, 10, 800, 500);
    auto *noise = new PhaseNoiseWaveForm(mode.get(), new QWidget, new QWidget, &parent);
    noise->setGeometry(10, 10, 800, 500);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    const double div0 = mode->ampt()->scaleDiv().toDouble();
    // All three frames lie on the same rectangle. That does not matter, since the events are sent
    // to a given frame and not to whatever is on top at that point.
    for (WaveForm *frame : {static_cast<WaveForm *>(harmonic), static_cast<WaveForm *>(sem)}) {
        const QRect ampt = frame->amptAxisRect();
        const QPoint at(ampt.left() + 2, ampt.center().y());
        wheelAt(frame, at, 120);
        QTest::mousePress(frame, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(frame, Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(!frame->wheelTimerObject()->isActive());
    }
    QCOMPARE(mode->ampt()->scaleDiv().toDouble(), div0);
    QCOMPARE(pauses.pauses, 0);
    // Their sweep buttons show values but take no clicks; the level ones do.
    for (WaveForm *frame : {static_cast<WaveForm *>(harmonic), static_cast<WaveForm *>(sem),
                            static_cast<WaveForm *>(noise)}) {
        // WA_TransparentForMouseEvents makes Qt deliver clicks to what lies behind the button, so
        // these buttons still show their values but open no keypad.
        for (const char *name : {"startBtn", "stopBtn", "centerBtn", "spanBtn", "rbwBtn",
                                 "vbwBtn", "swpTimeBtn"})
            QVERIFY(frame->findChild<QPushButton *>(name)->testAttribute(
                Qt::WA_TransparentForMouseEvents));
        QVERIFY(!frame->findChild<QPushButton *>("refBtn")->testAttribute(
            Qt::WA_TransparentForMouseEvents));
        // The downcast is not checked at run time, so it holds only as long as these three frames
        // derive from AnalyseWaveForm.
        QVERIFY(static_cast<AnalyseWaveForm *>(frame)->inputWidgets()->isEmpty());
    }
    // The phase-noise frame keeps its gestures.
    const QRect ampt = noise->amptAxisRect();
    // One notch up on the shared mode, from 10 to 10.01 dB. The two frames before left the scale
    // alone, so div0 is still the right starting point.
    wheelAt(noise, QPoint(ampt.left() + 2, ampt.center().y()), 120);
    QCOMPARE(mode->ampt()->scaleDiv().toDouble(), div0 + 0.01);
}

void TestWaveForm::recordPlaybackIndicatorBlinks()
{
    auto *recorder = qobject_cast<SweepRecord *>(mode->sweepRecord());
    auto *player = qobject_cast<SweepPlayback *>(mode->sweepPlayback());
    QVERIFY(recorder && player);
    QLabel *indicator = label("stateRecordPlayLabel");
    // A real recording: its file goes to a folder of the test, its stop box
    // is answered.
    QTemporaryDir folder;
    // Set before recording starts, so that the file is written inside the temporary folder, which
    // is removed at the end of the test.
    recorder->setRecordFolder(folder.path());
    RecordingMessageSink boxes;
    recorder->setRecording(true);
    QVERIFY(recorder->isRecording());
    // Each showStateSignal() flips the text, so three in a row give mark, empty, mark. The stop
    // then comes while the mark is showing, which proves that it clears the label and does not
    // merely land on the empty phase.
    emit recorder->showStateSignal();
    QCOMPARE(indicator->text(), QStringLiteral("● 记录"));
    emit recorder->showStateSignal();
    QCOMPARE(indicator->text(), QString());
    emit recorder->showStateSignal();
    QCOMPARE(indicator->text(), QStringLiteral("● 记录"));
    recorder->setRecording(false); // the stop signal clears it
    QCOMPARE(indicator->text(), QString());
    // A stop does not wait for the writer; the file is complete once it is done.
    QTRY_VERIFY2_WITH_TIMEOUT(!recorder->isWritingFile(), "the recording's file to be completed",
                              60000);
    // Starts with the label empty and the recording's file complete, so the mark checked next can
    // come only from the playback.
    player->setPlaybackActive(true);
    emit player->showStateSignal();
    QCOMPARE(indicator->text(), QStringLiteral("● 回放"));
    player->setPlaybackActive(false);
    QCOMPARE(indicator->text(), QString());
    // The signal that showed the mark during playback must leave the label empty once playback is
    // over.
    emit player->showStateSignal();
    QCOMPARE(indicator->text(), QString());
}

// Supplies main() with a QApplication, which the widgets need. The include after it brings in the
// moc output, required here because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(TestWaveForm)
#include "tst_waveform.moc"

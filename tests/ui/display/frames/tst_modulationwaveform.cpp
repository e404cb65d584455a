/*
 * Checks a demodulation frame in both directions. Towards the display, a test changes the mode's
 * settings and reads the texts of the frame's buttons and labels, found by their object names.
 * Towards the mode, openKeypad() clicks a button and finds the keypad that appeared, and the test
 * emits that keypad's signals while a spy collects the texts that the mode sends. Keypads are
 * looked up among the application's top-level windows, so cleanup() has to get rid of them before
 * the next test starts.
 */
#include "core/device/devicelimits.h"
#include "demod/demodbw.h"
#include "demod/demodtimeaxis.h"
#include "model/settings/frequency.h"
#include "support/demoddisplayfixture.h"
#include "support/markingtranslator.h"
#include "ui/display/frames/modulationwaveform.h"
#include "ui/display/plot/modulationplotform.h"
#include "ui/widgets/inputkeyboardwidget.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>

// The demodulation display frame: the type name, the carrier and IF
// bandwidth buttons and the time labels follow the mode's refresh signals,
// and each button's keypad edits only its own setting.
class ModulationWaveFormTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void buttonTexts_data();
    void buttonTexts();
    void timeLabels_data();
    void timeLabels();
    void startTimeUnderTheGraticulesLeftEdge_data();
    void startTimeUnderTheGraticulesLeftEdge();
    void languageChangeRenamesTheButtonsAtOnce();
    void typeNameFollowsTheType();
    void keypadHoldsTheButtonsValue();
    void keypadReachesOnlyItsOwnSetting_data();
    void keypadReachesOnlyItsOwnSetting();

private:
    // The name must be the object name of a button in the frame: findChild() gives null for an
    // unknown one, and most callers use the result unchecked.
    QPushButton *button(const char *name) const
    {
        return frame->findChild<QPushButton *>(QLatin1String(name));
    }
    QLabel *label(const char *name) const
    {
        return frame->findChild<QLabel *>(QLatin1String(name));
    }
    // Clicks the named button and returns the keypad this opened, or null if none appeared.
    // Keypads still open from earlier clicks are not returned.
    InputKeyBoardWidget *openKeypad(const char *buttonName);

    // Declared before the frame, so that the frame is destroyed first in reverse order as well.
    std::unique_ptr<DemodDisplayFixture> fixture;
    std::unique_ptr<ModulationWaveForm> frame;
};

namespace {

// An entry of the spy is the argument list of one emission; the first argument carries the text.
// The texts come in the order in which they were sent.
QStringList sentTexts(const QSignalSpy &spy)
{
    QStringList texts;
    for (const QList<QVariant> &args : spy)
        texts << args.at(0).value<Content>().text;
    return texts;
}

} // namespace

void ModulationWaveFormTest::init()
{
    // A QSignalSpy stores arguments as QVariant, which needs the type to be known to the
    // meta-object system before the spy is made. Registering it again for each test changes
    // nothing.
    qRegisterMetaType<Content>();
    fixture = std::make_unique<DemodDisplayFixture>();
    frame = std::make_unique<ModulationWaveForm>();
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
}

void ModulationWaveFormTest::cleanup()
{
    // topLevelWidgets() returns a list of its own, so closing widgets does not disturb the loop.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<InputKeyBoardWidget *>(widget))
            widget->close();
    // A closed keypad deletes itself later: those deletes are delivered here,
    // so that the next test's keypad is the only one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The list is fetched anew, because the one used for closing may now hold pointers to deleted
    // keypads.
    const QList<QWidget *> left = QApplication::topLevelWidgets();
    QVERIFY2(std::none_of(left.cbegin(), left.cend(),
                          [](QWidget *widget) { return qobject_cast<InputKeyBoardWidget *>(widget); }),
             "a closed keypad was never deleted");
    frame.reset();
    fixture.reset();
}

InputKeyBoardWidget *ModulationWaveFormTest::openKeypad(const char *buttonName)
{
    // Noted before the click: a keypad that is already open, or closed but not yet deleted, is a
    // top-level widget too and could not be told from the new one afterwards.
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    QTest::mousePress(button(buttonName), Qt::LeftButton);
    QTest::mouseRelease(button(buttonName), Qt::LeftButton);
    InputKeyBoardWidget *found = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *keypad = qobject_cast<InputKeyBoardWidget *>(widget))
            if (!before.contains(widget) && keypad->isVisible())
                found = keypad;
    return found;
}

void ModulationWaveFormTest::buttonTexts_data()
{
    QTest::addColumn<double>("carrier");
    QTest::addColumn<double>("bandwidth");
    QTest::addColumn<QString>("carrierText");
    QTest::addColumn<QString>("bandwidthText");
    // The unit is the largest one that does not exceed the value, with decimals down to 1 Hz:
    // 500e6 gives six decimals in MHz, 1e9 gives nine in GHz, and 999999 stays in kHz as 999.999.
    // Values in Hz have no decimals unless they are fractional, as 2.5 is.
    QTest::newRow("500 MHz, 100 kHz") << 500e6 << 100e3 << "载波频率 500.000000 MHz"
                                      << "带宽 100.000 kHz";
    QTest::newRow("1 GHz, 999 Hz") << 1e9 << 999.0 << "载波频率 1.000000000 GHz"
                                   << "带宽 999 Hz";
    QTest::newRow("fractional Hz") << 500e6 << 2.5 << "载波频率 500.000000 MHz"
                                   << "带宽 2.50 Hz";
    QTest::newRow("1 kHz") << 999999.0 << 1000.0 << "载波频率 999.999 kHz"
                           << "带宽 1.000 kHz";
}

void ModulationWaveFormTest::buttonTexts()
{
    QFETCH(double, carrier);
    QFETCH(double, bandwidth);
    QFETCH(QString, carrierText);
    QFETCH(QString, bandwidthText);
    DemodMode *mode = fixture->mode();
    QCOMPARE(button("CarrierBtn")->text(), QStringLiteral("Carrier 500.000 000MHz"));
    mode->setCarrier(carrier);
    // The text forms of bandwidths below what the usual decimations give:
    // an instrument whose decimation reaches that far.
    DeviceLimits::MAX_DEMOD_CIC = 100000000;
    mode->demodBw()->setRbwShown(bandwidth, true);
    QCOMPARE(button("CarrierBtn")->text(), carrierText);
    QCOMPARE(button("IFBWBtn")->text(), bandwidthText);
    QVERIFY(label("MarkerLabel")->text().isEmpty());
}

// Both ends in the one unit the span calls for, with four significant
// digits of the span: never a start in ns beside a stop in us, nor six
// decimals of a time known to a few.
void ModulationWaveFormTest::timeLabels_data()
{
    // Both values are in nanoseconds: the time at the left edge and the length of one of ten
    // divisions. The right edge is start + 10 * division, so 5e6 and 1e6 give 15e6 ns, shown as
    // 15.00 ms.
    QTest::addColumn<double>("refNs");
    QTest::addColumn<double>("divNs");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QString>("stopText");
    QTest::newRow("ten divisions of 1 ms") << 0.0 << 1e6 << "0.00 ms"
                                           << "10.00 ms";
    // The span of 341228.07 ns reads 341.2 with four digits, which leaves one decimal, and the
    // start takes the same one. A span of 10 ms leaves two decimals: 10.00.
    QTest::newRow("341.228 us") << 0.0 << 34122.807 << "0.0 us"
                                << "341.2 us";
    QTest::newRow("the whole capture, 20.48 ms") << 0.0 << 2.048e6 << "0.00 ms"
                                                 << "20.48 ms";
    QTest::newRow("5 ms on, 1 ms a division") << 5e6 << 1e6 << "5.00 ms"
                                              << "15.00 ms";
    // The span's unit, though the ends alone would read in ms.
    QTest::newRow("100 us from 1 ms") << 1e6 << 1e4 << "1000.0 us"
                                      << "1100.0 us";
}

void ModulationWaveFormTest::timeLabels()
{
    QFETCH(double, refNs);
    QFETCH(double, divNs);
    QFETCH(QString, startText);
    QFETCH(QString, stopText);
    DemodMode *mode = fixture->mode();
    QCOMPARE(label("timeLabel")->text(), QStringLiteral("时间"));
    // 2,048 samples at 100 kHz last 20.48 ms.
    mode->demodBw()->setRbwShown(100000.0, false);
    mode->timeAxis()->divAutoSwitchSlot(false);
    mode->timeAxis()->setDiv(divNs);
    mode->timeAxis()->setRef(refNs);
    // Read without running the event loop, so the labels must have been rewritten within the calls
    // above.
    QCOMPARE(label("timeStartLabel")->text(), startText);
    QCOMPARE(label("timeStopLabel")->text(), stopText);
}

void ModulationWaveFormTest::startTimeUnderTheGraticulesLeftEdge_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("AM") << int(DemodMode::AM);
    QTest::newRow("FM") << int(DemodMode::FM);
    QTest::newRow("PM") << int(DemodMode::PM);
}

// The scale labels' band moves the graticule's left edge as their texts
// grow; the time read there stays under it.
void ModulationWaveFormTest::startTimeUnderTheGraticulesLeftEdge()
{
    QFETCH(int, type);
    fixture->mode()->modeSwitchSlot(type);
    frame->resize(900, 400);
    // The new size and the new texts only post layout requests; these are delivered first, as
    // positions read earlier would be those of the old layout.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    ModulationPlotForm *plot = frame->plotForm();
    // The plot area and the label are measured in different widgets, so both left edges are
    // converted to the frame's coordinates before they are compared.
    const int graticuleLeft = plot->mapTo(frame.get(), plot->plotArea().topLeft()).x();
    const int startLeft = label("timeStartLabel")->mapTo(frame.get(), QPoint(0, 0)).x();
    // The margin left of the graticule must be wider than the top label's text; otherwise the
    // edges could agree while the label runs into the plot.
    QVERIFY2(plot->plotArea().left() >
                 plot->topLabel()->fontMetrics().horizontalAdvance(plot->topLabel()->text()),
             qPrintable(plot->topLabel()->text()));
    QCOMPARE(startLeft, graticuleLeft);
}

// Paused or with a steady carrier nothing else rewrites them: the buttons
// name their values in the new language as soon as it is chosen.
void ModulationWaveFormTest::languageChangeRenamesTheButtonsAtOnce()
{
    DemodMode *mode = fixture->mode();
    mode->setCarrier(500e6);
    mode->demodBw()->setRbwShown(100e3, true);
    MarkingTranslator marking("ModulationWaveForm");
    QCoreApplication::installTranslator(&marking);
    // Sent directly to the frame, so the texts can be read at once without waiting for the posted
    // events of the installation.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(frame.get(), &change);
    // The texts are copied while the translator is installed and compared after its removal: a
    // failing QCOMPARE returns from the function at once and would skip the removal.
    const QString carrier = button("CarrierBtn")->text();
    const QString bandwidth = button("IFBWBtn")->text();
    const QString time = label("timeLabel")->text();
    QCoreApplication::removeTranslator(&marking);
    QCOMPARE(carrier, QStringLiteral("EN:载波频率 500.000000 MHz"));
    QCOMPARE(bandwidth, QStringLiteral("EN:带宽 100.000 kHz"));
    QCOMPARE(time, QStringLiteral("EN:时间"));
}

void ModulationWaveFormTest::typeNameFollowsTheType()
{
    // Two different types in a row, so at least one call is a real change whatever type the
    // fixture starts with.
    DemodMode *mode = fixture->mode();
    mode->modeSwitchSlot(DemodMode::PM);
    QCOMPARE(label("NameLabel")->text(), QStringLiteral("PM"));
    mode->modeSwitchSlot(DemodMode::FM);
    QCOMPARE(label("NameLabel")->text(), QStringLiteral("FM"));
}

void ModulationWaveFormTest::keypadHoldsTheButtonsValue()
{
    DemodMode *mode = fixture->mode();
    mode->setCarrier(1e9);
    mode->demodBw()->setRbwShown(100000.0, true);
    for (const char *name : {"CarrierBtn", "IFBWBtn"}) {
        QPushButton *pressed = button(name);
        InputKeyBoardWidget *keypad = openKeypad(name);
        QVERIFY2(keypad, name);
        const bool carrier = pressed == button("CarrierBtn");
        // The keypad groups the digits it shows.
        QCOMPARE(keypad->display()->text().remove(QLatin1Char(' ')),
                 carrier ? QStringLiteral("1.000000000") : QStringLiteral("100.000"));
        // The four frequency units as keys, in the keypad's own arrangement.
        QCOMPARE(keypad->unitKeyCount(), 4);
        QStringList keys;
        for (int i = 0; i < 4; ++i)
            keys << keypad->unitKey(i)->text();
        // Sorting takes the arrangement out of the comparison. It goes by character code, which
        // puts the capitals before "kHz".
        keys.sort();
        QCOMPARE(keys, (QStringList{"GHz", "Hz", "MHz", "kHz"}));
        // The keypad is placed from the button's lower left corner on the screen; placement() is
        // asked for the expected spot, so the test does not repeat its rules.
        QCOMPARE(keypad->pos(), InputKeyBoardWidget::placement(
                                    pressed->mapToGlobal(QPoint(0, pressed->height()))));
        // Every press opens a keypad of its own.
        InputKeyBoardWidget *second = openKeypad(name);
        QVERIFY(second);
        QVERIFY(second != keypad);
        // Closed keypads still exist until cleanup() delivers their deletion. In the next round
        // openKeypad() passes over them, since they are already in its list from before the click.
        second->close();
        keypad->close();
    }
}

// Two buttons by three kinds of keypad signal give six rows.
void ModulationWaveFormTest::keypadReachesOnlyItsOwnSetting_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("action");
    for (const QString &name : {QStringLiteral("CarrierBtn"), QStringLiteral("IFBWBtn")})
        for (const QString &action :
             {QStringLiteral("input"), QStringLiteral("wheel"), QStringLiteral("step")})
            QTest::newRow(qPrintable(name + QLatin1Char(' ') + action)) << name << action;
}

void ModulationWaveFormTest::keypadReachesOnlyItsOwnSetting()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, action);
    DemodMode *mode = fixture->mode();
    mode->setCarrier(1e9);
    mode->demodBw()->setRbwShown(100000.0, true);
    const bool carrier = buttonName == QLatin1String("CarrierBtn");
    InputKeyBoardWidget *keypad = openKeypad(qPrintable(buttonName));
    QVERIFY(keypad);
    // Made after the starting values are set and the keypad is open, so that it records nothing
    // but what the keypad's signal causes.
    QSignalSpy sent(mode, &SpectrumBase::send);
    const double bandwidthBefore = mode->demodBw()->requestedRbw().toDouble();
    // The test emits the keypad's signals itself: what is checked is how they are connected, not
    // how the keys produce them.
    if (action == QLatin1String("input"))
        emit keypad->input(carrier ? QStringLiteral("2 GHz") : QStringLiteral("50 kHz"), 0);
    else if (action == QLatin1String("wheel"))
        emit keypad->wheel(1);
    else
        emit keypad->step(true);

    const QStringList texts = sentTexts(sent);
    // Without this check the loop below would pass when nothing was sent at all.
    QVERIFY2(!texts.isEmpty(), qPrintable(action));
    for (const QString &text : texts) {
        // Holds in both directions: for the carrier button each text must name the carrier, and
        // for the bandwidth button none may.
        QVERIFY2(text.contains(QLatin1String("CARrier")) == carrier, qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("IFBW")) == !carrier, qPrintable(text));
    }
    if (carrier) {
        // All three actions go upwards from 1 GHz, so one comparison serves them all.
        QVERIFY(mode->carrier() > 1e9);
        QCOMPARE(mode->demodBw()->requestedRbw().toDouble(), bandwidthBefore);
        // The button, and the keypad still open for the arrows, follow.
        const QString shown = QStringLiteral("载波频率 ") +
                              FreqVariant(mode->carrier(), FreqVariant::Hz).toString(true, 0);
        QCOMPARE(button("CarrierBtn")->text(), shown);
        // The number is the second of three words, as in "载波频率 2.000000000 GHz". It is compared
        // without the keypad's grouping spaces, and only after the wheel and the step.
        if (action != QLatin1String("input"))
            QCOMPARE(keypad->display()->text().remove(QLatin1Char(' ')),
                     shown.split(QLatin1Char(' ')).at(1));
    } else {
        QCOMPARE(mode->carrier(), 1e9);
        // Only a change is demanded here, not a certain value or direction: the typed 50 kHz lies
        // below the starting 100 kHz.
        QVERIFY(mode->demodBw()->requestedRbw().toDouble() != bandwidthBefore);
    }
}

QTEST_MAIN(ModulationWaveFormTest)
#include "tst_modulationwaveform.moc"

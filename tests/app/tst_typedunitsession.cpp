#include "application.h"
#include "core/values/freqvariant.h"
#include "hub/spectrum.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/mode/modebase.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/logcapture.h"
#include "support/oninstrument.h"
#include "support/recordingmessagesink.h"
#include "support/settingsfileguard.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatorsession.h"
#include "ui/frame/appwindow.h"
#include "ui/widgets/inputkeyboardwidget.h"
#include "ui/widgets/lineedit.h"
#include "ui/widgets/splitvalueunit.h"

#include <QComboBox>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

#include <cmath>
#include <memory>

// A frequency typed with its unit into a field of the analysis, EMI and
// demodulation pages is taken in that unit, whether typed into the field
// itself or on the keypad the field opens (a unit key chooses the unit, and
// so do its letters typed on the keyboard). The field then shows the value
// the program took. Each value is one the field's parameter can hold and
// lies far from what the number alone would be in any other unit.
namespace {

enum Entry
{
    IntoTheField, // typed into the field, then Return
    OnTheKeypad   // the keypad opened by a double-click, the text typed on it, then Return
};

// One connected application per instrument mode, kept for the rows of that mode.
struct ModeSession
{
    explicit ModeSession(const QString &instrumentMode)
        : app(g_argc, g_argv), guard(app.settingFilePath()), mode(instrumentMode)
    {
        app.init();
        app.start();
    }
    ~ModeSession()
    {
        sim.reset();
        app.quitApp();
    }

    QString start()
    {
        if (!loadShippedScpiProfile())
            return QStringLiteral("the shipped SCPI profile did not load");
        sim = std::make_unique<SimulatorThread>();
        if (!sim->start())
            return sim->errorString();
        const QString name = mode;
        onInstrument(*sim, [name](InstrumentState &state) { state.setMode(name); });
        if (!connectedToSimulator(app, *sim, TimingScale, WaitMs))
            return QStringLiteral("the hub did not synchronise with the instrument");
        return QString();
    }

    RecordingMessageSink sink;
    Application app;
    SettingsFileGuard guard;
    QString mode;
    std::unique_ptr<SimulatorThread> sim;
};

std::unique_ptr<ModeSession> g_session;

ModeSession *sessionIn(const QString &instrumentMode, QString *failure)
{
    if (g_session && g_session->mode == instrumentMode)
        return g_session.get();
    g_session.reset();
    g_session = std::make_unique<ModeSession>(instrumentMode);
    *failure = g_session->start();
    return g_session.get();
}

// The field of that name the user can reach: of several panels holding one,
// the one that is enabled.
LineEdit *fieldNamed(QWidget *window, const QString &name)
{
    LineEdit *found = nullptr;
    for (LineEdit *field : window->findChildren<LineEdit *>(name)) {
        if (field->isEnabled() && (!found || field->isVisible()))
            found = field;
    }
    return found;
}

// A marker's fields take input only while the marker is on: Normal for its
// frequency, Delta for the delta, chosen in the marker box beside them.
void switchMarkerFor(LineEdit *field)
{
    const bool delta = field->objectName() == QLatin1String("mSetDeltaFreqEdit");
    if (!delta && field->objectName() != QLatin1String("mSetFreqEdit"))
        return;
    QWidget *panel = field->parentWidget();
    QComboBox *box = nullptr;
    while (panel && !(box = panel->findChild<QComboBox *>(QStringLiteral("mTypeBox"))))
        panel = panel->parentWidget();
    QVERIFY2(box, "no marker type box beside the marker's field");
    const int state = delta ? 2 : 1;
    box->setCurrentIndex(state);
    emit box->activated(state);
    QVERIFY2(QTest::qWaitFor([field] { return field->isEnabled(); }, WaitMs),
             "the marker's field never took input");
}

// The field of that name on the page of an application connected in that
// instrument mode, taking input: a marker's field with its marker switched on.
void openField(const QString &instrumentMode, const QString &name, LineEdit **editor)
{
    QString failure;
    ModeSession *session = sessionIn(instrumentMode, &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QWidget *window = session->app.appWindow();
    QVERIFY(window);
    *editor = fieldNamed(window, name);
    if (*editor)
        return;
    // The marker's fields are off while the marker is.
    for (LineEdit *found : window->findChildren<LineEdit *>(name))
        *editor = found;
    QVERIFY2(*editor, "no field of that name");
    switchMarkerFor(*editor);
}

// The value written in a unit other than the one the field shows: a number
// alone would then be read in the shown unit, which must not happen here.
QString typedText(double hz, const QString &shownUnit)
{
    const QPair<const char *, double> units[] = {
        {"MHz", 1e6}, {"kHz", 1e3}, {"GHz", 1e9}, {"Hz", 1.0}};
    for (const auto &unit : units) {
        const double number = hz / unit.second;
        if (QLatin1String(unit.first) != shownUnit && number >= 1e-3 && number < 1e6)
            return QString::number(number, 'g', 12) + QLatin1Char(' ') + QLatin1String(unit.first);
    }
    return QString();
}

double shownHz(const QString &text)
{
    FreqVariant value;
    return value.fromString(text, FreqVariant::Hz) ? value.toDouble() : std::nan("");
}

void enter(LineEdit *field, int entry, const QString &text)
{
    if (entry == IntoTheField) {
        field->setFocus();
        field->selectAll();
        field->clear();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        return;
    }
    QTest::mouseDClick(field, Qt::LeftButton);
    InputKeyBoardWidget *keypad = field->keyboard();
    QVERIFY2(keypad, "a double-click opened no keypad");
    QLineEdit *display = keypad->display();
    display->selectAll();
    QTest::keyClick(display, Qt::Key_Backspace);
    QTest::keyClicks(display, text);
    QTest::keyClick(display, Qt::Key_Return);
}

// Types text on a keyboard as a person does, through the keypad's window:
// each capital between a press and a release of Shift, the capital itself
// carrying the Shift modifier; every other character a plain key click.
void typeWithShift(QWindow *window, const QString &text)
{
    for (const QChar c : text) {
        const char ascii = c.toLatin1();
        if (!c.isUpper()) {
            QTest::keyClick(window, ascii);
            continue;
        }
        const auto key = Qt::Key(Qt::Key_A + (ascii - 'A'));
        QTest::keyPress(window, Qt::Key_Shift);
        // Through the window system as keyPress sends it, without the Shift
        // press keyPress would add for a capital of its own.
        for (const bool press : {true, false})
            QTest::simulateEvent(window, press, key, Qt::ShiftModifier, QString(c), false);
        QTest::keyRelease(window, Qt::Key_Shift);
    }
}

// The frequency, Hz, of a command's value: a plain number or one with its
// frequency unit ("100008000", "100.008MHz").
double commandHz(const QString &value)
{
    static const QRegularExpression numberAndUnit(
        QStringLiteral("^([-+0-9.eE]+)\\s*(GHz|MHz|kHz|Hz)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = numberAndUnit.match(value.trimmed());
    if (!match.hasMatch())
        return std::nan("");
    const QString unit = match.captured(2).toLower();
    const double scale = unit == QLatin1String("ghz")   ? 1e9
                         : unit == QLatin1String("mhz") ? 1e6
                         : unit == QLatin1String("khz") ? 1e3
                                                        : 1.0;
    return match.captured(1).toDouble() * scale;
}

} // namespace

class TestTypedUnitSession : public QObject
{
    Q_OBJECT
private slots:
    void cleanupTestCase() { g_session.reset(); }
    void typedUnitIsTheUnitUsed_data();
    void typedUnitIsTheUnitUsed();
    void unitTypedWithShiftReachesTheInstrument_data();
    void unitTypedWithShiftReachesTheInstrument();
};

void TestTypedUnitSession::typedUnitIsTheUnitUsed_data()
{
    QTest::addColumn<QString>("instrumentMode");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("entry");
    struct Field
    {
        const char *mode;
        const char *name;
        double hz;
    };
    // In the order the pages show them; rows of one mode stay together.
    const Field fields[] = {
        {"Spectrum", "centerLineEdit", 100.008e6},
        {"Spectrum", "spanLineEdit", 2.5e6},
        {"Spectrum", "startLineEdit", 98.5e6},
        {"Spectrum", "stopLineEdit", 101.25e6},
        {"Spectrum", "stepLineEdit", 12.5e3},
        {"Spectrum", "offsetLineEdit", 1.5e3},
        {"Spectrum", "rbwLineEdit", 30e3},
        {"Spectrum", "vbwLineEdit", 10e3},
        {"Spectrum", "cWidthEdit", 1.2e6},
        {"Spectrum", "mSetFreqEdit", 100.008e6},
        {"Spectrum", "mSetDeltaFreqEdit", 20.5e3},
        {"EMI", "startLineEdit", 30.5e6},
        {"EMI", "stopLineEdit", 200.5e6},
        {"EMI", "centerLineEdit", 100.008e6},
        {"EMI", "spanEdit", 20.5e6},
        {"EMI", "stepLineEdit", 12.5e3},
        {"EMI", "meterFreqEdit", 100.008e6},
        {"EMI", "bwSweepRbwEdit", 9e3},
        {"EMI", "bwMeterRbwEdit", 120e3},
        {"EMI", "mSetFreqEdit", 100.008e6},
        {"Modulation", "fCarrierLineEdit", 100.008e6},
        {"Modulation", "IFBWLineEdit", 100e3},
    };
    for (const Field &f : fields) {
        // The keypad first: a keypad entry the field refused would leave the
        // value the field row typed, and pass for taken.
        for (int entry : {OnTheKeypad, IntoTheField}) {
            const QString row =
                QStringLiteral("%1 %2, %3")
                    .arg(QLatin1String(f.mode), QLatin1String(f.name),
                         entry == IntoTheField ? QStringLiteral("typed in the field")
                                               : QStringLiteral("typed on the keypad"));
            QTest::newRow(qPrintable(row))
                << QString::fromLatin1(f.mode) << QString::fromLatin1(f.name) << f.hz << entry;
        }
    }
}

void TestTypedUnitSession::typedUnitIsTheUnitUsed()
{
    QFETCH(QString, instrumentMode);
    QFETCH(QString, field);
    QFETCH(double, hz);
    QFETCH(int, entry);
    LineEdit *editor = nullptr;
    openField(instrumentMode, field, &editor);
    if (QTest::currentTestFailed())
        return;
    const QString shownUnit = splitValueUnit(editor->text()).second;
    const QString typed = typedText(hz, shownUnit);
    QSignalSpy delivered(editor, &LineEdit::input);
    enter(editor, entry, typed);
    if (QTest::currentTestFailed())
        return;
    // A marker stands on a point of the trace; a unit taken wrongly is a
    // thousand times off at least.
    const auto near = [hz](double value) { return std::fabs(value - hz) <= 1e-3 * hz; };
    if (entry == OnTheKeypad) {
        // The field keeps what it showed while the user works in it (until
        // the focus leaves it); what the keypad hands its parameter's slot
        // is read as that slot reads it.
        QVERIFY2(delivered.count() == 1, "the keypad delivered no entry");
        FreqVariant value;
        const QString text = delivered.first().at(0).toString();
        const int unit = delivered.first().at(1).toInt();
        QVERIFY2(value.fromString(text, unit) && near(value.toDouble()),
                 qPrintable(QStringLiteral("typed \"%1\" on the keypad where \"%2\" was shown; "
                                           "it delivered \"%3\", unit %4")
                                .arg(typed, shownUnit, text)
                                .arg(unit)));
        return;
    }
    const bool taken = QTest::qWaitFor([&] { return near(shownHz(editor->text())); }, WaitMs / 4);
    QVERIFY2(taken, qPrintable(QStringLiteral("typed \"%1\" where \"%4\" was shown, the field "
                                              "shows \"%2\" (%3 Hz)")
                                   .arg(typed, editor->text())
                                   .arg(shownHz(editor->text()), 0, 'f', 3)
                                   .arg(shownUnit)));
}

// "100.008 MHz" typed on a field's keypad with Shift pressed for each
// capital, as on a real keyboard: the instrument is told 100.008 MHz.
void TestTypedUnitSession::unitTypedWithShiftReachesTheInstrument_data()
{
    QTest::addColumn<QString>("instrumentMode");
    QTest::addColumn<QString>("field");
    // The header of the command that carries the field's value.
    QTest::addColumn<QString>("header");
    QTest::newRow("analysis centre")
        << QStringLiteral("Spectrum") << QStringLiteral("centerLineEdit")
        << QStringLiteral(":SENSe:FREQuency:CENTer");
    QTest::newRow("analysis marker") << QStringLiteral("Spectrum") << QStringLiteral("mSetFreqEdit")
                                     << QStringLiteral(":CALCulate:MARK1:X");
    QTest::newRow("EMI marker") << QStringLiteral("EMI") << QStringLiteral("mSetFreqEdit")
                                << QStringLiteral(":CALCulate:MARK1:X");
    QTest::newRow("demodulation carrier")
        << QStringLiteral("Modulation") << QStringLiteral("fCarrierLineEdit") << QString();
}

void TestTypedUnitSession::unitTypedWithShiftReachesTheInstrument()
{
    QFETCH(QString, instrumentMode);
    QFETCH(QString, field);
    QFETCH(QString, header);
    constexpr double typedHz = 100.008e6;
    LineEdit *editor = nullptr;
    openField(instrumentMode, field, &editor);
    if (QTest::currentTestFailed())
        return;
    // A marker that is not on takes its field's value without telling the
    // instrument, and the EMI page's field is open while it is off.
    switchMarkerFor(editor);
    if (QTest::currentTestFailed())
        return;
    if (header.isEmpty()) {
        // The carrier's command as the page sends it for a value it sets.
        header = scpiDemodCarrierFreqCmd(QStringLiteral("1"));
        header = header.left(header.lastIndexOf(QLatin1Char(' ')));
    }

    // Switching the marker on places it, and under load that command may
    // reach the instrument only after the capture below has begun: the
    // typed value is the first one told that differs from the place shown.
    const double placedHz = shownHz(editor->text());
    const auto near = [](double hz, double to) { return std::fabs(hz - to) <= 1e-3 * std::fabs(to); };
    const auto isPlacement = [&](double hz) {
        return !near(placedHz, typedHz) && near(hz, placedHz);
    };

    QLoggingCategory::setFilterRules(QStringLiteral("specan.sim.debug=true"));
    LogCapture instrumentLog("specan.sim");
    QTest::mouseDClick(editor, Qt::LeftButton);
    InputKeyBoardWidget *keypad = editor->keyboard();
    QVERIFY2(keypad, "a double-click opened no keypad");
    QVERIFY(QTest::qWaitForWindowExposed(keypad));
    QWindow *keys = keypad->windowHandle();
    QVERIFY(keys);
    keypad->display()->selectAll();
    QTest::keyClick(keys, Qt::Key_Backspace);
    typeWithShift(keys, QStringLiteral("100.008 MHz"));
    // Return closes the keypad, whose window may be gone before the key is
    // let go.
    const QPointer<QWindow> stillOpen(keys);
    QTest::keyPress(keys, Qt::Key_Return);
    if (stillOpen)
        QTest::keyRelease(keys, Qt::Key_Return);

    const QRegularExpression told(
        QStringLiteral("^command: \"%1 (.*)\"$").arg(QRegularExpression::escape(header)));
    QString sent;
    const auto arrived = [&] {
        for (const QString &line : instrumentLog.texts()) {
            const QRegularExpressionMatch match = told.match(line);
            if (match.hasMatch() && !isPlacement(commandHz(match.captured(1))))
                sent = match.captured(1);
        }
        return !sent.isEmpty();
    };
    QVERIFY2(QTest::qWaitFor(arrived, WaitMs),
             qPrintable(QStringLiteral("the instrument was told no \"%1\"; it was told:\n%2")
                            .arg(header, instrumentLog.texts().join(QLatin1Char('\n')))));
    // A marker stands on a point of the trace; a unit taken wrongly is a
    // thousand times off at least.
    QVERIFY2(std::fabs(commandHz(sent) - typedHz) <= 1e-3 * typedHz,
             qPrintable(QStringLiteral("typed \"100.008 MHz\", the instrument was told \"%1 %2\"")
                            .arg(header, sent)));
}

QTEST_APPLESS_MAIN(TestTypedUnitSession)

#include "tst_typedunitsession.moc"

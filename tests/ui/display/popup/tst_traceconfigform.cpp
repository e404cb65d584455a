/*
 * Drives the trace settings pop-up against a hub that holds both an analysis and an EMI mode, then
 * compares trace values, widget contents and geometry with what was asked for. Tests set up the
 * traces first, open the pop-up for one mode and trace index, and only then attach signal spies,
 * so that the counted commands stem from the action under test. The shown flag, the border colour,
 * the average limit, the translator and the style sheet belong to the whole process. A test that
 * changes one of them puts it back, and one that opens the pop-up leaves it closed.
 */
#include "ui/display/displayfixture.h"

#include "core/style/usercolors.h"
#include "core/values/statetracevariant.h"
#include "emi/emitrace.h"
#include "model/trace/trace.h"
#include "ui/display/popup/traceconfigform.h"
#include "ui/widgets/inputkeyboardwidget.h"
#include "ui/widgets/lineedit.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <memory>

// The trace settings pop-up: its size and place beside the button, which
// trace of which mode its boxes and editor change, that opening it sends
// nothing, the average count rules, the press-outside close and its texts.
class TestTraceConfigForm : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs init() before and cleanup() after each test function, once per data row, and
    // takes the rows from the slot of the same name ending in _data.
    void init();
    void cleanup();
    void heightFollowsTheState_data();
    void heightFollowsTheState();
    void placement_data();
    void placement();
    void placementBesideWidgets();
    void boxesChangeTheShownTrace_data();
    void boxesChangeTheShownTrace();
    void averageEditorChangesTheShownTrace_data();
    void averageEditorChangesTheShownTrace();
    void openingSendsNothing_data();
    void openingSendsNothing();
    void averageReturn_data();
    void averageReturn();
    void focusOutAppliesNothing();
    void showAvgFollowsTheTrace();
    void outsidePressCloses();
    void averageKeypadPressesReachTheKeypad();
    void indexOutsideTheListChangesNothing();
    void languageChangeRetranslates();
    void paintsFrameInBorderColour();
    void rendersInEachMode_data();
    void rendersInEachMode();
};

namespace {

// Every translatable text with a marker in front.
class TraceconfigformMarkingTranslator : public QTranslator
{
public:
    // An unloaded QTranslator reports itself as empty, and Qt sends no language change event on
    // installing an empty one. Returning false is what makes the pop-up hear about this
    // translator.
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *source, const char *, int) const override
    {
        return QStringLiteral("T:") + QString::fromUtf8(source);
    }
};

// Names a mode in the data tables, where the rows are built before any fixture exists and so no
// mode pointer is available yet.
enum class Mode
{
    Analysis,
    Emi
};

// Both modes exist in the hub; the test picks which one an overlay opens
// the pop-up for. The pop-up itself is built while the analysis mode is
// current, as at start-up.
struct PopupFixture
{
    // The order matters: both modes are created first, the hub goes back to Spectrum, and only
    // then is the form built. All traces of both modes then start as Refresh with PositivePeak,
    // which is the baseline the tests compare untouched traces with.
    PopupFixture()
    {
        analysis = fixture.analyse();
        emi = fixture.switchToEmi();
        fixture.hub->switchMode(SysModeVariant::Spectrum);
        form = std::make_unique<TraceConfigForm>();
        for (ModeBase *mode : {static_cast<ModeBase *>(analysis), static_cast<ModeBase *>(emi)})
            for (BaseTrace *trace : mode->traces()) {
                trace->setState(StateTraceVariant::Refresh);
                trace->setDetector(DetectVariant::PositivePeak);
            }
    }
    // The form goes before the fixture whose modes it may still be bound to. As the last member it
    // would be destroyed first anyway; the explicit reset keeps that true if members are
    // reordered.
    ~PopupFixture() { form.reset(); }
    ModeBase *mode(Mode which) const
    {
        return which == Mode::Analysis ? static_cast<ModeBase *>(analysis) : emi;
    }
    // The widgets are looked up by object name, so renaming one in the form makes these accessors
    // return null.
    QComboBox *stateBox() const { return form->findChild<QComboBox *>("stateBox"); }
    QComboBox *detectorBox() const { return form->findChild<QComboBox *>("detectorBox"); }
    LineEdit *averageEdit() const { return form->findChild<LineEdit *>("avgEditLine"); }
    QLabel *averageLabel() const { return form->findChild<QLabel *>("averageLabel"); }
    // Opens beside an imaginary 40 x 20 button at (100, 100), far from the right edge of the 800 x
    // 600 overlay, so the pop-up is not moved left and lands at (140, 120).
    void open(ModeBase *mode, int index)
    {
        form->popUp(mode, index, QPoint(100, 100), QSize(40, 20), QRect(0, 0, 800, 600));
    }

    DisplayFixture fixture;
    AnalyseMode *analysis = nullptr;
    EMIMode *emi = nullptr;
    std::unique_ptr<TraceConfigForm> form;
};

// Every command a mode's traces send, in order.
struct SentCommands
{
    // Counting starts at construction, so create this after the traces are prepared. Changes made
    // earlier are not included.
    explicit SentCommands(ModeBase *mode)
    {
        for (BaseTrace *trace : mode->traces())
            spies.emplace_back(std::make_unique<QSignalSpy>(trace, &SpectrumBase::send));
    }
    int total() const
    {
        int n = 0;
        for (const auto &spy : spies)
            n += spy->count();
        return n;
    }
    // The index is the position in the mode's traces() list, which the tests take to match
    // trace(index). at() throws if the index is out of range.
    int of(int trace) const { return spies.at(size_t(trace))->count(); }
    // QSignalSpy can be neither copied nor moved, so the vector holds it through a pointer.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
};

// The application's dark style sheet for as long as it lives, so that a
// picture shows the pop-up as the user sees it.
struct TraceconfigformDarkStyle
{
    // If the file cannot be opened, the style sheet stays as it was and the test goes on without
    // the dark style.
    TraceconfigformDarkStyle()
    {
        QFile file(QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/style/dark-style.qss"));
        if (file.open(QIODevice::ReadOnly))
            qApp->setStyleSheet(QString::fromUtf8(file.readAll()));
    }
    ~TraceconfigformDarkStyle() { qApp->setStyleSheet(QString()); }
};

// Sends a full click in the widget's own coordinates. The release matters too, as a press left
// open would leave the button held for the next step.
void pressAt(QWidget *widget, QPoint local)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, local);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, local);
}

} // namespace

// Lets QVariant carry Mode, which addColumn and QFETCH rely on. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace and ahead of the first use.
Q_DECLARE_METATYPE(Mode)

void TestTraceConfigForm::init()
{
    installDefaultTraceColors();
}

void TestTraceConfigForm::cleanup()
{
    // By now the test function has returned and its fixture is gone, so this checks the static
    // flag alone: a pop-up that vanished without clearing it would upset the next test.
    QVERIFY(!TraceConfigForm::isPopupShown());
}

void TestTraceConfigForm::heightFollowsTheState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("height");
    QTest::newRow("refresh") << int(StateTraceVariant::Refresh) << 80;
    QTest::newRow("max hold") << int(StateTraceVariant::MaxHold) << 80;
    QTest::newRow("min hold") << int(StateTraceVariant::MinHold) << 80;
    // Average is the one state that needs the count row, hence 30 pixels more than the others.
    QTest::newRow("average") << int(StateTraceVariant::Average) << 110;
    QTest::newRow("view") << int(StateTraceVariant::View) << 80;
    QTest::newRow("blank") << int(StateTraceVariant::Blank) << 80;
}

void TestTraceConfigForm::heightFollowsTheState()
{
    QFETCH(int, state);
    QFETCH(int, height);
    PopupFixture f;
    f.analysis->trace(1)->setState(StateTraceVariant::StateType(state));
    f.open(f.analysis, 1);
    QCOMPARE(f.form->height(), height);
    // The box lists the states in enum order, so the enum value doubles as the item index.
    QCOMPARE(f.stateBox()->currentIndex(), state);
    QCOMPARE(f.averageEdit()->isVisibleTo(f.form.get()), height == 110);
    QCOMPARE(f.averageLabel()->isVisibleTo(f.form.get()), height == 110);

    // Choosing the other kind of state in the box resizes the open pop-up.
    const int other =
        height == 110 ? int(StateTraceVariant::MaxHold) : int(StateTraceVariant::Average);
    // The new state has to differ from the current one, because a combo box reports no change when
    // its index stays the same. The average row goes from 110 to 80 with MaxHold, the others from
    // 80 to 110 with Average.
    f.stateBox()->setCurrentIndex(other);
    QCOMPARE(f.form->height(), height == 110 ? 80 : 110);
    QCOMPARE(f.averageEdit()->isVisibleTo(f.form.get()), height != 110);
    f.form->close();
}

void TestTraceConfigForm::placement_data()
{
    // The pop-up normally starts at the button's bottom right corner: (10, 10) plus 40 x 20 gives
    // (50, 30). Too near the overlay's right edge, its x becomes the button's right edge less 160,
    // so 300 + 40 - 160 = 180, while y stays the same.
    QTest::addColumn<QRect>("overlay");
    QTest::addColumn<QPoint>("button");
    QTest::addColumn<QPoint>("expected");
    // The button is 40 x 20 pixels.
    QTest::newRow("overlay at the origin, left button")
        << QRect(0, 0, 400, 300) << QPoint(10, 10) << QPoint(50, 30);
    QTest::newRow("overlay at the origin, near the right edge")
        << QRect(0, 0, 400, 300) << QPoint(300, 10) << QPoint(180, 30);
    QTest::newRow("just inside the edge stays")
        << QRect(0, 0, 400, 300) << QPoint(210, 10) << QPoint(250, 30);
    // Marks the exact turning point: a button at 210 gives x = 250, which stays, while 211 would
    // give 251 and becomes 211 + 40 - 160 = 91.
    QTest::newRow("one pixel further moves left")
        << QRect(0, 0, 400, 300) << QPoint(211, 10) << QPoint(91, 30);
    // The first row shifted by (600, 200). It fails if the edge test uses the overlay's width
    // without adding its left side.
    QTest::newRow("overlay away from the origin, left button")
        << QRect(600, 200, 400, 300) << QPoint(610, 210) << QPoint(650, 230);
    QTest::newRow("overlay away from the origin, near its right edge")
        << QRect(600, 200, 400, 300) << QPoint(900, 210) << QPoint(780, 230);
}

void TestTraceConfigForm::placement()
{
    QFETCH(QRect, overlay);
    QFETCH(QPoint, button);
    QFETCH(QPoint, expected);
    PopupFixture f;
    f.form->popUp(f.analysis, 0, button, QSize(40, 20), overlay);
    QCOMPARE(f.form->pos(), expected);
    f.form->close();
}

void TestTraceConfigForm::placementBesideWidgets()
{
    PopupFixture f;
    QWidget window;
    window.setGeometry(500, 250, 400, 300);
    auto *button = new QWidget(&window);
    button->setGeometry(20, 10, 40, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window system may place the window elsewhere than asked, so the expected position is
    // taken from the button's real screen position.
    const QPoint buttonTopLeft = button->mapToGlobal(QPoint(0, 0));

    f.form->popUpBeside(f.emi, 0, button, &window);
    QCOMPARE(f.form->pos(), buttonTopLeft + QPoint(40, 20));
    QCOMPARE(f.form->boundMode(), static_cast<ModeBase *>(f.emi));

    // The button's right edge is now at 370 in a window 400 wide, so the pop-up has to move left.
    // It is still open from the first call, which shows that a second call moves it.
    button->move(330, 10);
    f.form->popUpBeside(f.emi, 0, button, &window);
    QCOMPARE(f.form->pos(), button->mapToGlobal(QPoint(0, 0)) + QPoint(40 - 160, 20));
    f.form->close();
}

void TestTraceConfigForm::boxesChangeTheShownTrace_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::newRow("analysis overlay") << Mode::Analysis;
    QTest::newRow("EMI overlay") << Mode::Emi;
}

void TestTraceConfigForm::boxesChangeTheShownTrace()
{
    QFETCH(Mode, mode);
    PopupFixture f;
    ModeBase *opened = f.mode(mode);
    ModeBase *other = f.mode(mode == Mode::Analysis ? Mode::Emi : Mode::Analysis);
    f.open(opened, 1);
    SentCommands sentHere(opened);
    SentCommands sentThere(other);

    f.stateBox()->setCurrentIndex(int(StateTraceVariant::MinHold));
    f.detectorBox()->setCurrentIndex(int(DetectVariant::Sample));

    QCOMPARE(opened->trace(1)->state().type(), int(StateTraceVariant::MinHold));
    QCOMPARE(opened->trace(1)->detector().toInt(), int(DetectVariant::Sample));
    // A change may send more than one command, so only the presence is checked here. The next line
    // compares the total with this trace's count, which proves that no other trace sent anything.
    QVERIFY(sentHere.of(1) > 0);
    QCOMPARE(sentHere.total(), sentHere.of(1));
    QCOMPARE(opened->trace(0)->state().type(), int(StateTraceVariant::Refresh));
    QCOMPARE(other->trace(1)->state().type(), int(StateTraceVariant::Refresh));
    QCOMPARE(other->trace(1)->detector().toInt(), int(DetectVariant::PositivePeak));
    QCOMPARE(sentThere.total(), 0);
    f.form->close();
}

void TestTraceConfigForm::averageEditorChangesTheShownTrace_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("expected");
    for (Mode mode : {Mode::Analysis, Mode::Emi}) {
        const char *name = mode == Mode::Analysis ? "analysis" : "EMI";
        QTest::addRow("%s keypad", name) << mode << "input" << 37;
        // Every trace starts at 50. A step moves the count by 10, to 60 or 40, and the wheel adds
        // its own argument, so -3 gives 47.
        QTest::addRow("%s step up", name) << mode << "up" << 60;
        QTest::addRow("%s step down", name) << mode << "down" << 40;
        QTest::addRow("%s wheel", name) << mode << "wheel" << 47;
    }
}

void TestTraceConfigForm::averageEditorChangesTheShownTrace()
{
    QFETCH(Mode, mode);
    QFETCH(QString, action);
    QFETCH(int, expected);
    PopupFixture f;
    ModeBase *opened = f.mode(mode);
    ModeBase *other = f.mode(mode == Mode::Analysis ? Mode::Emi : Mode::Analysis);
    for (ModeBase *m : {opened, other})
        for (BaseTrace *trace : m->traces())
            trace->setAvgSize(50);
    // The mode's selected trace is trace 0; the pop-up shows trace 2.
    QCOMPARE(opened->currentTrace(), opened->trace(0));
    opened->trace(2)->setState(StateTraceVariant::Average);
    f.open(opened, 2);
    SentCommands sent(opened);

    LineEdit *edit = f.averageEdit();
    // The editor's signals are emitted directly, which tests what the pop-up does with them apart
    // from the keys or wheel turns that would cause them.
    if (action == "input")
        emit edit->input(QStringLiteral("37"), 0);
    else if (action == "up")
        emit edit->step(true);
    else if (action == "down")
        emit edit->step(false);
    else
        emit edit->wheel(-3);

    QCOMPARE(int(opened->trace(2)->avgSize()), expected);
    QCOMPARE(sent.of(2), 1);
    QCOMPARE(sent.total(), 1);
    QCOMPARE(int(opened->trace(0)->avgSize()), 50);
    for (BaseTrace *trace : other->traces())
        QCOMPARE(int(trace->avgSize()), 50);
    f.form->close();
}

void TestTraceConfigForm::openingSendsNothing_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::newRow("analysis") << Mode::Analysis;
    QTest::newRow("EMI") << Mode::Emi;
}

void TestTraceConfigForm::openingSendsNothing()
{
    QFETCH(Mode, mode);
    PopupFixture f;
    ModeBase *m = f.mode(mode);
    m->trace(0)->setState(StateTraceVariant::Refresh);
    m->trace(1)->setState(StateTraceVariant::Average);
    m->trace(1)->setDetector(DetectVariant::RmsAverage);
    m->trace(2)->setState(StateTraceVariant::MaxHold);
    m->trace(2)->setDetector(DetectVariant::NegativePeak);
    SentCommands sent(m);
    // Catches a value written back to trace 1 even if that sends no command. The walk below visits
    // this trace twice, from either side.
    QSignalSpy stateChanges(m->trace(1), &BaseTrace::stateChanged);

    // Each opening loads a trace whose state and detector differ from the
    // one shown before.
    for (int index : {0, 1, 2, 1, 0}) {
        // The pop-up is opened again without closing it first, so both boxes change their index
        // while already bound to a trace. That change must not reach the trace as a user's choice.
        f.open(m, index);
        QCOMPARE(f.stateBox()->currentIndex(), m->trace(index)->state().type());
        QCOMPARE(f.detectorBox()->currentIndex(), m->trace(index)->detector().toInt());
    }
    QCOMPARE(sent.total(), 0);
    QCOMPARE(stateChanges.count(), 0);
    QCOMPARE(m->trace(1)->state().type(), int(StateTraceVariant::Average));
    QCOMPARE(m->trace(2)->detector().toInt(), int(DetectVariant::NegativePeak));
    f.form->close();
}

void TestTraceConfigForm::averageReturn_data()
{
    QTest::addColumn<quint32>("limit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("delivered");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the largest count") << 1000u << "1000" << true << 1000 << "1000";
    QTest::newRow("the current count sends nothing") << 1000u << "64" << true << 64 << "64";
    QTest::newRow("a new count") << 1000u << "200" << true << 200 << "200";
    // A well-formed count above the limit is delivered and lowered: 800 becomes 500 in both the
    // trace and the editor, and one command is sent.
    QTest::newRow("above a lower device limit") << 500u << "800" << true << 500 << "500";
    QTest::newRow("empty text is not delivered") << 1000u << "" << false << 64 << "";
    QTest::newRow("leading zero is refused") << 1000u << "012" << false << 64 << "012";
    // The text is 1001, one above 1000. Unlike 800 under a limit of 500 it is not lowered: the
    // trace keeps 64 and the editor keeps the text.
    QTest::newRow("five digits are refused") << 1000u << "1001" << false << 64 << "1001";
}

void TestTraceConfigForm::averageReturn()
{
    QFETCH(quint32, limit);
    QFETCH(QString, typed);
    QFETCH(bool, delivered);
    QFETCH(int, count);
    QFETCH(QString, shown);
    PopupFixture f;
    // The limit is static and shared by all tests, hence restoreDefaults() at the end.
    DeviceLimits::MAX_AVERGE_COUNT = limit;
    BaseTrace *trace = f.analysis->trace(1);
    trace->setState(StateTraceVariant::Average);
    trace->setAvgSize(64);
    f.open(f.analysis, 1);
    f.form->activateWindow();
    LineEdit *edit = f.averageEdit();
    edit->setFocus();
    SentCommands sent(f.analysis);

    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    // The text is set as a whole, so even a refused value such as 012 gets into the editor and is
    // judged when Return is pressed. The empty row relies on the Backspace alone.
    if (!typed.isEmpty())
        edit->setText(typed);
    QTest::keyClick(edit, Qt::Key_Return);

    QCOMPARE(int(trace->avgSize()), count);
    // Delivery alone sends nothing: typing 64 over a count of 64 is accepted but changes no value,
    // so no command is expected.
    const bool changed = delivered && typed != QLatin1String("64");
    QCOMPARE(sent.total(), changed ? 1 : 0);
    QCOMPARE(edit->text(), shown);
    DeviceLimits::restoreDefaults();
    f.form->close();
}

void TestTraceConfigForm::focusOutAppliesNothing()
{
    PopupFixture f;
    BaseTrace *trace = f.analysis->trace(0);
    trace->setState(StateTraceVariant::Average);
    trace->setAvgSize(64);
    f.open(f.analysis, 0);
    LineEdit *edit = f.averageEdit();
    SentCommands sent(f.analysis);
    edit->setText(QStringLiteral("300"));
    // The value editor commits on focus-out; the pop-up applies Return only.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(edit, &focusOut);
    QCOMPARE(int(trace->avgSize()), 64);
    QCOMPARE(sent.total(), 0);
    f.form->close();
}

void TestTraceConfigForm::showAvgFollowsTheTrace()
{
    PopupFixture f;
    BaseTrace *shownTrace = f.emi->trace(1);
    shownTrace->setState(StateTraceVariant::Average);
    shownTrace->setAvgSize(20);
    f.open(f.emi, 1);
    QCOMPARE(f.averageEdit()->text(), QStringLiteral("20"));
    // The editor has to follow a change made on the trace itself, without the pop-up being opened
    // again.
    shownTrace->setAvgSize(30);
    QCOMPARE(f.averageEdit()->text(), QStringLiteral("30"));
    // The analysis traces no longer reach the pop-up bound to the EMI mode.
    f.analysis->trace(1)->setAvgSize(90);
    QCOMPARE(f.averageEdit()->text(), QStringLiteral("30"));
    f.form->close();
}

void TestTraceConfigForm::outsidePressCloses()
{
    PopupFixture f;
    QWidget elsewhere;
    elsewhere.setGeometry(600, 400, 200, 100);
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));

    f.open(f.analysis, 0);
    QVERIFY(TraceConfigForm::isPopupShown());
    // A press inside keeps it open.
    pressAt(f.form.get(), QPoint(5, 5));
    QVERIFY(f.form->isVisible());

    // A press on a combo box, then one outside (which only closes the
    // drop-down list), keeps it open; the next press outside closes it.
    QTest::mousePress(f.stateBox(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(f.stateBox(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // A list that is up is hidden by the test, and the next press outside stands for the one that
    // dismissed it. The pop-up has to forgive exactly that one press.
    if (QWidget *list = QApplication::activePopupWidget())
        list->hide();
    pressAt(&elsewhere, QPoint(10, 10));
    QVERIFY(f.form->isVisible());
    pressAt(&elsewhere, QPoint(10, 10));
    QVERIFY(!f.form->isVisible());
    QVERIFY(!TraceConfigForm::isPopupShown());

    // Presses while it is closed change nothing.
    pressAt(&elsewhere, QPoint(10, 10));
    QVERIFY(!f.form->isVisible());
}

// The keypad opened from the average editor is a window of its own outside
// the pop-up's frame: its first press is a key, not a press outside.
void TestTraceConfigForm::averageKeypadPressesReachTheKeypad()
{
    PopupFixture f;
    f.analysis->trace(0)->setState(StateTraceVariant::Average);
    f.open(f.analysis, 0);
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    LineEdit *edit = f.averageEdit();
    QTest::mouseDClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The keypad may be deleted while the test still refers to it. QPointer then turns null, which
    // the later checks test for.
    QPointer<InputKeyBoardWidget> keypad = edit->keyboard();
    QVERIFY(keypad);
    QVERIFY(QTest::qWaitForWindowExposed(keypad.data()));

    // A digit key that lies outside the pop-up's frame.
    QPushButton *key = nullptr;
    QChar digit;
    for (int d = 0; d <= 9 && !key; ++d) {
        auto *button = keypad->findChild<QPushButton *>(QStringLiteral("num%1").arg(d));
        // A key covered by the pop-up's frame would prove nothing, as a press there counts as
        // inside. The point tested is the same (5, 5) that is clicked below.
        if (button && !f.form->frameGeometry().contains(button->mapToGlobal(QPoint(5, 5)))) {
            key = button;
            digit = QChar('0' + d);
        }
    }
    QVERIFY(key);
    QTest::mouseClick(key, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(f.form->isVisible());
    QVERIFY(TraceConfigForm::isPopupShown());
    QTRY_VERIFY(keypad && keypad->display()->text().contains(digit));

    if (keypad)
        keypad->close();
    f.form->close();
}

void TestTraceConfigForm::indexOutsideTheListChangesNothing()
{
    PopupFixture f;
    f.analysis->trace(2)->setState(StateTraceVariant::MaxHold);
    f.open(f.analysis, 2);
    const int traces = f.analysis->traces().size();
    // Covers one below the first index, the first index past the end and one well past it. The
    // pop-up has to keep showing trace 2 each time.
    for (int index : {-1, traces, traces + 3}) {
        f.form->loadTrace(index);
        QCOMPARE(f.form->shownTrace(), 2);
        QCOMPARE(f.stateBox()->currentIndex(), int(StateTraceVariant::MaxHold));
    }
    f.form->close();
}

void TestTraceConfigForm::languageChangeRetranslates()
{
    PopupFixture f;
    // An index other than 0 shows whether the selection survives: refilling the box with
    // translated items would lose it.
    f.detectorBox()->setCurrentIndex(3);
    TraceconfigformMarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Qt posts the language change to the widgets, so the new texts appear only once the event
    // loop has run.
    QTRY_VERIFY_WITH_TIMEOUT(
        f.form->findChild<QLabel *>("titleLabel")->text() == QStringLiteral("T:迹线"), 60000);
    for (const char *name : {"stateLabel", "detectorLabel", "averageLabel"})
        QVERIFY(f.form->findChild<QLabel *>(name)->text().startsWith(QStringLiteral("T:")));
    for (QComboBox *box : {f.stateBox(), f.detectorBox()}) {
        QCOMPARE(box->count(), 6);
        for (int i = 0; i < box->count(); ++i)
            QVERIFY2(box->itemText(i).startsWith(QStringLiteral("T:")),
                     qPrintable(box->itemText(i)));
    }
    QCOMPARE(f.detectorBox()->itemText(5), QStringLiteral("T:有效值平均"));
    QCOMPARE(f.detectorBox()->currentIndex(), 3);
    // The window title carries no marker, so it is not among the translated texts.
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Form"));
    QCoreApplication::removeTranslator(&translator);
    // Removing the translator triggers another language change, and the source text has to come
    // back.
    QTRY_COMPARE_WITH_TIMEOUT(f.form->findChild<QLabel *>("titleLabel")->text(),
                              QStringLiteral("迹线"), 60000);
}

void TestTraceConfigForm::paintsFrameInBorderColour()
{
    PopupFixture f;
    const QColor border(0x3d, 0x44, 0x4a);
    TraceConfigForm::setBorderColor(border);
    f.analysis->trace(0)->setState(StateTraceVariant::Average);
    f.open(f.analysis, 0);
    const QImage image = render(f.form.get());
    // When this variable names a directory the picture is also saved there. The checks do not
    // depend on it.
    const QString shots = QString::fromLocal8Bit(qgetenv("SPECAN_SHOTS"));
    if (!shots.isEmpty())
        image.save(shots + QStringLiteral("/traceconfigform.png"));
    QCOMPARE(QColor(image.pixel(image.width() / 2, 0)), border);
    // Two pixels in from the left the background already has to show, so the side border may be at
    // most two pixels wide.
    QCOMPARE(QColor(image.pixel(2, image.height() / 2)), QColor(QStringLiteral("#272C2E")));
    f.form->close();
    // The border colour is static and would otherwise carry over into later tests.
    TraceConfigForm::setBorderColor(QColor());
}

void TestTraceConfigForm::rendersInEachMode_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<int>("state");
    QTest::newRow("analysis, max hold") << Mode::Analysis << int(StateTraceVariant::MaxHold);
    QTest::newRow("analysis, average") << Mode::Analysis << int(StateTraceVariant::Average);
    QTest::newRow("EMI, average") << Mode::Emi << int(StateTraceVariant::Average);
}

void TestTraceConfigForm::rendersInEachMode()
{
    QFETCH(Mode, mode);
    QFETCH(int, state);
    PopupFixture f;
    // Declared after the fixture and so destroyed before it: the style sheet is taken off while
    // the form still exists.
    TraceconfigformDarkStyle style;
    TraceConfigForm::setBorderColor(QColor(0x3d, 0x44, 0x4a));
    ModeBase *m = f.mode(mode);
    m->trace(2)->setState(StateTraceVariant::StateType(state));
    f.open(m, 2);
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    const QImage image = render(f.form.get());
    const QString shots = QString::fromLocal8Bit(qgetenv("SPECAN_SHOTS"));
    if (!shots.isEmpty())
        image.save(shots + QStringLiteral("/traceconfigform-%1-%2.png")
                               .arg(mode == Mode::Analysis ? "analysis" : "emi")
                               .arg(state));
    // Every row lies inside the pop-up.
    for (QWidget *row :
         {static_cast<QWidget *>(f.stateBox()), static_cast<QWidget *>(f.detectorBox()),
          static_cast<QWidget *>(f.averageEdit())}) {
        // The average editor is hidden unless the state is Average, and a hidden row's geometry
        // says nothing about the layout.
        if (!row->isVisibleTo(f.form.get()))
            continue;
        const QRect box(row->mapTo(f.form.get(), QPoint(0, 0)), row->size());
        QVERIFY2(f.form->rect().contains(box), qPrintable(row->objectName()));
    }
    f.form->close();
    TraceConfigForm::setBorderColor(QColor());
}

// Supplies main() with the application object that widgets need. The test class is declared in
// this source file, so its moc output has to be included here as well.
QTEST_MAIN(TestTraceConfigForm)
#include "tst_traceconfigform.moc"

#include "core/values/freqvariant.h"
#include "ui/widgets/inputkeyboardwidget.h"
#include "ui/widgets/lineedit.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

// A settings group with two parameters that writes down every request in the
// order it arrives and answers each one as a real group does: it changes the
// value and asks the panels to re-read it.
class RecordingGroup : public QObject
{
    Q_OBJECT
public:
    QStringList calls;
    double centerHz = 1.5e9;
    int attDb = 10;

    QString centerText() const { return FreqVariant(centerHz, FreqVariant::Hz).toString(); }
    QString attText() const { return QStringLiteral("%1 dB").arg(attDb); }

public slots:
    void centerInputSlot(QString value, signed char unit)
    {
        calls << QStringLiteral("center input '%1' %2").arg(value).arg(int(unit));
        FreqVariant parsed;
        if (parsed.fromString(value, unit))
            centerHz = parsed.toDouble();
        emit showSignal();
    }
    void centerStepSlot(bool up)
    {
        calls << QStringLiteral("center step %1").arg(up ? "up" : "down");
        centerHz = up ? centerHz * 2 : centerHz / 2;
        emit showSignal();
    }
    void centerWheelSlot(int count)
    {
        calls << QStringLiteral("center wheel %1").arg(count);
        centerHz += count * 1e6;
        emit showSignal();
    }
    void attInputSlot(QString value, signed char unit)
    {
        calls << QStringLiteral("att input '%1' %2").arg(value).arg(int(unit));
        bool ok = false;
        const int db = value.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0).toInt(&ok);
        if (ok)
            attDb = db;
        emit showSignal();
    }
    void attStepSlot(bool up)
    {
        calls << QStringLiteral("att step %1").arg(up ? "up" : "down");
        attDb += up ? 10 : -10;
        emit showSignal();
    }
    void attWheelSlot(int count)
    {
        calls << QStringLiteral("att wheel %1").arg(count);
        attDb += count;
        emit showSignal();
    }

signals:
    void showSignal();
};

// A panel as the analysis panels build theirs: each editor wired to the
// slots of its parameter, and refreshed from the group on showSignal.
class TestPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TestPanel(RecordingGroup *group) : group(group)
    {
        auto *layout = new QVBoxLayout(this);
        center = new LineEdit(this);
        center->setObjectName(QStringLiteral("centerEdit"));
        center->setUnits({"Hz", "kHz", "MHz", "GHz"});
        att = new LineEdit(this);
        att->setObjectName(QStringLiteral("attEdit"));
        layout->addWidget(center);
        layout->addWidget(att);

        connect(center, &LineEdit::input, group, &RecordingGroup::centerInputSlot);
        connect(center, &LineEdit::returnPressed, group, &RecordingGroup::centerInputSlot);
        connect(center, &LineEdit::step, group, &RecordingGroup::centerStepSlot);
        connect(center, &LineEdit::wheel, group, &RecordingGroup::centerWheelSlot);
        connect(att, &LineEdit::input, group, &RecordingGroup::attInputSlot);
        connect(att, &LineEdit::returnPressed, group, &RecordingGroup::attInputSlot);
        connect(att, &LineEdit::step, group, &RecordingGroup::attStepSlot);
        connect(att, &LineEdit::wheel, group, &RecordingGroup::attWheelSlot);
        connect(group, &RecordingGroup::showSignal, this, &TestPanel::refresh);
        refresh();
    }

    // Deleting the editors moves the focus between them, and an editor that
    // loses it commits its text; the group's refresh must not reach a panel
    // that is already half destroyed.
    ~TestPanel() override { group->disconnect(this); }

    void refresh()
    {
        center->setValueText(group->centerText());
        att->setValueText(group->attText());
    }

    RecordingGroup *group;
    LineEdit *center;
    LineEdit *att;
};

namespace {

void clickKey(InputKeyBoardWidget *keypad, const char *name)
{
    auto *key = keypad->findChild<QPushButton *>(QLatin1String(name));
    QVERIFY2(key, name);
    key->click();
    QCoreApplication::sendPostedEvents();
}

void wheelOver(QWidget *target, int delta)
{
    QWheelEvent event(QPointF(5, 5), target->mapToGlobal(QPoint(5, 5)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(target, &event);
}

void inputpanelRunDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestInputPanel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typedValueCommitsOnReturnAndFocusOut();
    void keypadValuesReachTheirParameter();
    void refreshWaitsForTheEnd();

private:
    RecordingGroup *group = nullptr;
    TestPanel *panel = nullptr;
};

void TestInputPanel::init()
{
    group = new RecordingGroup;
    panel = new TestPanel(group);
    panel->resize(300, 80);
    panel->show();
    QApplication::setActiveWindow(panel);
    QVERIFY(QTest::qWaitForWindowActive(panel, 10000));
}

void TestInputPanel::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *keypad = qobject_cast<InputKeyBoardWidget *>(w))
            keypad->close();
    }
    inputpanelRunDeferredDeletes();
    delete panel;
    delete group;
}

void TestInputPanel::typedValueCommitsOnReturnAndFocusOut()
{
    QCOMPARE(panel->center->text(), QStringLiteral("1.5 GHz"));

    QTest::mouseClick(panel->center, Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
    QTRY_VERIFY_WITH_TIMEOUT(panel->center->hasFocus(), 10000);
    QCOMPARE(panel->center->selectedText(), panel->center->text()); // a click selects all
    QTest::keyClicks(panel->center, QStringLiteral("2.4 GHz"));
    QTest::keyClick(panel->center, Qt::Key_Return);
    QCOMPARE(group->calls, QStringList{"center input '2.4 GHz' 0"});
    QCOMPARE(group->centerHz, 2.4e9);
    QCOMPARE(panel->center->text(), QStringLiteral("2.4 GHz"));

    // Moving on commits the shown text once more; the other editor is untouched.
    QTest::mouseClick(panel->att, Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
    QTRY_VERIFY_WITH_TIMEOUT(panel->att->hasFocus(), 10000);
    QCOMPARE(group->calls, (QStringList{"center input '2.4 GHz' 0", "center input '2.4 GHz' 0"}));
    QTest::keyClicks(panel->att, QStringLiteral("20"));
    QTest::keyClick(panel->att, Qt::Key_Enter);
    QCOMPARE(group->calls.last(), QStringLiteral("att input '20' 0"));
    QCOMPARE(panel->att->text(), QStringLiteral("20 dB"));
}

void TestInputPanel::keypadValuesReachTheirParameter()
{
    LineEdit *center = panel->center;
    QTest::mouseClick(center, Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
    QTRY_VERIFY_WITH_TIMEOUT(center->hasFocus(), 10000);
    QTest::keyClicks(center, QStringLiteral("99")); // typed, never committed

    QTest::mouseDClick(center, Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
    InputKeyBoardWidget *keypad = center->keyboard();
    QVERIFY(keypad);
    QVERIFY(keypad->isVisible());
    QCOMPARE(keypad->display()->text(), QStringLiteral("1.5"));
    // The keypad took the focus: the editor committed the model's value, not
    // the typed one, and follows the model again.
    QTRY_VERIFY_WITH_TIMEOUT(!center->hasFocus(), 10000);
    QCOMPARE(group->calls, QStringList{"center input '1.5 GHz' 0"});
    QVERIFY(!center->isEditing());
    group->calls.clear();

    // Stepped: the group's new value comes back into the editor and the keypad.
    clickKey(keypad, "upup");
    QCOMPARE(group->calls, QStringList{"center step up"});
    QCOMPARE(center->text(), QStringLiteral("3 GHz"));
    QCOMPARE(keypad->display()->text(), QStringLiteral("3"));

    // Wheeled over the display and by the fine keys.
    wheelOver(keypad->display(), 240);
    clickKey(keypad, "down");
    QCOMPARE(group->calls, (QStringList{"center step up", "center wheel 2", "center wheel -1"}));
    QCOMPARE(center->text(), QStringLiteral("3.001 GHz"));

    // Typed on the keypad with a unit key.
    clickKey(keypad, "num1");
    clickKey(keypad, "num2");
    clickKey(keypad, "num3");
    clickKey(keypad, "num4");
    QCOMPARE(keypad->display()->text(), QStringLiteral("1 234"));
    clickKey(keypad, "unit2");
    QCOMPARE(group->calls.last(), QStringLiteral("center input '1234 MHz' 0"));
    QCOMPARE(group->centerHz, 1.234e9);
    QCOMPARE(center->text(), QStringLiteral("1.234 GHz"));
    QVERIFY(!keypad->isVisible());
    inputpanelRunDeferredDeletes();
    QVERIFY(!center->keyboard());

    // Enter without a unit key: the number in the unit the editor shows
    // ("1.234 GHz"), not in Hz.
    const int before = group->calls.size();
    QTest::mouseDClick(center, Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
    keypad = center->keyboard();
    QVERIFY(keypad);
    clickKey(keypad, "num5");
    clickKey(keypad, "enter");
    QCOMPARE(group->calls.last(), QStringLiteral("center input '5 GHz' 0"));
    QCOMPARE(group->centerHz, 5e9);
    QCOMPARE(group->calls.filter(QStringLiteral("att")), QStringList());
    QVERIFY(group->calls.size() > before);
}

// A refresh arriving while the user types is not shown; the next one after
// the commit is.
void TestInputPanel::refreshWaitsForTheEnd()
{
    LineEdit *center = panel->center;
    QTest::mouseClick(center, Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
    QTRY_VERIFY_WITH_TIMEOUT(center->hasFocus(), 10000);
    QTest::keyClicks(center, QStringLiteral("7"));
    group->centerHz = 2e6;
    panel->refresh();
    QCOMPARE(center->text(), QStringLiteral("7"));
    QTest::keyClick(center, Qt::Key_Return);
    QCOMPARE(group->calls, QStringList{"center input '7' 0"});
    QCOMPARE(center->text(), QStringLiteral("7 Hz"));
}

QTEST_MAIN(TestInputPanel)
#include "tst_inputpanel.moc"

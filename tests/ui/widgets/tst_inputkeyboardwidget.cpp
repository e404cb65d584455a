/*
 * Drives a numeric keypad pop-up through its form keys, the keyboard and the wheel, and checks
 * what its display shows and which signals it emits. Most cases are table-driven: a data slot
 * fills rows, and the test of the same name builds a fresh keypad for each row, loads it and
 * compares the outcome. The keypad does not compute new values itself; it asks through signals,
 * and the last tests join it to a button or a line editor to check that the answer comes back into
 * the display. Those tests also check object lifetime, which needs deferred deletes to be run by
 * hand, because the test body does not return to an event loop.
 */
#include "support/logcapture.h"
#include "ui/widgets/buttonkeyboardsession.h"
#include "ui/widgets/editkeyboardsession.h"
#include "ui/widgets/inputkeyboardwidget.h"
#include "ui/widgets/lineedit.h"
#include "ui/widgets/splitvalueunit.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>
#include <QtTest>

namespace {

const QStringList frequencyUnits = {"Hz", "kHz", "MHz", "GHz"};

// Where a key stands in the keypad's grid.
QPoint gridCell(InputKeyBoardWidget &keypad, const char *name)
{
    auto *grid = keypad.findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    auto *key = keypad.findChild<QPushButton *>(QLatin1String(name));
    // indexOf gives -1 for a widget the layout does not hold. That becomes (-1, -1), which no
    // expected cell equals, so the comparison in the test fails.
    const int index = grid->indexOf(key);
    if (index < 0)
        return {-1, -1};
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    // The column is x and the row is y, so expected cells are written as QPoint(column, row).
    return {column, row};
}

// Clicks a key of the form and lets its posted key event arrive.
void clickKey(InputKeyBoardWidget &keypad, const QString &name)
{
    auto *key = keypad.findChild<QPushButton *>(name);
    // On a missing key this returns from the helper only, before the click; the calling test goes
    // on, already marked as failed.
    QVERIFY2(key, qPrintable(name));
    key->click();
    QCoreApplication::sendPostedEvents();
}

void sendWheel(QWidget *target, int delta)
{
    // Only the angle delta is filled in, and the pixel delta stays null. Qt counts 120 units to a
    // wheel notch, so a delta of 240 means two notches.
    QWheelEvent event(QPointF(5, 5), target->mapToGlobal(QPoint(5, 5)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(target, &event);
}

// Deletions are deferred twice over: the keypad, then its binding.
void runDeferredDeletes()
{
    // Naming the event type matters: it also delivers deletes posted at the current loop level,
    // which a plain sendPostedEvents() holds back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestInputKeyBoardWidget : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void unitKeyArrangement_data();
    void unitKeyArrangement();
    void keys_data();
    void keys();
    void displayFilter_data();
    void displayFilter();
    void openingWithoutANumberShowsAnEmptyField_data();
    void openingWithoutANumberShowsAnEmptyField();
    void escapeDoublePress();
    void acceptInput_data();
    void acceptInput();
    void acceptInputDropsInvalidText();
    void unitTypedOnTheKeyboard_data();
    void unitTypedOnTheKeyboard();
    void stepAndFineKeys();
    void wheel_data();
    void wheel();
    void placement_data();
    void placement();
    void showAtPlacesTheKeypad();
    void buttonSessionRefreshesAfterTheModel();
    void openCloseLeavesNothing();
};

void TestInputKeyBoardWidget::cleanup()
{
    // The clock is static, so it outlives the keypad and the test that set it. escapeDoublePress
    // installs a lambda that refers to one of its local variables; left in place, it would read a
    // dead variable in the next test. Qt Test calls cleanup after every row, also after a failed
    // one.
    InputKeyBoardWidget::setDoublePressClock(nullptr);
    runDeferredDeletes();
}

// The names come in ascending order and fill the keys from the last name backwards, so the largest
// unit is on the first key. Up to four names use one column, more use two.
void TestInputKeyBoardWidget::unitKeyArrangement_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("keyTexts");
    QTest::addColumn<bool>("twoColumns");
    QTest::newRow("none") << QStringList() << QStringList{"", "", "", "", "", "", "", ""} << false;
    QTest::newRow("four frequency units")
        << frequencyUnits << QStringList{"GHz", "MHz", "kHz", "Hz", "", "", "", ""} << false;
    QTest::newRow("six") << QStringList{"a", "b", "c", "d", "e", "f"}
                         << QStringList{"f", "e", "d", "c", "b", "a", "", ""} << true;
    // There are eight keys: n8 goes to key 0, n1 to key 7, and n0 gets none.
    QTest::newRow("nine: the last eight")
        << QStringList{"n0", "n1", "n2", "n3", "n4", "n5", "n6", "n7", "n8"}
        << QStringList{"n8", "n7", "n6", "n5", "n4", "n3", "n2", "n1"} << true;
}

void TestInputKeyBoardWidget::unitKeyArrangement()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, keyTexts);
    QFETCH(bool, twoColumns);

    InputKeyBoardWidget keypad;
    keypad.setContent(QStringLiteral("1"), QStringLiteral("GHz"), names);
    QCOMPARE(keypad.unitKeyCount(), qMin(names.size(), 8));

    for (int i = 0; i < 8; ++i) {
        QPushButton *key = keypad.unitKey(i);
        // With six names, keys 6 and 7 are shown, since the second column is in use, but are blank
        // and disabled.
        const bool filled = i < names.size();
        QCOMPARE(key->text(), keyTexts.at(i));
        QCOMPARE(key->isEnabled(), filled);
        // The second column shows only in the two-column arrangement; with no
        // names every unit key is hidden.
        const bool shown = !names.isEmpty() && (i < 4 || twoColumns);
        // isHidden rather than isVisible: this keypad is never shown, so isVisible would be false
        // for every key, whatever the arrangement.
        QCOMPARE(!key->isHidden(), shown);
    }
    // The step keys stand to the right of the unit keys: in column 5 beside a single unit column,
    // and in column 6 once the second one takes column 5.
    const char *stepKeys[] = {"upup", "up", "down", "downdown"};
    for (int row = 0; row < 4; ++row)
        QCOMPARE(gridCell(keypad, stepKeys[row]), QPoint(twoColumns ? 6 : 5, row));
    // Object names count from 1 while unitKey counts from 0, so the second column is unit5 to
    // unit8.
    if (twoColumns) {
        for (int row = 0; row < 4; ++row)
            QCOMPARE(gridCell(keypad, qPrintable(QStringLiteral("unit%1").arg(5 + row))),
                     QPoint(5, row));
    }

    auto *label = keypad.findChild<QLabel *>(QStringLiteral("unitLabel"));
    QCOMPARE(label->isHidden(), names.isEmpty());
    // A new keypad has no unit chosen: the label stays empty until the first refresh.
    if (!names.isEmpty())
        QCOMPARE(label->text(), QString());
}

// Keys of the form on a display holding text, with the cursor at the given
// place (-1: at the end; -2: the whole text selected, as after opening).
void TestInputKeyBoardWidget::keys_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("digits are grouped")
        << "" << -1 << QStringList{"num1", "num2", "num3", "num4"} << "1 234";
    QTest::newRow("typing replaces the selection") << "5" << -2 << QStringList{"num7"} << "7";
    QTest::newRow("period on empty") << "" << -1 << QStringList{"dot"} << "0.";
    QTest::newRow("period on a sign") << "-" << -1 << QStringList{"dot"} << "-0.";
    QTest::newRow("second period refused") << "1.5" << -1 << QStringList{"dot"} << "1.5";
    QTest::newRow("period over the selection") << "1.5" << -2 << QStringList{"dot"} << "0.";
    // Unlike the row above, nothing is selected here: the point goes in at the cursor, after the
    // 1, and both sides stay.
    QTest::newRow("period inside keeps the digits") << "123" << 1 << QStringList{"dot"}
                                                    << "1.23";
    // Decimals are grouped in threes from the point to the right, so the lone digit comes last.
    QTest::newRow("decimals grouped") << "0." << -1
                                      << QStringList{"num1", "num2", "num3", "num4"}
                                      << "0.123 4";
    QTest::newRow("sign on") << "12" << -1 << QStringList{"minus"} << "-12";
    QTest::newRow("sign off") << "-12" << -1 << QStringList{"minus"} << "12";
    // With a selection the minus key replaces the text like a typed character; without one it
    // toggles the sign and keeps the digits, as in the two rows above.
    QTest::newRow("sign over the selection") << "12" << -2 << QStringList{"minus"} << "-";
    QTest::newRow("sign with the cursor in front keeps the digits")
        << "12" << 0 << QStringList{"minus"} << "-12";
    // Removing the 4 leaves three digits, so the grouping blank goes too.
    QTest::newRow("backspace at the end") << "1 234" << -1 << QStringList{"back"} << "123";
    // Position 2 is just after the blank. Deleting only the blank would change nothing, as
    // grouping would put it back, so the 1 goes instead.
    QTest::newRow("backspace over a blank deletes the digit before it")
        << "1 234" << 2 << QStringList{"back"} << "234";
    QTest::newRow("backspace removes the selection only")
        << "1 234" << -2 << QStringList{"back"} << "";
    QTest::newRow("clear") << "1 234" << -1 << QStringList{"clear"} << "";
    QTest::newRow("sign then digits") << "" << -1 << QStringList{"minus", "num5", "dot", "num2"}
                                      << "-5.2";
}

void TestInputKeyBoardWidget::keys()
{
    QFETCH(QString, start);
    QFETCH(int, cursor);
    QFETCH(QStringList, keys);
    QFETCH(QString, shown);

    InputKeyBoardWidget keypad;
    keypad.setContent(start, QString(), frequencyUnits);
    QLineEdit *display = keypad.display();
    // Start texts must already be grouped as the display groups them: "1 234" passes here, "1234"
    // would not.
    QCOMPARE(display->text(), start);
    // end(false) and setCursorPosition both drop the selection made by setContent. The -2 case
    // relies on that selection, so it needs a start text that is not empty.
    if (cursor == -1)
        display->end(false);
    else if (cursor >= 0)
        display->setCursorPosition(cursor);
    else
        QVERIFY(display->hasSelectedText());

    for (const QString &key : keys)
        clickKey(keypad, key);
    QCOMPARE(display->text(), shown);
}

void TestInputKeyBoardWidget::displayFilter_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("shown");
    // The integer part is grouped leftwards from the point, the decimals rightwards.
    QTest::newRow("grouped both ways") << "-1234567.12345" << "-1 234 567.123 45";
    QTest::newRow("percent signs dropped") << "50%" << "50";
    // A refused text leaves the display as it was, and 9 is what the test puts there first.
    QTest::newRow("text with a unit is refused") << "1.5 GHz" << "9";
    QTest::newRow("letters refused") << "abc" << "9";
}

void TestInputKeyBoardWidget::displayFilter()
{
    QFETCH(QString, given);
    QFETCH(QString, shown);
    InputKeyBoardWidget keypad;
    // Starting from 9 tells a refused text, which leaves the 9, from one that clears the field.
    keypad.setContent(QStringLiteral("9"), QString(), {});
    keypad.updateShowValue(given);
    QCOMPARE(keypad.display()->text(), shown);
}

// Opened from a button whose text carries no number (a strip button before
// its first refresh), the field is empty, not what it showed before.
void TestInputKeyBoardWidget::openingWithoutANumberShowsAnEmptyField_data()
{
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no text") << "" << "";
    QTest::newRow("placeholder") << "--" << "";
    QTest::newRow("letters") << "Auto" << "";
    QTest::newRow("a number") << "2.45" << "2.45";
}

void TestInputKeyBoardWidget::openingWithoutANumberShowsAnEmptyField()
{
    QFETCH(QString, opened);
    QFETCH(QString, shown);
    // The same text goes in by two routes: as the first content of a new keypad, and through
    // showValue into one that already shows a number. The second would expose a 9 left standing,
    // which is what updateShowValue does with text it refuses.
    InputKeyBoardWidget fresh;
    fresh.setContent(opened, QString(), frequencyUnits);
    QCOMPARE(fresh.display()->text(), shown);

    InputKeyBoardWidget reused;
    reused.setContent(QStringLiteral("9"), QString(), frequencyUnits);
    reused.showValue(opened, QString());
    QCOMPARE(reused.display()->text(), shown);
}

void TestInputKeyBoardWidget::escapeDoublePress()
{
    // The clock is moved by hand, so the test needs no waiting. Escapes come at 10000, 10050,
    // 10650, 11350 and 11750, with the key 1 at 10350. Gaps of 50 and 700 are refused, a gap of
    // 400 closes.
    qint64 now = 10000;
    InputKeyBoardWidget::setDoublePressClock([&now] { return now; });

    // The keypad must be on the heap, since WA_DeleteOnClose deletes it after the close. The
    // deletion is deferred, so the pointer may still be used until runDeferredDeletes; after that
    // only the guard may be asked.
    auto *keypad = new InputKeyBoardWidget;
    keypad->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<InputKeyBoardWidget> guard(keypad);
    keypad->showAt(QStringLiteral("12"), QString(), QPointF(400, 400), frequencyUnits);
    QSignalSpy closed(keypad, &InputKeyBoardWidget::closed);
    QLineEdit *display = keypad->display();

    QTest::keyClick(display, Qt::Key_Escape);
    QCOMPARE(closed.count(), 0); // one press does nothing
    now += 50;
    QTest::keyClick(display, Qt::Key_Escape);
    QCOMPARE(closed.count(), 0); // too quick
    now += 300;
    QTest::keyClick(display, Qt::Key_1); // another key in between
    now += 300;
    // The 1 broke the sequence, so this press counts as a first one, although another Escape came
    // 600 earlier.
    QTest::keyClick(display, Qt::Key_Escape);
    QCOMPARE(closed.count(), 0);
    now += 700;
    QTest::keyClick(display, Qt::Key_Escape);
    QCOMPARE(closed.count(), 0); // too slow
    // Opening had selected the 12, so the typed 1 replaced it.
    QCOMPARE(display->text(), QStringLiteral("1")); // Escape never reaches the display

    // The press that came too slowly started a new pair, and this one completes it.
    now += 400;
    QTest::keyClick(display, Qt::Key_Escape);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!keypad->isVisible());
    runDeferredDeletes();
    QVERIFY(guard.isNull());
}

void TestInputKeyBoardWidget::acceptInput_data()
{
    // The emitted text is the number without grouping blanks, a space, then the unit. The space
    // stays when there is no unit, hence "5 ", and " " for an empty display.
    QTest::addColumn<QString>("shownUnit"); // of the value the keypad opened with
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("emitted");
    // Keys run from the largest unit down, so with Hz to GHz unit1 is GHz and unit2 is MHz.
    QTest::newRow("unit key") << QString() << QStringList{"num1", "num2", "num3", "num4", "unit2"}
                              << "1234 MHz";
    QTest::newRow("enter: base unit") << QString() << QStringList{"num5", "enter"} << "5 ";
    QTest::newRow("enter on an empty display") << QString() << QStringList{"clear", "enter"}
                                               << " ";
    QTest::newRow("negative decimal in GHz")
        << QString() << QStringList{"minus", "num2", "dot", "num5", "unit1"} << "-2.5 GHz";
    // A value shown as "5.000 kHz": a bare 3 is 3 kHz, not 3 Hz.
    QTest::newRow("enter: the unit shown") << "kHz" << QStringList{"num3", "enter"} << "3 kHz";
    QTest::newRow("unit key over the unit shown")
        << "kHz" << QStringList{"num3", "unit2"} << "3 MHz";
    // A unit the keys do not offer is not one the editor's slot reads.
    QTest::newRow("enter: a unit without a key") << "dBm" << QStringList{"num3", "enter"} << "3 ";
}

void TestInputKeyBoardWidget::acceptInput()
{
    QFETCH(QString, shownUnit);
    QFETCH(QStringList, keys);
    QFETCH(QString, emitted);

    auto *keypad = new InputKeyBoardWidget;
    keypad->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<InputKeyBoardWidget> guard(keypad);
    keypad->showAt(QString(), shownUnit, QPointF(400, 400), frequencyUnits);
    // The spies must be in place before the keys are clicked, as the last click both emits and
    // closes.
    QSignalSpy input(keypad, &InputKeyBoardWidget::input);
    QSignalSpy closed(keypad, &InputKeyBoardWidget::closed);

    for (const QString &key : keys)
        clickKey(*keypad, key);

    QCOMPARE(input.count(), 1);
    QCOMPARE(input.first().at(0).toString(), emitted);
    // The second argument is 0 in every row; the unit travels in the text.
    QCOMPARE(int(input.first().at(1).value<qint8>()), 0);
    // At least one, not exactly one: the test leaves open how often closed is emitted during an
    // accept.
    QVERIFY(closed.count() >= 1);
    runDeferredDeletes();
    QVERIFY(guard.isNull());
}

// A unit's letters typed on the keyboard choose the unit they spell or
// begin, case aside, among the keys offered; the display keeps the number
// only, and letters that name no key change nothing.
void TestInputKeyBoardWidget::unitTypedOnTheKeyboard_data()
{
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<QString>("shownUnit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("emitted");
    const QStringList time{"ns", "us", "ms", "s"};
    const QStringList level{"dBm", "dBmV", "dBuV", "W", "V"};
    QTest::newRow("MHz where GHz is shown")
        << frequencyUnits << "GHz" << "100.008 MHz" << "100.008 MHz";
    QTest::newRow("its first letter, lower case") << frequencyUnits << "GHz" << "5k" << "5 kHz";
    // Among these units only ms begins with m, so one letter is enough even though s is shown.
    QTest::newRow("milli of a time") << time << "s" << "20 m" << "20 ms";
    QTest::newRow("seconds") << time << "ms" << "2s" << "2 s";
    // dBmV also begins with dBm, but a unit spelt in full wins over a longer one that it begins.
    QTest::newRow("dBm spelt out, not dBmV") << level << "dBuV" << "-30 dBm" << "-30 dBm";
    QTest::newRow("dBmV") << level << "dBm" << "10 dBmV" << "10 dBmV";
    // The x is ignored, so the number keeps the unit shown at opening.
    QTest::newRow("letters of no key") << frequencyUnits << "kHz" << "3 x" << "3 kHz";
    QTest::newRow("a second unit replaces the first")
        << frequencyUnits << "Hz" << "7 k G" << "7 GHz";
    // As a keyboard types them: Shift pressed before each capital and
    // released after it, "^" a press of Caps Lock (the letters after it come
    // as capitals without Shift until the next one).
    QTest::newRow("MHz, Shift for the capitals") << frequencyUnits << "GHz"
                                                 << "+100.008 MHz"
                                                 << "100.008 MHz";
    QTest::newRow("dBmV, Shift for the capitals") << level << "dBm"
                                                  << "+10 dBmV"
                                                  << "10 dBmV";
    // Caps Lock is toggled around B and again around V, so d and u arrive in lower case. The
    // presses of the lock key fall between the letters of the unit and must not break up the
    // spelling.
    QTest::newRow("dBuV, Caps Lock around the capital") << level << "dBm"
                                                        << "+-3 d^B^u^V^"
                                                        << "-3 dBuV";
}

// Types text into the keypad's display: key clicks as keyClicks sends them,
// or, after a leading "+", as a keyboard sends them (see the rows above).
static void typeIntoKeypad(QLineEdit *display, const QString &typed)
{
    if (!typed.startsWith(QLatin1Char('+'))) {
        QTest::keyClicks(display, typed);
        return;
    }
    bool capsLock = false;
    // mid(1) skips the leading "+", which is a marker and is not typed.
    for (const QChar c : typed.mid(1)) {
        if (c == QLatin1Char('^')) {
            QTest::keyClick(display, Qt::Key_CapsLock);
            capsLock = !capsLock;
            continue;
        }
        // A capital with the Shift modifier: QTest presses Shift before it
        // and releases it after, as the keyboard does.
        const bool shifted = c.isUpper() && !capsLock;
        // The key event's text takes its case from the character itself, so under Caps Lock a
        // capital arrives without the Shift modifier.
        QTest::keyClick(display, c.toLatin1(), shifted ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

void TestInputKeyBoardWidget::unitTypedOnTheKeyboard()
{
    QFETCH(QStringList, units);
    QFETCH(QString, shownUnit);
    QFETCH(QString, typed);
    QFETCH(QString, emitted);
    // This keypad lives on the stack and is not given WA_DeleteOnClose: a delete after the close
    // would free memory that is not on the heap.
    InputKeyBoardWidget keypad;
    keypad.showAt(QString(), shownUnit, QPointF(400, 400), units);
    QSignalSpy input(&keypad, &InputKeyBoardWidget::input);
    typeIntoKeypad(keypad.display(), typed);
    // Whatever was typed for the unit, the display must hold the number only; the chosen unit
    // appears in the emitted text.
    for (const QChar c : keypad.display()->text())
        QVERIFY2(!c.isLetter(), qPrintable(keypad.display()->text()));
    QTest::keyClick(keypad.display(), Qt::Key_Return);
    QCOMPARE(input.count(), 1);
    QCOMPARE(input.first().at(0).toString(), emitted);
}

void TestInputKeyBoardWidget::acceptInputDropsInvalidText()
{
    InputKeyBoardWidget keypad;
    keypad.setContent(QString(), QString(), frequencyUnits);
    keypad.show();
    QSignalSpy input(&keypad, &InputKeyBoardWidget::input);
    keypad.display()->setText(QStringLiteral("1e3"));
    keypad.acceptInput();
    QCOMPARE(input.count(), 0);
    QVERIFY(!keypad.isVisible());
}

// The double-arrow keys and the keyboard's Up and Down emit step with a direction; the
// single-arrow keys emit wheel with +1 or -1, like one notch. The display stays at 1 throughout,
// because nothing is connected here to answer the requests.
void TestInputKeyBoardWidget::stepAndFineKeys()
{
    InputKeyBoardWidget keypad;
    keypad.setContent(QStringLiteral("1"), QString(), frequencyUnits);
    QSignalSpy step(&keypad, &InputKeyBoardWidget::step);
    QSignalSpy wheel(&keypad, &InputKeyBoardWidget::wheel);

    clickKey(keypad, QStringLiteral("upup"));
    clickKey(keypad, QStringLiteral("downdown"));
    clickKey(keypad, QStringLiteral("up"));
    clickKey(keypad, QStringLiteral("down"));
    QTest::keyClick(keypad.display(), Qt::Key_Up);
    QTest::keyClick(keypad.display(), Qt::Key_Down);

    QCOMPARE(step.count(), 4);
    QCOMPARE(step.at(0).at(0).toBool(), true);
    QCOMPARE(step.at(1).at(0).toBool(), false);
    QCOMPARE(step.at(2).at(0).toBool(), true);
    QCOMPARE(step.at(3).at(0).toBool(), false);
    QCOMPARE(wheel.count(), 2);
    QCOMPARE(wheel.at(0).at(0).toInt(), 1);
    QCOMPARE(wheel.at(1).at(0).toInt(), -1);
    QCOMPARE(keypad.display()->text(), QStringLiteral("1"));
}

void TestInputKeyBoardWidget::wheel_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("count");
    QTest::newRow("two notches up") << 240 << 2;
    // The count is the delta divided by 120 and cut to a whole number; half a notch still emits,
    // with a count of 0.
    QTest::newRow("half a notch down") << -60 << 0;
    QTest::newRow("three notches down") << -360 << -3;
}

void TestInputKeyBoardWidget::wheel()
{
    QFETCH(int, delta);
    QFETCH(int, count);
    InputKeyBoardWidget keypad;
    keypad.setContent(QStringLiteral("1"), QString(), frequencyUnits);
    QSignalSpy wheel(&keypad, &InputKeyBoardWidget::wheel);
    sendWheel(keypad.display(), delta);
    QCOMPARE(wheel.count(), 1);
    QCOMPARE(wheel.first().at(0).toInt(), count);
}

// The keypad is 300 by 210 and keeps 5 pixels from the point. It goes above and left where it
// fits: 800 - 300 - 5 = 495 and 600 - 210 - 5 = 385. Otherwise it goes below and right, at the
// point plus 5.
void TestInputKeyBoardWidget::placement_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("near the top-left corner") << QPointF(100, 100) << QPoint(105, 105);
    QTest::newRow("away from the corner") << QPointF(800, 600) << QPoint(495, 385);
    QTest::newRow("last point below and right") << QPointF(305, 215) << QPoint(310, 220);
    // The limits are 305 and 215. At the limit itself the corner would be 0, and the keypad still
    // goes to the other side; one pixel further gives 306 - 305 = 1 and 216 - 215 = 1.
    QTest::newRow("first point above and left") << QPointF(306, 216) << QPoint(1, 1);
    // Each axis is decided on its own: x is 100 + 5 = 105, to the right, while y is 700 - 215 =
    // 485, above.
    QTest::newRow("fractions truncated") << QPointF(100.9, 700.9) << QPoint(105, 485);
}

void TestInputKeyBoardWidget::placement()
{
    QFETCH(QPointF, point);
    QFETCH(QPoint, topLeft);
    QCOMPARE(InputKeyBoardWidget::placement(point), topLeft);
}

void TestInputKeyBoardWidget::showAtPlacesTheKeypad()
{
    InputKeyBoardWidget keypad;
    QVERIFY(keypad.showAt(QStringLiteral("1.500"), QStringLiteral("GHz"), QPointF(600, 500),
                          frequencyUnits));
    QVERIFY(keypad.isVisible());
    // 600 - 305 = 295 and 500 - 215 = 285, the same rule as in placement.
    QCOMPARE(keypad.geometry(), QRect(295, 285, 300, 210));
    QCOMPARE(keypad.display()->text(), QStringLiteral("1.500"));
    // The whole value is selected, so the first key typed replaces it.
    QCOMPARE(keypad.display()->selectedText(), QStringLiteral("1.500"));
    keypad.close();
}

// The protocol of a display frame's value button: the settings group answers
// a request by rewriting the button, then the binding shows the new value.
void TestInputKeyBoardWidget::buttonSessionRefreshesAfterTheModel()
{
    QPushButton button(QStringLiteral("RBW 3 kHz"));
    const auto split = splitValueUnit(button.text());
    ButtonKeyboardSession *session = ButtonKeyboardSession::create(&button);
    QPointer<ButtonKeyboardSession> sessionGuard(session);
    InputKeyBoardWidget *keypad = session->keyboard();
    QPointer<InputKeyBoardWidget> keypadGuard(keypad);
    keypad->showAt(split.first, split.second, QPointF(400, 400), frequencyUnits);

    QStringList modelCalls;
    // These two connections stand in for the settings group and must be made before
    // connectKeyboard. Slots of a signal run in the order they were connected, so the button
    // already has its new text when the session reads it; the other way round, the keypad would
    // show the old value.
    connect(keypad, &InputKeyBoardWidget::step, &button, [&](bool up) {
        modelCalls << QStringLiteral("step %1").arg(up);
        button.setText(up ? QStringLiteral("RBW 10 kHz") : QStringLiteral("RBW 1 kHz"));
    });
    connect(keypad, &InputKeyBoardWidget::wheel, &button, [&](int count) {
        modelCalls << QStringLiteral("wheel %1").arg(count);
        button.setText(QStringLiteral("RBW 1.1 MHz"));
    });
    session->connectKeyboard();

    auto *label = keypad->findChild<QLabel *>(QStringLiteral("unitLabel"));
    QCOMPARE(keypad->display()->text(), QStringLiteral("3"));
    QCOMPARE(label->text(), QString());

    // One click runs the whole round: step(true), the button becomes "RBW 10 kHz", and the session
    // puts 10 into the display and kHz into the label.
    clickKey(*keypad, QStringLiteral("upup"));
    QCOMPARE(keypad->display()->text(), QStringLiteral("10"));
    QCOMPARE(label->text(), QStringLiteral("kHz"));
    clickKey(*keypad, QStringLiteral("up"));
    QCOMPARE(keypad->display()->text(), QStringLiteral("1.1"));
    QCOMPARE(label->text(), QStringLiteral("MHz"));
    QCOMPARE(modelCalls, (QStringList{"step 1", "wheel 1"}));

    // The test deletes neither object itself: closing the keypad has to be enough to free both.
    keypad->close();
    runDeferredDeletes();
    QVERIFY(keypadGuard.isNull());
    QVERIFY(sessionGuard.isNull());
}

// Each opening builds a keypad and a binding; both must be gone after the close.
void TestInputKeyBoardWidget::openCloseLeavesNothing()
{
    QWidget window;
    auto *editor = new LineEdit(&window);
    editor->setUnits(frequencyUnits);
    window.show();

    // The keypad logs its destruction. Each pop-up also asks for the keyboard,
    // which the offscreen platform can't give: lines kept out of the output.
    LogCapture log;
    constexpr int cycles = 1000;
    int survivors = 0;
    for (int i = 0; i < cycles; ++i) {
        editor->setValueText(QStringLiteral("%1 MHz").arg(i));
        editor->openKeyboard();
        // Both pointers are taken while the keypad is open; they turn null by themselves when the
        // objects die, which is what the check after the deferred deletes reads.
        QPointer<InputKeyBoardWidget> keypad(editor->keyboard());
        QPointer<EditKeyboardSession> session(editor->keyboardSession());
        // An opening that failed counts as a survivor, so the test fails below, and the loop stops
        // before using a null keypad.
        if (!keypad || !session || !keypad->isVisible()) {
            ++survivors;
            break;
        }
        // Close the way a user does, in turn: an accepted entry or the owner.
        if (i % 2 == 0)
            clickKey(*keypad, QStringLiteral("enter"));
        else
            keypad->close();
        runDeferredDeletes();
        if (keypad || session)
            ++survivors;
    }

    QCOMPARE(survivors, 0);
    // One destruction for each cycle: fewer would mean a leaked keypad, more would mean that an
    // opening built more than one.
    QCOMPARE(log.texts().filter(QStringLiteral("~InputKeyBoardWidget")).size(), cycles);
    // The pointers above cover only the keypads the editor reported; this looks for others among
    // all top-level windows.
    int keypadsLeft = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        keypadsLeft += qobject_cast<InputKeyBoardWidget *>(w) != nullptr;
    QCOMPARE(keypadsLeft, 0);
}

// The test class is declared in a .cpp file, so its moc output has to be included here, after the
// class.
QTEST_MAIN(TestInputKeyBoardWidget)
#include "tst_inputkeyboardwidget.moc"

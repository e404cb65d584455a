/*
 * Drives a LineEdit with hand-made mouse, key and focus events and checks what it shows, what it
 * commits and how it works with its keypad. Each test starts from an editor showing "1.500 GHz"
 * with four units, and QSignalSpy records the signals. The events are delivered directly and
 * synchronously to a window that no test shows, so the results can be compared right after each
 * call. The skip flag for focus-out commits is static and thus shared by all editors, which is why
 * it is reset both before and after each test.
 */
#include "ui/widgets/inputkeyboardwidget.h"
#include "ui/widgets/lineedit.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// The local position keeps its fraction, so tests can send moves smaller than a pixel. A move has
// no button of its own, only held ones in buttons; for a release the caller passes Qt::NoButton
// there, since nothing is held any more.
void sendMouse(QWidget *target, QEvent::Type type, const QPointF &pos,
               Qt::MouseButtons buttons = Qt::LeftButton)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, target->mapToGlobal(pos.toPoint()), button, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Only the event is sent and the application's real focus does not change, so a test can send it
// several times in a row.
void sendFocusOut(QWidget *target)
{
    QFocusEvent event(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(target, &event);
}

void closeKeyboardOf(LineEdit &editor)
{
    if (InputKeyBoardWidget *keypad = editor.keyboard())
        keypad->close();
    // No event loop runs between the steps of a test, so pending deleteLater() calls are carried
    // out here by asking for their event type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A non-zero unit code is appended to the text, so comparing with a plain "5 MHz" also asserts
// that the code was 0. The text "5" with code 2 would read "5 (unit 2)".
QStringList committed(const QSignalSpy &spy)
{
    QStringList texts;
    for (const QList<QVariant> &args : spy) {
        texts << args.at(0).toString();
        if (args.at(1).value<qint8>() != 0)
            texts.last() += QStringLiteral(" (unit %1)").arg(int(args.at(1).value<qint8>()));
    }
    return texts;
}

} // namespace

class TestLineEdit : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void flags_data();
    void flags();
    void pressReportsItsRow_data();
    void pressReportsItsRow();
    void clickSelectsAll_data();
    void clickSelectsAll();
    void refreshIgnoredWhileEditing();
    void doubleClickWorksOnTheModelValue();
    void returnThenFocusOutCommitsTwice();
    void skipFocusOutCommit();
    void skipSetDuringTheCommitIsCleared();
    void noUnitsNoUnitKeys();
    void closeCutsTheKeypadOff();

private:
    // Child of the window and deleted along with it.
    LineEdit *editor = nullptr;
    QWidget *window = nullptr;
};

// QtTest calls this before each test function and again before each data row, so no row sees the
// state another one left.
void TestLineEdit::init()
{
    window = new QWidget;
    window->resize(300, 60);
    editor = new LineEdit(window);
    editor->setGeometry(10, 10, 200, 24);
    editor->setUnits({"Hz", "kHz", "MHz", "GHz"});
    editor->setValueText(QStringLiteral("1.500 GHz"));
    LineEdit::setSkipFocusOutCommit(false);
}

void TestLineEdit::cleanup()
{
    // The keypad goes first, while the editor that leads to it still exists.
    closeKeyboardOf(*editor);
    delete window;
    LineEdit::setSkipFocusOutCommit(false);
}

// Events in turn, then the four flags.
void TestLineEdit::flags_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("valueTextMode");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("moved");
    QTest::newRow("press") << QStringList{"press"} << false << true << true << false;
    QTest::newRow("press, move") << QStringList{"press", "move"} << false << true << true << true;
    // The nudge ends at (100.4, 11.7), which rounds to the pressed pixel (100, 12) and so does not
    // count as a move.
    QTest::newRow("press, sub-pixel move")
        << QStringList{"press", "nudge"} << false << true << true << false;
    QTest::newRow("click") << QStringList{"press", "release"} << false << true << false << false;
    QTest::newRow("drag") << QStringList{"press", "move", "release"} << false << true << false
                          << false;
    QTest::newRow("double-click") << QStringList{"press", "release", "dclick"} << true << true
                                  << false << false;
    // End types no text, yet it is enough to leave the value text mode.
    QTest::newRow("double-click, key")
        << QStringList{"dclick", "key"} << false << true << false << false;
    // Return ends the editing but not the press: the button is still down, so a later release
    // still selects all.
    QTest::newRow("press, Return") << QStringList{"press", "return"} << false << false << true
                                   << false;
    QTest::newRow("click, focus-out")
        << QStringList{"press", "release", "focusout"} << false << false << false << false;
    // Focus-out ends the editing and leaves the value text mode on.
    QTest::newRow("double-click, focus-out")
        << QStringList{"dclick", "focusout"} << true << false << false << false;
}

void TestLineEdit::flags()
{
    QFETCH(QStringList, events);
    QFETCH(bool, valueTextMode);
    QFETCH(bool, editing);
    QFETCH(bool, pressed);
    QFETCH(bool, moved);

    const QPointF at(100, 12);
    for (const QString &event : events) {
        if (event == QLatin1String("press"))
            sendMouse(editor, QEvent::MouseButtonPress, at);
        else if (event == QLatin1String("move"))
            sendMouse(editor, QEvent::MouseMove, at + QPointF(1, 0));
        else if (event == QLatin1String("nudge"))
            sendMouse(editor, QEvent::MouseMove, at + QPointF(0.4, -0.3));
        else if (event == QLatin1String("release"))
            sendMouse(editor, QEvent::MouseButtonRelease, at, Qt::NoButton);
        else if (event == QLatin1String("dclick"))
            sendMouse(editor, QEvent::MouseButtonDblClick, at);
        else if (event == QLatin1String("key"))
            QTest::keyClick(editor, Qt::Key_End);
        else if (event == QLatin1String("return"))
            QTest::keyClick(editor, Qt::Key_Return);
        else if (event == QLatin1String("focusout"))
            sendFocusOut(editor);
        else
            QFAIL(qPrintable(event));
    }
    QCOMPARE(editor->isValueTextMode(), valueTextMode);
    QCOMPARE(editor->isEditing(), editing);
    // pressed and moved show through the click rule: a release selects all
    // only after a press without a move.
    editor->deselect();
    // Earlier selections were dropped just above, so a full selection now comes from this release.
    // In the "click" row the first release has already ended the press, and this one selects
    // nothing.
    sendMouse(editor, QEvent::MouseButtonRelease, at, Qt::NoButton);
    QCOMPARE(editor->selectedText() == editor->text(), pressed && !moved);
}

void TestLineEdit::pressReportsItsRow_data()
{
    QTest::addColumn<QVariant>("row");
    QTest::addColumn<int>("reported");
    // Setting a dynamic property to an invalid QVariant removes it, so this row covers an editor
    // without a row, which reports 0.
    QTest::newRow("no row property") << QVariant() << 0;
    QTest::newRow("row 3") << QVariant(3) << 3;
}

void TestLineEdit::pressReportsItsRow()
{
    QFETCH(QVariant, row);
    QFETCH(int, reported);
    editor->setProperty("row", row);
    QSignalSpy select(editor, &LineEdit::select);
    sendMouse(editor, QEvent::MouseButtonPress, QPointF(20, 12));
    QCOMPARE(select.count(), 1);
    QCOMPARE(select.first().at(0).toInt(), reported);
    QCOMPARE(select.first().at(1).toInt(), 0);
}

void TestLineEdit::clickSelectsAll_data()
{
    QTest::addColumn<QPointF>("releaseAt");
    QTest::addColumn<bool>("all");
    QTest::newRow("same point") << QPointF(195, 12) << true;
    // (195.3, 11.6) rounds to (195, 12), the pressed pixel, and is still a click.
    QTest::newRow("same whole pixel") << QPointF(195.3, 11.6) << true;
    QTest::newRow("one pixel away") << QPointF(196, 12) << false;
}

void TestLineEdit::clickSelectsAll()
{
    QFETCH(QPointF, releaseAt);
    QFETCH(bool, all);
    // Pressed near the end of the right-aligned text, so a drag selects little.
    sendMouse(editor, QEvent::MouseButtonPress, QPointF(195, 12));
    // The move is sent even when it ends on the pressed point, so the mere arrival of a move event
    // must not count as a drag.
    sendMouse(editor, QEvent::MouseMove, releaseAt);
    sendMouse(editor, QEvent::MouseButtonRelease, releaseAt, Qt::NoButton);
    QCOMPARE(editor->selectedText() == editor->text(), all);
}

void TestLineEdit::refreshIgnoredWhileEditing()
{
    sendMouse(editor, QEvent::MouseButtonPress, QPointF(20, 12));
    editor->setText(QStringLiteral("2"));
    editor->setValueText(QStringLiteral("3.000 GHz"));
    QCOMPARE(editor->text(), QStringLiteral("2"));
    // The stored text is checked as well as the shown one: a refresh during editing is dropped
    // entirely, not kept for later.
    QCOMPARE(editor->storedText(), QStringLiteral("1.500 GHz"));

    QTest::keyClick(editor, Qt::Key_Return);
    editor->setValueText(QStringLiteral("2.000 Hz"));
    QCOMPARE(editor->text(), QStringLiteral("2.000 Hz"));
    QCOMPARE(editor->storedText(), QStringLiteral("2.000 Hz"));
}

// A text typed but not committed is not what the keypad or a commit after a
// double-click see: they take the value the model wrote last.
void TestLineEdit::doubleClickWorksOnTheModelValue()
{
    QSignalSpy commits(editor, &LineEdit::returnPressed);
    sendMouse(editor, QEvent::MouseButtonPress, QPointF(20, 12));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("77"));
    QCOMPARE(editor->text(), QStringLiteral("77"));

    sendMouse(editor, QEvent::MouseButtonDblClick, QPointF(20, 12));
    InputKeyBoardWidget *keypad = editor->keyboard();
    QVERIFY(keypad);
    QVERIFY(keypad->isVisible());
    // The keypad starts from the number in the stored "1.500 GHz", not from the typed "77".
    QCOMPARE(keypad->display()->text(), QStringLiteral("1.500"));
    QCOMPARE(keypad->unitKeyCount(), 4);
    QCOMPARE(editor->valueText(), QStringLiteral("1.500 GHz"));
    // The editor is 24 pixels high, so (0, 24) is its lower left corner, the point the keypad is
    // placed from.
    QCOMPARE(keypad->pos(), InputKeyBoardWidget::placement(editor->mapToGlobal(QPoint(0, 24))));

    sendFocusOut(editor);
    // The double-click switched to the value text mode, so the commit sends the stored value
    // although "77" was typed.
    QCOMPARE(committed(commits), QStringList{"1.500 GHz"});

    // Once the user types again, the shown text is the value, Return included.
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(committed(commits), (QStringList{"1.500 GHz", "77"}));
}

void TestLineEdit::returnThenFocusOutCommitsTwice()
{
    QSignalSpy commits(editor, &LineEdit::returnPressed);
    // Set without a press, so the commits below do not depend on editing having been started.
    editor->setText(QStringLiteral("5 MHz"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(committed(commits), QStringList{"5 MHz"});
    sendFocusOut(editor);
    // Repeated commits are not filtered: a receiver has to cope with the same text arriving twice.
    QCOMPARE(committed(commits), (QStringList{"5 MHz", "5 MHz"}));
}

void TestLineEdit::skipFocusOutCommit()
{
    QSignalSpy commits(editor, &LineEdit::returnPressed);
    LineEdit::setSkipFocusOutCommit(true);
    sendMouse(editor, QEvent::MouseButtonPress, QPointF(20, 12));
    sendFocusOut(editor);
    QCOMPARE(commits.count(), 0);
    // The flag works once. The focus-out that it silences also clears it and still ends the
    // editing, so the next focus-out commits again.
    QVERIFY(!LineEdit::skipFocusOutCommit());
    QVERIFY(!editor->isEditing());

    sendFocusOut(editor);
    QCOMPARE(committed(commits), QStringList{"1.500 GHz"});
}

// A commit that itself swallows an event (the playback lock) must not make
// the next, unrelated focus-out lose its commit.
void TestLineEdit::skipSetDuringTheCommitIsCleared()
{
    QSignalSpy commits(editor, &LineEdit::returnPressed);
    // The lambda runs inside the emission, in the middle of sendFocusOut(). The editor therefore
    // has to clear the flag after emitting; clearing it only before would leave it set for the
    // next focus-out.
    auto connection = connect(editor, &LineEdit::returnPressed, this,
                              [] { LineEdit::setSkipFocusOutCommit(true); });
    sendFocusOut(editor);
    disconnect(connection);
    QCOMPARE(commits.count(), 1);
    QVERIFY(!LineEdit::skipFocusOutCommit());
    sendFocusOut(editor);
    QCOMPARE(commits.count(), 2);
}

void TestLineEdit::noUnitsNoUnitKeys()
{
    editor->setUnits({});
    editor->openKeyboard();
    InputKeyBoardWidget *keypad = editor->keyboard();
    QVERIFY(keypad);
    QCOMPARE(keypad->unitKeyCount(), 0);
    // isHidden() tells whether the key itself was hidden, while isVisible() would also be false
    // because of a hidden parent. The loop relies on the keypad having at least eight unit keys,
    // whatever units are set.
    for (int i = 0; i < 8; ++i)
        QVERIFY(keypad->unitKey(i)->isHidden());
    // The label is looked up by its object name, so renaming it in the keypad breaks this line.
    QVERIFY(keypad->findChild<QLabel *>(QStringLiteral("unitLabel"))->isHidden());
}

void TestLineEdit::closeCutsTheKeypadOff()
{
    editor->openKeyboard();
    InputKeyBoardWidget *keypad = editor->keyboard();
    QVERIFY(keypad);
    editor->setValueText(QStringLiteral("2.000 GHz"));
    // While the editor is open, a new model value passes through to the keypad's display, number
    // part only.
    QCOMPARE(keypad->display()->text(), QStringLiteral("2.000"));

    editor->close();
    editor->setValueText(QStringLiteral("7.000 GHz"));
    // The pointer is used after close(), so closing the editor must not delete the keypad at once;
    // it only stops the updates.
    QCOMPARE(keypad->display()->text(), QStringLiteral("2.000"));
}

QTEST_MAIN(TestLineEdit)
#include "tst_lineedit.moc"

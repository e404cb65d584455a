#pragma once

#include "ui/widgets/inputkeyboardwidget.h"
#include "ui/widgets/lineedit.h"

#include <QPushButton>
#include <QtTest>

// Keys a number into the on-screen keypad of an editor as a user does: a
// double-click opens the keypad, its digit, point and sign keys are clicked
// one by one, then the unit key of that name or, without one, Enter. The
// keys take effect on the next turns of the event loop: wait for what the
// entry changes. False, with a test failure, when the keypad did not open or
// lacks a key.
inline bool keyInOnKeypad(LineEdit *editor, const QString &number, const QString &unitKey = {})
{
    if (!editor) {
        QTest::qFail("no editor to open the keypad from", __FILE__, __LINE__);
        return false;
    }
    QTest::mouseDClick(editor, Qt::LeftButton);
    InputKeyBoardWidget *keypad = editor->keyboard();
    if (!keypad) {
        QTest::qFail("a double-click opened no keypad", __FILE__, __LINE__);
        return false;
    }
    const auto click = [keypad](const QString &name) {
        auto *key = keypad->findChild<QPushButton *>(name);
        if (!key || !key->isEnabled())
            return false;
        QTest::mouseClick(key, Qt::LeftButton);
        return true;
    };
    QStringList keys;
    for (const QChar c : number) {
        if (c.isDigit())
            keys << QStringLiteral("num") + c;
        else if (c == QLatin1Char('.'))
            keys << QStringLiteral("dot");
        else if (c == QLatin1Char('-'))
            keys << QStringLiteral("minus");
    }
    if (unitKey.isEmpty()) {
        keys << QStringLiteral("enter");
    } else {
        QString found;
        for (int i = 0; i < keypad->unitKeyCount(); ++i) {
            if (keypad->unitKey(i) && keypad->unitKey(i)->text() == unitKey)
                found = keypad->unitKey(i)->objectName();
        }
        keys << found;
    }
    for (const QString &key : qAsConst(keys)) {
        if (!click(key)) {
            QTest::qFail(qPrintable(QStringLiteral("the keypad has no key \"%1\"").arg(key)),
                         __FILE__, __LINE__);
            return false;
        }
    }
    return true;
}

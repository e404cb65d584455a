#pragma once

#include "ui/widgets/buttonstep.h"
#include "ui/widgets/lineedit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QLayout>
#include <QPair>
#include <QtTest>

// What a user does to one control of a settings panel, for tables of
// connection tests: the row names the control and the action.
enum PanelAction
{
    Keypad,  // the keypad's text with its unit argument
    Typed,   // text typed, then Return
    PadStep, // the keypad's step keys: argument 1 up, 0 down
    Wheel,   // the keypad's wheel: argument notches
    UpKey,   // the up key beside the editor
    DownKey, // the down key
    Choose,  // a combo box item chosen by its text
    Click    // a check box or push button clicked
};

// The step key a panel placed into the layout of that name, else null.
inline ButtonStep *stepKeyIn(QWidget *panel, const QString &layoutName)
{
    auto *layout = panel->findChild<QLayout *>(layoutName);
    if (!layout || layout->count() != 1)
        return nullptr;
    return qobject_cast<ButtonStep *>(layout->itemAt(0)->widget());
}

// Does `action` to the control `name` of the panel; the step keys are looked
// for in `keyLayouts` (up, down). A control that is missing or that the user
// could not reach fails the test: check QTest::currentTestFailed() after it.
inline void actOnPanel(QWidget *panel, const QString &name, int action, const QString &text,
                       int argument, const QPair<QString, QString> &keyLayouts = {})
{
    auto *editor = panel->findChild<LineEdit *>(name);
    switch (PanelAction(action)) {
    case Keypad:
        QVERIFY(editor);
        editor->inputSet(text, qint8(argument));
        break;
    case Typed:
        QVERIFY(editor && editor->isEnabled());
        editor->clear();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        break;
    case PadStep:
        QVERIFY(editor);
        editor->stepF(argument != 0);
        break;
    case Wheel:
        QVERIFY(editor);
        editor->wheelF(argument);
        break;
    case UpKey:
    case DownKey: {
        ButtonStep *key = stepKeyIn(panel, action == UpKey ? keyLayouts.first : keyLayouts.second);
        QVERIFY(key);
        QTest::mousePress(key, Qt::LeftButton);
        break;
    }
    case Choose: {
        auto *box = panel->findChild<QComboBox *>(name);
        QVERIFY(box);
        const int index = box->findText(text, Qt::MatchExactly);
        QVERIFY(index >= 0);
        box->setCurrentIndex(index);
        // A user's choice emits both, in this order.
        emit box->activated(index);
        emit box->textActivated(text);
        break;
    }
    case Click: {
        auto *button = panel->findChild<QAbstractButton *>(name);
        QVERIFY(button && button->isEnabled());
        button->click();
        break;
    }
    }
}

// The pixel is of the light text colour of the dark style rather than of a ground.
inline bool isLightPixel(QRgb pixel)
{
    return qGray(pixel) > 120;
}

inline int lightPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += isLightPixel(image.pixel(x, y)) ? 1 : 0;
    return count;
}

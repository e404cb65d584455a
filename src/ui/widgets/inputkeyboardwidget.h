#pragma once

#include "core/widgets/doubleclickchecker.h"

#include <QMap>
#include <QPointF>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QValidator;

namespace Ui {
class InputKeyBoardWidget;
}

// The on-screen keypad: a frameless pop-up with digit, sign, point, unit, step
// and fine keys over a one-line display. It is built for one entry by its
// binding (EditKeyboardSession, ButtonKeyboardSession), which sets
// delete-on-close on it, and emits the same requests as a value editor.
class InputKeyBoardWidget : public QWidget
{
    Q_OBJECT
public:
    explicit InputKeyBoardWidget(QWidget *parent = nullptr);
    ~InputKeyBoardWidget() override;

    // Loads the value, its unit and the unit names offered as keys (the last
    // eight at most, last name on the first key).
    void setContent(const QString &value, const QString &unit, const QStringList &unitNames);
    // setContent, then opens next to the point: above and to the left of it,
    // or below / to the right where the screen's top / left edge is too near.
    bool showAt(const QString &value, const QString &unit, const QPointF &globalPoint,
                const QStringList &unitNames);
    void showValue(const QString &value, const QString &unit);
    // Emits the display's number with the chosen unit word (without a unit
    // key: the unit shown, when it is one of the keys), when it is a
    // number, and closes the keypad.
    void acceptInput();
    // Delivers a key to the display as if typed, on the next turn of the event loop.
    void postKey(int key);

    // Top-left corner of a keypad opened at the point.
    static QPoint placement(const QPointF &globalPoint);
    // Replaces the clock of the double-press detector shared by all keypads.
    static void setDoublePressClock(DoubleClickChecker::Clock clock);

    int unitKeyCount() const { return unitCount; }
    QString chosenUnit() const { return unitText; }
    QLineEdit *display() const;
    QPushButton *unitKey(int index) const { return unitKeys.value(index); }
    QValidator *validatorOf(int kind) const { return validators.value(kind); }

public slots:
    void updateShowValue(const QString &value);

signals:
    void input(QString value, qint8 unit = 0);
    void step(bool up);
    void wheel(int count = 1);
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void on_keyBoardLineEdit_textEdited(const QString &text);
    void on_keyBoardLineEdit_returnPressed();
    void on_num0_clicked() { postKey(Qt::Key_0); }
    void on_num1_clicked() { postKey(Qt::Key_1); }
    void on_num2_clicked() { postKey(Qt::Key_2); }
    void on_num3_clicked() { postKey(Qt::Key_3); }
    void on_num4_clicked() { postKey(Qt::Key_4); }
    void on_num5_clicked() { postKey(Qt::Key_5); }
    void on_num6_clicked() { postKey(Qt::Key_6); }
    void on_num7_clicked() { postKey(Qt::Key_7); }
    void on_num8_clicked() { postKey(Qt::Key_8); }
    void on_num9_clicked() { postKey(Qt::Key_9); }
    void on_dot_clicked() { postKey(Qt::Key_Period); }
    void on_minus_clicked() { postKey(Qt::Key_Minus); }
    void on_back_clicked() { postKey(Qt::Key_Backspace); }
    void on_enter_clicked() { postKey(Qt::Key_Enter); }
    void on_clear_clicked();
    void on_unit1_clicked() { chooseUnit(0); }
    void on_unit2_clicked() { chooseUnit(1); }
    void on_unit3_clicked() { chooseUnit(2); }
    void on_unit4_clicked() { chooseUnit(3); }
    void on_unit5_clicked() { chooseUnit(4); }
    void on_unit6_clicked() { chooseUnit(5); }
    void on_unit7_clicked() { chooseUnit(6); }
    void on_unit8_clicked() { chooseUnit(7); }
    void on_upup_clicked() { emit step(true); }
    void on_downdown_clicked() { emit step(false); }
    void on_up_clicked() { emit wheel(1); }
    void on_down_clicked() { emit wheel(-1); }

private:
    void showOpeningValue(const QString &value);
    bool filterKey(int key);
    void chooseUnit(int index);
    bool typeUnitLetters(const QString &text);
    QString offeredUnitFor(const QString &letters) const;
    void arrangeUnitKeys(bool twoColumns);
    QValidator *currentValidator() const { return validators.value(inputKind); }
    bool currentValidatorAccepts(const QString &text) const;
    void deleteSelection();

    int keypadWidth = 300;
    int keypadHeight = 210;
    int unitCount = 0;
    QVector<QPushButton *> unitKeys;
    QString unitText;
    // The letters of a unit typed on the keyboard so far ("M", "MH").
    QString typedUnit;
    // The unit of the value the keypad opened with, and the unit keys offered.
    QString shownUnit;
    QStringList offeredUnits;
    QMap<int, QValidator *> validators;
    int inputKind = 0;
    Ui::InputKeyBoardWidget *ui;
};

#include "ui/widgets/inputkeyboardwidget.h"

#include "core/util/texthelpers.h"
#include "ui/widgets/numbertextvalidator.h"

#include "ui_inputkeyboardwidget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QRegularExpressionValidator>
#include <QWheelEvent>

#include <memory>

namespace {

// Input kinds: which validator checks the display. Only the number kinds are
// ever selected; the others are kept for entries of dates, times and addresses.
enum InputKind { NumberKind = 0, DateKind = 1, TimeKind = 2, AddressKind = 3, NumberKind2 = 4 };

// Two presses of the same key count as one double press between these bounds.
constexpr int DoublePressMinMs = 100;
constexpr int DoublePressMaxMs = 700;

constexpr int KeypadWidth = 300;
constexpr int KeypadHeight = 210;

std::unique_ptr<DoubleClickChecker> &sharedCheckerSlot()
{
    static std::unique_ptr<DoubleClickChecker> checker;
    return checker;
}

// One detector for every keypad, so a double Escape is recognised across keys
// of all keypads alike.
DoubleClickChecker &doublePressChecker()
{
    std::unique_ptr<DoubleClickChecker> &slot = sharedCheckerSlot();
    if (!slot)
        slot = std::make_unique<DoubleClickChecker>(DoublePressMinMs, DoublePressMaxMs);
    return *slot;
}

QString withoutWhitespace(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace())
            out.append(c);
    }
    return out;
}

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_CapsLock:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return true;
    default:
        return false;
    }
}

} // namespace

InputKeyBoardWidget::InputKeyBoardWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::InputKeyBoardWidget)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::WindowModal);

    auto *number = new NumberTextValidator(this);
    validators.insert(NumberKind, number);
    validators.insert(DateKind,
                      new QRegularExpressionValidator(
                          QRegularExpression(QStringLiteral(
                              "\\d{4}(\\.|-)(0?[0-9]|1[0-2])(\\.|-)(3[0-1]|[0-2][0-9]|[0-9])")),
                          this));
    validators.insert(TimeKind,
                      new QRegularExpressionValidator(
                          QRegularExpression(QStringLiteral(
                              "(2[0-3]|[0-1][0-9]|[0-9])(\\.|:)([0-5][0-9]|[0-9])(\\.|:)([0-5][0-9]|"
                              "[0-9])")),
                          this));
    validators.insert(AddressKind,
                      new QRegularExpressionValidator(
                          QRegularExpression(QStringLiteral(
                              "((2(5[0-5]|[0-4]\\d))|[0-1]?\\d{1,2})(\\.((2(5[0-5]|[0-4]\\d))|[0-1]?"
                              "\\d{1,2})){3}")),
                          this));
    validators.insert(NumberKind2, number);

    ui->keyBoardLineEdit->setValidator(number);
    ui->keyBoardLineEdit->setFocus();

    unitKeys = {ui->unit1, ui->unit2, ui->unit3, ui->unit4,
                ui->unit5, ui->unit6, ui->unit7, ui->unit8};
    ui->keyBoardLineEdit->installEventFilter(this);
}

InputKeyBoardWidget::~InputKeyBoardWidget()
{
    qDebug() << "~InputKeyBoardWidget";
    delete ui;
}

QLineEdit *InputKeyBoardWidget::display() const
{
    return ui->keyBoardLineEdit;
}

void InputKeyBoardWidget::setDoublePressClock(DoubleClickChecker::Clock clock)
{
    sharedCheckerSlot() =
        clock ? std::make_unique<DoubleClickChecker>(DoublePressMinMs, DoublePressMaxMs,
                                                     std::move(clock))
              : nullptr;
}

void InputKeyBoardWidget::setContent(const QString &value, const QString &unit,
                                     const QStringList &unitNames)
{
    inputKind = NumberKind;
    showOpeningValue(value);
    ui->unitLabel->setText(unit);
    shownUnit = unit;
    offeredUnits = unitNames;
    ui->keyBoardLineEdit->setValidator(currentValidator());

    const int n = unitNames.size();
    unitCount = n;
    ui->keyBoardLineEdit->selectAll();

    if (unitNames.isEmpty()) {
        ui->unitLabel->hide();
    } else {
        ui->unitLabel->setText(unitText);
        ui->unitLabel->show();
    }

    for (int i = 0; i < unitKeys.size(); ++i) {
        QPushButton *key = unitKeys.at(i);
        if (i < n) {
            key->setText(unitNames.at(n - 1 - i));
            key->setEnabled(true);
            key->show();
        } else {
            key->setText(QString());
            key->setEnabled(false);
            if (unitNames.isEmpty())
                key->hide();
        }
    }

    unitCount = qMin(n, int(unitKeys.size()));
    arrangeUnitKeys(unitCount >= 5);
}

void InputKeyBoardWidget::arrangeUnitKeys(bool twoColumns)
{
    QGridLayout *grid = ui->gridLayout;
    // Within 300 px the keys with words ("Enter", unit names) need a little
    // more width than the digit and arrow keys; a column left empty takes none.
    constexpr int narrow = 4;
    constexpr int wide = 5;
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, narrow);
    grid->setColumnStretch(3, wide + 1);
    grid->setColumnStretch(4, unitCount > 0 ? wide : 0);
    grid->setColumnStretch(5, twoColumns ? wide : narrow);
    grid->setColumnStretch(6, twoColumns ? narrow : 0);

    QPushButton *const stepKeys[] = {ui->upup, ui->up, ui->down, ui->downdown};
    for (int i = 0; i < 4; ++i) {
        QPushButton *stepKey = stepKeys[i];
        QPushButton *secondUnit = unitKeys.at(4 + i);
        grid->removeWidget(stepKey);
        grid->removeWidget(secondUnit);
        if (twoColumns) {
            grid->addWidget(secondUnit, i, 5);
            secondUnit->show();
            grid->addWidget(stepKey, i, 6);
        } else {
            grid->addWidget(stepKey, i, 5);
            secondUnit->hide();
        }
    }
}

bool InputKeyBoardWidget::showAt(const QString &value, const QString &unit,
                                 const QPointF &globalPoint, const QStringList &unitNames)
{
    setContent(value, unit, unitNames);
    setGeometry(QRect(placement(globalPoint), QSize(keypadWidth, keypadHeight)));
    show();
    return true;
}

QPoint InputKeyBoardWidget::placement(const QPointF &globalPoint)
{
    constexpr int width = KeypadWidth;
    constexpr int height = KeypadHeight;
    constexpr int gap = 10;
    int left = int(globalPoint.x() + 5);
    int top = int(globalPoint.y() + 5);
    if (top > height + gap)
        top -= height + gap;
    if (left > width + gap)
        left -= width + gap;
    return {left, top};
}

// What the field held before (another editor's value, or the form's sample
// text) is not this value: one that is no number leaves the field empty.
void InputKeyBoardWidget::showOpeningValue(const QString &value)
{
    // A number, or a sign on its own that starts one.
    static const QRegularExpression numberOrSign(QStringLiteral("\\d|^[-+]$"));
    ui->keyBoardLineEdit->clear();
    if (value.contains(numberOrSign))
        on_keyBoardLineEdit_textEdited(value);
}

void InputKeyBoardWidget::showValue(const QString &value, const QString &unit)
{
    showOpeningValue(value);
    ui->unitLabel->setText(unit);
    shownUnit = unit;
    ui->keyBoardLineEdit->selectAll();
}

void InputKeyBoardWidget::updateShowValue(const QString &value)
{
    on_keyBoardLineEdit_textEdited(value);
}

bool InputKeyBoardWidget::currentValidatorAccepts(const QString &text) const
{
    QValidator *validator = currentValidator();
    if (!validator)
        return false;
    QString probe = text;
    int pos = 0;
    return validator->validate(probe, pos) == QValidator::Acceptable;
}

void InputKeyBoardWidget::on_keyBoardLineEdit_textEdited(const QString &text)
{
    static const QRegularExpression percent(QStringLiteral("[%]"));
    QString shown = text;
    shown.remove(percent);
    if (inputKind == NumberKind || inputKind == NumberKind2)
        groupDigits(shown, 3);

    // Keep the cursor behind the same digit although blanks came or went before it.
    QLineEdit *edit = ui->keyBoardLineEdit;
    int cursor = edit->cursorPosition();
    if (cursor > 0)
        cursor += shown.left(cursor).count(QLatin1Char(' ')) -
                  text.left(cursor).count(QLatin1Char(' '));

    if (currentValidatorAccepts(shown)) {
        edit->setText(shown);
        edit->setCursorPosition(qMax(cursor, 0));
    }
}

void InputKeyBoardWidget::on_keyBoardLineEdit_returnPressed()
{
    // acceptInput has already run for this key from the event filter.
    close();
}

void InputKeyBoardWidget::on_clear_clicked()
{
    ui->keyBoardLineEdit->clear();
}

void InputKeyBoardWidget::chooseUnit(int index)
{
    unitText = unitKeys.at(index)->text();
    postKey(Qt::Key_Enter);
}

void InputKeyBoardWidget::postKey(int key)
{
    const QString text = QKeySequence(key).toString(QKeySequence::PortableText);
    QCoreApplication::postEvent(ui->keyBoardLineEdit,
                                new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text, false, 1));
}

void InputKeyBoardWidget::acceptInput()
{
    QString entry = withoutWhitespace(ui->keyBoardLineEdit->text());
    if (currentValidatorAccepts(entry)) {
        // Without a unit key a number is meant in the unit the editor shows
        // ("3" in an editor showing "5.000 kHz" is 3 kHz), where that unit is
        // one of the keys the editor's slot reads. Otherwise the text ends
        // in a blank: the number is in the parameter's base unit.
        QString unit = unitText;
        if (unit.isEmpty() && !shownUnit.isEmpty() && offeredUnits.contains(shownUnit))
            unit = shownUnit;
        if (unit != QLatin1String("Enter"))
            entry += QLatin1Char(' ') + unit;
        emit input(entry, 0);
    }
    close();
}

void InputKeyBoardWidget::deleteSelection()
{
    // Only a selection: with none the key must not eat a digit next to the cursor.
    if (ui->keyBoardLineEdit->hasSelectedText())
        ui->keyBoardLineEdit->del();
}

bool InputKeyBoardWidget::filterKey(int key)
{
    QLineEdit *edit = ui->keyBoardLineEdit;
    const bool doublePress = doublePressChecker().check(key);
    switch (key) {
    case Qt::Key_Escape:
        if (doublePress)
            close();
        return true;
    case Qt::Key_Minus: {
        deleteSelection();
        QString text = edit->text();
        if (text.contains(QLatin1Char('-')))
            text.remove(QLatin1Char('-'));
        else
            text.prepend(QLatin1Char('-'));
        edit->setText(text);
        return true;
    }
    case Qt::Key_Up:
        emit step(true);
        return true;
    case Qt::Key_Down:
        emit step(false);
        return true;
    case Qt::Key_Period: {
        deleteSelection();
        const QString text = edit->text();
        if (text.isEmpty())
            edit->setText(QStringLiteral("0"));
        else if (text.size() == 1 && !text.at(0).isDigit())
            edit->setText(text + QLatin1Char('0'));
        else if (inputKind == NumberKind && text.contains(QLatin1Char('.')))
            return true;
        return false;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        acceptInput();
        return false;
    case Qt::Key_Backspace: {
        // A selection goes as a whole; otherwise the digit before a group
        // blank goes rather than the blank, which grouping would put back.
        const int cursor = edit->cursorPosition();
        if (!edit->hasSelectedText() && cursor > 0 && edit->text().at(cursor - 1) == QLatin1Char(' '))
            edit->setCursorPosition(cursor - 1);
        return false;
    }
    default:
        return false;
    }
}

// A unit typed on the keyboard ("100.008 MHz", "5 m" for ms) chooses the
// unit key it begins, as clicking that key would, without ending the entry:
// the display takes numbers only, and dropping the letters would leave the
// number in the unit the editor showed.
bool InputKeyBoardWidget::typeUnitLetters(const QString &text)
{
    if (text.isEmpty() || unitCount == 0 || !text.at(0).isLetter())
        return false;
    const QString typed = typedUnit + text;
    QString unit = offeredUnitFor(typed);
    if (!unit.isEmpty()) {
        typedUnit = typed;
    } else {
        unit = offeredUnitFor(text);
        if (!unit.isEmpty())
            typedUnit = text;
    }
    if (!unit.isEmpty()) {
        unitText = unit;
        ui->unitLabel->setText(unit);
        ui->unitLabel->show();
    }
    // Never a letter in the display, matched or not.
    return true;
}

// The unit the letters name, compared without case: the unit spelt so
// exactly ("dBm" rather than "dBmV"), else the first whose name they begin.
QString InputKeyBoardWidget::offeredUnitFor(const QString &letters) const
{
    const QStringList offered = offeredUnits.mid(qMax(0, offeredUnits.size() - unitCount));
    for (const QString &name : offered) {
        if (name.compare(letters, Qt::CaseInsensitive) == 0)
            return name;
    }
    for (const QString &name : offered) {
        if (name.startsWith(letters, Qt::CaseInsensitive))
            return name;
    }
    return QString();
}

bool InputKeyBoardWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->keyBoardLineEdit) {
        if (event->type() == QEvent::KeyPress) {
            const auto *press = static_cast<QKeyEvent *>(event);
            const bool letter = press->key() >= Qt::Key_A && press->key() <= Qt::Key_Z;
            if (letter && typeUnitLetters(press->text()))
                return true;
            // Shift before a capital, Caps Lock between letters: the unit is
            // still being spelt ("MHz" is M, Shift, H, z).
            if (isModifierKey(press->key()))
                return false;
            typedUnit.clear();
            return filterKey(press->key());
        }
        if (event->type() == QEvent::Wheel) {
            emit wheel(static_cast<QWheelEvent *>(event)->angleDelta().y() / 120);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InputKeyBoardWidget::closeEvent(QCloseEvent *event)
{
    emit closed();
    QWidget::closeEvent(event);
}

void InputKeyBoardWidget::showEvent(QShowEvent *event)
{
    ui->unitLabel->setMinimumSize(ui->unit1->frameSize());
    QWidget::showEvent(event);
}

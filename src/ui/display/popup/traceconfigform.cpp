/*
 * Shows a small pop-up beside a trace button, where the user sets that trace's state, detector and
 * average count. A popUp call binds the mode, loads the trace, places the window and fits its
 * height; later changes go to the mode under the stored trace index, and the average count is read
 * back when the trace signals. An event filter on the whole application closes the pop-up on a
 * press outside, and has to tell such a press from one on a drop-down list or on the keypad.
 */
#include "ui/display/popup/traceconfigform.h"

#include "core/device/devicelimits.h"
#include "core/style/colorhelpers.h"
#include "core/style/themecolorregistry.h"
#include "core/values/detectvariant.h"
#include "core/values/statetracevariant.h"
#include "model/mode/modebase.h"
#include "model/trace/basetrace.h"
#include "model/trace/trace.h"
#include "ui/display/plot/displayhub.h"
#include "ui/widgets/inputkeyboardwidget.h"
#include "ui_traceconfigform.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include <algorithm>
#include <limits>

// Shared by all instances, so the theme can set it before a form exists.
QColor TraceConfigForm::s_borderColour;
// One flag for all instances, set and cleared by the Show and Hide events that eventFilter sees.
bool TraceConfigForm::popupShown = false;

namespace {
// Runs during static initialisation, so the colour setter is known to the registry without a form
// having been created.
const bool traceConfigTypesRegistered = [] {
    ThemeColorRegistry::registerSetter(QStringLiteral("TraceConfigForm::setBorderColor"),
                                       &TraceConfigForm::setBorderColor);
    return true;
}();

// 0, 1 to 999 without a leading zero, or 1000.
const char *const averageTextPattern = "0|[1-9]{1}[0-9]{0,2}|10{3}";

QString traceColourStyle(const BaseTrace *trace)
{
    // Only a Trace has a colour of its own here; for another kind of BaseTrace the cast gives null
    // and the paint colour is used.
    const auto *shown = qobject_cast<const Trace *>(trace);
    const QColor colour = shown ? shown->color() : trace->paintColor();
    return QStringLiteral("color:") + rgbText(colour) + QStringLiteral(";");
}
} // namespace

TraceConfigForm::TraceConfigForm(QWidget *parent) : QFrame(parent), ui(new Ui_TraceConfigForm)
{
    Q_UNUSED(traceConfigTypesRegistered)
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground, true);

    ui->stateBox->installEventFilter(this);
    ui->detectorBox->installEventFilter(this);
    ui->avgEditLine->installEventFilter(this);
    ui->stateBox->setEditable(false);
    ui->detectorBox->setEditable(false);
    ui->avgEditLine->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QString::fromLatin1(averageTextPattern)), this));

    // This signal also comes from setCurrentIndex in code, which is why loadTrace has to block the
    // boxes.
    connect(ui->stateBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TraceConfigForm::stateChangeSlot);
    connect(ui->detectorBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TraceConfigForm::detectorChangeSlot);
    // Only a typed Return applies a count: the value editor raises the same
    // notification on focus-out, which must not (see returnTyped).
    connect(ui->avgEditLine, qOverload<>(&QLineEdit::returnPressed), this,
            &TraceConfigForm::editFinishSlot);
    connect(ui->avgEditLine, &LineEdit::input, this, &TraceConfigForm::avgInputSlot);
    connect(ui->avgEditLine, &LineEdit::step, this, &TraceConfigForm::avgStepSlot);
    connect(ui->avgEditLine, &LineEdit::wheel, this, &TraceConfigForm::avgWheelSlot);

    bindMode(DisplayHub::currentMode());
    // Presses outside the pop-up go to other widgets, so only a filter on the application sees
    // them. The form's own Show and Hide events reach eventFilter by this way too.
    qApp->installEventFilter(this);
}

TraceConfigForm::~TraceConfigForm()
{
    // A form deleted while visible is hidden in the base destructor, when this class's eventFilter
    // no longer runs, so the flag must be cleared here.
    if (isVisible())
        popupShown = false;
    delete ui;
}

void TraceConfigForm::setBorderColor(const QColor &colour)
{
    s_borderColour = colour;
}

QColor TraceConfigForm::borderColor()
{
    return s_borderColour;
}

void TraceConfigForm::setGroundColor(const QColor &colour)
{
    groundColour = colour;
    update();
}

QRect TraceConfigForm::screenRect(const QWidget *widget)
{
    if (!widget)
        return QRect();
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

void TraceConfigForm::bindMode(ModeBase *newMode)
{
    // Binding the same mode again keeps the existing connections, so a trace never signals twice;
    // null keeps the old mode.
    if (!newMode || newMode == mode)
        return;
    for (const QMetaObject::Connection &connection : traceConnections)
        disconnect(connection);
    traceConnections.clear();
    // Without this, the end of the former mode would later set the pointer to the new one to null.
    disconnect(modeGone);
    mode = newMode;
    modeGone = connect(mode, &QObject::destroyed, this, [this] {
        mode = nullptr;
        traceConnections.clear();
    });
    for (BaseTrace *trace : mode->traces())
        traceConnections.append(
            connect(trace, &BaseTrace::showTrace, this, &TraceConfigForm::showAvg));
}

void TraceConfigForm::popUp(int index, QPoint buttonTopLeftGlobal, QSize buttonSize,
                            QRect overlayGlobalRect)
{
    loadTrace(index);
    // The window starts at the lower right corner of the button: a button at (100, 40) of size 30
    // by 20 gives (130, 60). If it would reach past the right edge of the overlay, it moves left;
    // y is not adjusted.
    int x = buttonTopLeftGlobal.x() + buttonSize.width();
    if (x + rightEdgeReach > overlayGlobalRect.x() + overlayGlobalRect.width())
        x -= rightEdgeShift;
    const int y = buttonTopLeftGlobal.y() + buttonSize.height();
    move(x, y);
    const BaseTrace *trace = mode ? mode->trace(index) : nullptr;
    const bool average = trace && trace->state().type() == StateTraceVariant::Average;
    // Needed here because loadTrace blocks the state box, so stateChangeSlot does not run to fit
    // the height.
    setFixedHeight(average ? averageHeight : plainHeight);
    show();
    update();
}

void TraceConfigForm::popUp(ModeBase *newMode, int index, QPoint buttonTopLeftGlobal,
                            QSize buttonSize, QRect overlayGlobalRect)
{
    // Must come first, since loading the trace reads it from the bound mode.
    bindMode(newMode);
    popUp(index, buttonTopLeftGlobal, buttonSize, overlayGlobalRect);
}

void TraceConfigForm::popUpBeside(ModeBase *newMode, int index, const QWidget *button,
                                  const QWidget *overlay)
{
    if (!button || !overlay)
        return;
    popUp(newMode, index, button->mapToGlobal(QPoint(0, 0)), button->size(), screenRect(overlay));
}

void TraceConfigForm::loadTrace(int index)
{
    if (!mode || index < 0 || index >= mode->traces().size())
        return;
    // Stored before anything is shown, because showAverageCount finds its trace through this
    // index. An index out of range has returned above and leaves the earlier trace in place.
    traceIndex = index;
    BaseTrace *trace = mode->trace(index);
    ui->titleLabel->setStyleSheet(traceColourStyle(trace));
    // Loading only shows the trace: an unblocked box would send its state or
    // detector again and restart its averaging or hold.
    {
        const QSignalBlocker blocker(ui->stateBox);
        ui->stateBox->setCurrentIndex(trace->state().type());
    }
    const bool average = trace->state().type() == StateTraceVariant::Average;
    if (average)
        showAverageCount();
    showAverageRow(average);
    {
        const QSignalBlocker blocker(ui->detectorBox);
        const int detector = trace->detector().toInt();
        // A detector beyond the items of the box leaves it without a selection.
        ui->detectorBox->setCurrentIndex(detector < ui->detectorBox->count() ? detector : -1);
    }
}

BaseTrace *TraceConfigForm::shownTraceObject() const
{
    return mode ? mode->trace(traceIndex) : nullptr;
}

void TraceConfigForm::showAverageRow(bool shown)
{
    ui->averageLabel->setVisible(shown);
    ui->avgEditLine->setVisible(shown);
}

void TraceConfigForm::showAverageCount()
{
    if (const BaseTrace *trace = shownTraceObject())
        ui->avgEditLine->setValueText(QString::number(trace->avgSize()));
}

void TraceConfigForm::stateChangeSlot(int index)
{
    // The mode gets the new state first; the row and the height below then follow the state the
    // trace really has, not the item chosen.
    if (mode && index >= 0)
        mode->traceStateSlot(traceIndex, index);
    const BaseTrace *trace = shownTraceObject();
    const bool average = trace && trace->state().type() == StateTraceVariant::Average;
    if (average)
        showAverageCount();
    showAverageRow(average);
    setFixedHeight(average ? averageHeight : plainHeight);
    comboActive = false;
}

void TraceConfigForm::detectorChangeSlot(int index)
{
    if (index == -1)
        return;
    if (mode)
        mode->traceDetectorSlot(traceIndex, DetectVariant(index));
    comboActive = false;
}

void TraceConfigForm::averageChangeSlot(int count)
{
    const BaseTrace *trace = shownTraceObject();
    // A count equal to the present one is not sent again, whereas applyAverageCount sends without
    // comparing.
    if (trace && count != trace->avgSize())
        mode->traceAvgSizeSlot(traceIndex, count);
}

void TraceConfigForm::editFinishSlot()
{
    if (!returnTyped)
        return;
    // Used up at once, so one Return applies one count.
    returnTyped = false;
    const QString text = ui->avgEditLine->valueText();
    // An emptied field is no request for zero: the trace's own count is put back.
    if (text.isEmpty()) {
        showAverageCount();
        return;
    }
    const qint64 limit = qint64(DeviceLimits::MAX_AVERGE_COUNT);
    const qint64 typed = text.toLongLong();
    // The pattern admits up to 1000, but the device limit decides; a corrected count is also
    // written back to the field.
    const qint64 count = std::clamp<qint64>(typed, 0, limit);
    if (count != typed)
        ui->avgEditLine->setValueText(QString::number(count));
    averageChangeSlot(int(count));
}

void TraceConfigForm::showAvg()
{
    showAverageCount();
}

void TraceConfigForm::applyAverageCount(int count)
{
    if (mode && shownTraceObject())
        mode->traceAvgSizeSlot(traceIndex, count);
}

void TraceConfigForm::avgInputSlot(const QString &value)
{
    bool ok = false;
    const int count = value.trimmed().toInt(&ok);
    // A count that does not fit 16 bits is dropped, not limited: " 25 " gives 25, while "40000",
    // an empty text and letters change nothing.
    if (!ok || count < std::numeric_limits<qint16>::min() ||
        count > std::numeric_limits<qint16>::max())
        return;
    applyAverageCount(count);
}

void TraceConfigForm::avgStepSlot(bool up)
{
    if (const BaseTrace *trace = shownTraceObject())
        applyAverageCount(trace->avgSize() + (up ? averageStep : -averageStep));
}

void TraceConfigForm::avgWheelSlot(int count)
{
    if (const BaseTrace *trace = shownTraceObject())
        applyAverageCount(std::clamp<int>(trace->avgSize() + count,
                                          std::numeric_limits<qint16>::min(),
                                          std::numeric_limits<qint16>::max()));
}

bool TraceConfigForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->avgEditLine && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // The editor delivers Return only for a text its validator accepts.
        returnTyped = (key == Qt::Key_Return || key == Qt::Key_Enter) &&
                      ui->avgEditLine->hasAcceptableInput();
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && popupShown && isVisible()) {
        const auto *press = static_cast<QMouseEvent *>(event);
        const QPoint global = press->globalPos();
        if (watched == ui->stateBox || watched == ui->detectorBox) {
            // The press probably opens the drop-down list, which lies outside the frame; the next
            // press must not be taken for one that closes the pop-up.
            comboActive = true;
            return false;
        }
        if (!frameGeometry().contains(global) && !ownKeypadContains(global)) {
            if (comboActive) {
                // Cleared in either case, so a further press outside does close the pop-up. With
                // no list open any more, this press is swallowed.
                comboActive = false;
                // This press closes the open drop-down list; it must reach it.
                return QApplication::activePopupWidget() == nullptr;
            }
            close();
            // The press that closes the pop-up is swallowed, so it does not also work a control
            // underneath.
            return true;
        }
        comboActive = false;
        return false;
    }
    if (watched == this) {
        if (event->type() == QEvent::Show)
            popupShown = true;
        else if (event->type() == QEvent::Hide)
            popupShown = false;
    }
    return QFrame::eventFilter(watched, event);
}

// The average editor's keypad opens as a window of its own beside the
// pop-up; a press on it is input to the pop-up, not a press outside.
bool TraceConfigForm::ownKeypadContains(const QPoint &global) const
{
    const InputKeyBoardWidget *keypad = ui->avgEditLine->keyboard();
    // The keypad may not exist yet, and a hidden one no longer shields its area.
    return keypad && keypad->isVisible() && keypad->frameGeometry().contains(global);
}

void TraceConfigForm::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    // The window background is translucent, so the ground and the rounded border seen on screen
    // are drawn here.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(s_borderColour, 2));
    painter.setBrush(groundColour);
    painter.drawRoundedRect(rect(), 4, 4, Qt::AbsoluteSize);
}

void TraceConfigForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QFrame::changeEvent(event);
}

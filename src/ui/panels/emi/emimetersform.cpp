/*
 * Builds a fixed-width column with a row of bars, one for each meter of the EMI mode's meter
 * configuration, above a button that shows the meter frequency. The bars are made once, in the
 * constructor, and from then on follow their meters themselves. The button's text is rewritten
 * from the frequency model at each of its refresh signals, and a click opens a keypad whose
 * requests go straight to that model's slots.
 */
#include "ui/panels/emi/emimetersform.h"

#include "core/values/freqvariant.h"
#include "emi/emifreq.h"
#include "emi/emimeasure.h"
#include "emi/emimeterconfig.h"
#include "emi/emimode.h"
#include "ui/display/plot/displayhub.h"
#include "ui/panels/emi/emimeterform.h"
#include "ui/widgets/buttonkeyboardsession.h"
#include "ui/widgets/inputkeyboardwidget.h"
#include "ui/widgets/keypadunits.h"
#include "ui/widgets/splitvalueunit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int panelWidth = 300;

} // namespace

EMIMetersForm::EMIMetersForm(QWidget *parent)
    : QWidget(parent), mode(DisplayHub::emiMode()), meterButton(new QPushButton(this))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHorizontalStretch(1);
    setSizePolicy(policy);
    setContentsMargins(0, 0, 0, 0);
    // Minimum and maximum width become equal, so the expanding policy above acts only on the
    // height.
    setFixedWidth(panelWidth);
    setObjectName(QStringLiteral("EMIMetersForm"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    column->addLayout(row);
    if (mode && mode->emiMeasure()) {
        for (EMIMeterMeasure *meter : mode->emiMeasure()->meterConfig()->meters()) {
            // The form owns the bars as their parent. Equal stretch shares the width among the
            // visible ones, as the layout skips hidden widgets: with three shown, about 100 of the
            // 300 pixels each.
            auto *bar = new EMIMeterForm(meter, this);
            meterBars.append(bar);
            row->addWidget(bar, 1);
        }
    }
    column->addWidget(meterButton);
    // The style sheets give the button the meters' ground.
    meterButton->setObjectName(QStringLiteral("meterButton"));
    if (mode)
        connect(mode->emiFreq(), &Frequency::showSignal, this, &EMIMetersForm::showMeter);
    connect(meterButton, &QPushButton::clicked, this, &EMIMetersForm::meterBtnSlot);
}

void EMIMetersForm::showMeter()
{
    if (!mode)
        return;
    // meterBtnSlot splits this same text into value and unit, so a change of its format reaches
    // the keypad too.
    meterButton->setText(tr("计量频率") + QLatin1Char(' ') +
                         mode->emiFreq()->meterFreq().toString(true, 0));
}

// The keypad shows the button's value after each of its requests.
void EMIMetersForm::meterBtnSlot()
{
    if (!mode)
        return;
    const auto split = splitValueUnit(meterButton->text());
    ButtonKeyboardSession *session = ButtonKeyboardSession::create(meterButton);
    InputKeyBoardWidget *keypad = session->keyboard();
    keypad->showAt(split.first, split.second,
                   meterButton->mapToGlobal(QPoint(0, meterButton->height())),
                   KeypadUnits::frequency());
    EMIFreq *frequency = mode->emiFreq();
    connect(keypad, &InputKeyBoardWidget::input, frequency,
            qOverload<QString, signed char>(&EMIFreq::meterInputSlot));
    connect(keypad, &InputKeyBoardWidget::wheel, frequency, &EMIFreq::meterWheelSlot);
    connect(keypad, &InputKeyBoardWidget::step, frequency, &EMIFreq::meterStepSlot);
    // Qt runs directly connected slots in connection order, so anything the session attaches to
    // these signals comes after the model's slots.
    session->connectKeyboard();
}

void EMIMetersForm::changeEvent(QEvent *event)
{
    // The caption is set in code, so it must be translated again here.
    if (event->type() == QEvent::LanguageChange)
        showMeter();
    QWidget::changeEvent(event);
}

void EMIMetersForm::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // The ground the style sheet gives the meters (their background-color).
    QPainter painter(this);
    const QColor ground = palette().color(QPalette::Window);
    painter.setPen(ground);
    painter.setBrush(ground);
    painter.drawRect(rect());
}

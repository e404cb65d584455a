#include "ui/widgets/buttonstep.h"

#include "core/style/themecolorregistry.h"
#include "ui/widgets/painterswitchstep.h"

#include "ui_buttonstep.h"

#include <QMouseEvent>

namespace {

QColor g_hover;
QColor g_normal;

const bool buttonStepTypesRegistered = [] {
    ThemeColorRegistry::registerSetter(QStringLiteral("ButtonStep::setHoverColor"),
                                       &ButtonStep::setHoverColor);
    ThemeColorRegistry::registerSetter(QStringLiteral("ButtonStep::setNormalColor"),
                                       &ButtonStep::setNormalColor);
    return true;
}();

} // namespace

ButtonStep::ButtonStep(QWidget *parent, int direction)
    : QWidget(parent), dir(direction), ui(new Ui::ButtonStep)
{
    Q_UNUSED(buttonStepTypesRegistered)
    ui->setupUi(this);
    setAttribute(Qt::WA_Hover);
    arrow = new PainterSwitchStep(this, direction);
    ui->buttonStepLayout->addWidget(arrow);
}

ButtonStep::~ButtonStep()
{
    delete ui;
}

QWidget *ButtonStep::stepWidget() const
{
    return ui->buttonStepWidget;
}

void ButtonStep::setHoverColor(const QColor &colour) { g_hover = colour; }
void ButtonStep::setNormalColor(const QColor &colour) { g_normal = colour; }
QColor ButtonStep::hoverColor() { return g_hover; }
QColor ButtonStep::normalColor() { return g_normal; }

void ButtonStep::mousePressEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    emit mousePress(dir == 0);
}

void ButtonStep::paintBackground(const QColor &colour)
{
    // No theme has set the colour (a start with the light theme): painting the
    // invalid colour would give a black key that hides its black arrow, so the
    // key keeps the look of the panel instead.
    if (!colour.isValid()) {
        ui->buttonStepWidget->setStyleSheet(QString());
        return;
    }
    // The alpha is left out: the key is always painted opaque.
    ui->buttonStepWidget->setStyleSheet(QStringLiteral("background-color:rgb(%1,%2,%3);")
                                            .arg(colour.red())
                                            .arg(colour.green())
                                            .arg(colour.blue()));
}

void ButtonStep::enterEvent(QEvent *event)
{
    paintBackground(g_hover);
    QWidget::enterEvent(event);
}

void ButtonStep::leaveEvent(QEvent *event)
{
    paintBackground(g_normal);
    QWidget::leaveEvent(event);
}

/*
 * Turns a press on a header into a change of its content's visibility, and sends the same state to
 * the arrow through the press signal. Two pieces of shared state link the headers: the guarded
 * pointer to the auto-close header opened last, and the list that expand and appendHeader fill and
 * the destructor prunes.
 */
#include "ui/widgets/button.h"

#include "ui/widgets/painterswitchcombox.h"

#include "ui_button.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

// A guarded pointer: a closed panel may delete its headers while one is current.
QPointer<Button> g_currentOpen;

QVector<Button *> &headers()
{
    static QVector<Button *> list;
    return list;
}

} // namespace

Button::Button(QWidget *parent, QWidget *content, const QString &text, int autoClose)
    : QWidget(parent), autoCloseOn(autoClose != 0), contentWidget(content), ui(new Ui::Button)
{
    ui->setupUi(this);
    arrowWidget = new PainterSwitchCombox(this);
    ui->buttonIcon->addWidget(arrowWidget);
    title = new QLabel(text, this);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui->buttonText->addWidget(title);
    setFixedHeight(20);
    // A section opened earlier stays open, since the next expand finds no previous header to
    // close.
    g_currentOpen = nullptr;
    connect(this, &Button::press, arrowWidget, &PainterSwitchCombox::isShowSlot);
}

Button::~Button()
{
    headers().removeAll(this);
    delete ui;
}

const QVector<Button *> &Button::headerList()
{
    return headers();
}

void Button::appendHeader(Button *header)
{
    if (header && !headers().contains(header))
        headers().append(header);
}

Button *Button::currentOpen()
{
    return g_currentOpen.data();
}

QString Button::text() const
{
    return title->text();
}

void Button::setText(const QString &text)
{
    title->setText(text);
}

void Button::setAutoClose(bool autoClose)
{
    autoCloseOn = autoClose;
}

void Button::showContent(bool show)
{
    if (contentWidget)
        contentWidget->setVisible(show);
}

void Button::setExpanded(bool show)
{
    showContent(show);
    emit press(show);
}

void Button::expand(bool show)
{
    showContent(show);
    emit press(show);
    // Closing leaves g_currentOpen as it is, so currentOpen may return a header that has since
    // been closed.
    if (!show || !autoCloseOn)
        return;
    Button *previous = g_currentOpen.data();
    // Without the test against this, expanding the current header again would hide what was just
    // shown. The nested call passes false and returns early, so it goes one level deep.
    if (previous && previous != this)
        previous->expand(false);
    g_currentOpen = this;
    appendHeader(this);
}

void Button::mousePressEvent(QMouseEvent *event)
{
    // isHidden, not isVisible: the header decides by its own section's state
    // even while the whole panel is hidden.
    expand(contentWidget && contentWidget->isHidden());
    event->accept();
}

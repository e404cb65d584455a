/*
 * Builds a small dialog of a label over a bar, styled as an overlay, and places it against the
 * main window whenever it is shown. Later calls pass their values on to the label and the bar.
 * While visible the dialog follows the offsets given to moveOffset; showEvent computes the place
 * afresh, so moves missed while hidden need no catching up.
 */
#include "core/widgets/progressbar.h"

#include "core/widgets/hostwindow.h"
#include "core/widgets/overlaywindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

ProgressBar::ProgressBar(const QString &text, bool modal, QWidget *parent) : QDialog(parent)
{
    setupUi();
    OverlayWindow::setUp(this, 0.9);
    setModal(modal);
    // Needs setupUi to have run: it creates the label, which holds a placeholder until here.
    m_text->setText(text);
}

void ProgressBar::setupUi()
{
    if (objectName().isEmpty())
        setObjectName("ProgressBar");
    resize(400, 50);
    setWindowTitle("Form");
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName("verticalLayout_2");
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(this);
    widget->setObjectName("widget");
    auto *inner = new QVBoxLayout(widget);
    inner->setObjectName("verticalLayout");
    inner->setSpacing(0);
    inner->setContentsMargins(5, 5, 5, 5);
    m_text = new QLabel("TextLabel", widget);
    m_text->setObjectName("text");
    m_text->setAlignment(Qt::AlignCenter);
    inner->addWidget(m_text);
    m_progressBar = new QProgressBar(widget);
    m_progressBar->setObjectName("progressBar");
    m_progressBar->setMaximumHeight(15);
    m_progressBar->setValue(0);
    m_progressBar->setAlignment(Qt::AlignCenter);
    m_progressBar->setTextVisible(false);
    inner->addWidget(m_progressBar);
    outer->addWidget(widget);
}

void ProgressBar::showWithRange(int minimum, int maximum)
{
    show();
    // A range of 0 to 0 makes Qt show a busy indicator instead of a share done.
    m_progressBar->setRange(minimum, maximum);
}

void ProgressBar::setValue(int value)
{
    m_progressBar->setValue(value);
}

void ProgressBar::setText(const QString &text)
{
    m_text->setText(text);
}

void ProgressBar::moveOffset(int dx, int dy)
{
    OverlayWindow::followHost(this, dx, dy);
}

// Centred, two dialog heights below the main window's top edge.
void ProgressBar::showEvent(QShowEvent *event)
{
    const QRect host = HostWindow::geometry();
    // A 400x50 dialog over a 1000 pixels wide host at (100, 80) goes to (400, 180).
    move(host.x() + host.width() / 2 - width() / 2, host.y() + 2 * height());
    QDialog::showEvent(event);
}

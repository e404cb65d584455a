/*
 * Lays out the 3-D view with a narrow column of amplitude labels on its left, the two sharing the
 * width 1 to 23. The texts are rewritten from the amplitude settings on every paint, while the
 * positions follow the view's geometry through an event filter. The labels belong to no layout, so
 * they stand where the view's ticks are drawn and not where a grid cell would put them.
 */
#include "ui/display/views/threedmeanform.h"

#include "analysis/mode/analysemode.h"
#include "core/values/amptvariant.h"
#include "model/settings/ampt.h"
#include "ui/display/views/threespectrum.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

ThreeDMeanForm::ThreeDMeanForm(AnalyseMode *mode, QWidget *parent) : QFrame(parent), m_mode(mode)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ThreeDMeanForm"));
    resize(1216, 561);
    setWindowTitle(QStringLiteral("Frame"));
    setMinimumHeight(300);

    m_horizontalLayout = new QHBoxLayout(this);
    m_horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_horizontalLayout->setSpacing(0);
    m_horizontalLayout->setContentsMargins(0, 0, 0, 0);

    m_verticalLayout = new QVBoxLayout;
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setSpacing(0);
    m_verticalLayout->setContentsMargins(5, 0, 0, 0);
    m_verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_scaleyGridLayout = new QGridLayout;
    m_scaleyGridLayout->setObjectName(QStringLiteral("scaleyGridLayout"));
    m_scaleyGridLayout->setSpacing(0);
    m_verticalLayout->addLayout(m_scaleyGridLayout);
    m_verticalLayout->setStretch(0, 1);
    m_verticalLayout->setStretch(1, 1);
    // The labels stand beside the ticks they name, wherever the layout puts
    // the view: they are placed by placeLabels, and the grid only keeps the
    // column wide enough for them.
    for (int i = 0; i < 5; ++i) {
        auto *label = new QLabel(this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_scaleLabels.append(label);
    }
    // The labels are not in the grid, so without this spacer nothing would hold the column open
    // for a text such as -100.00.
    m_scaleyGridLayout->addItem(
        new QSpacerItem(fontMetrics().horizontalAdvance(QStringLiteral("-000.00")) + 4, 0,
                        QSizePolicy::Fixed, QSizePolicy::Minimum),
        0, 0);

    m_threeSpecLayout = new QVBoxLayout;
    m_threeSpecLayout->setObjectName(QStringLiteral("threeSpecLayout"));
    m_threeSpecLayout->setSpacing(0);
    m_threeSpecLayout->setContentsMargins(0, 5, 5, 0);
    m_threeSpectrum = new ThreeSpectrum(mode, this);
    m_threeSpecLayout->addWidget(m_threeSpectrum);
    // The form hears of the view's moves and resizes only through this filter, and placeLabels
    // depends on them.
    m_threeSpectrum->installEventFilter(this);

    m_horizontalLayout->addLayout(m_verticalLayout, 1);
    m_horizontalLayout->addLayout(m_threeSpecLayout, 23);
    refreshLabels();
}

void ThreeDMeanForm::refreshLabels()
{
    const Ampt *ampt = m_mode ? m_mode->ampt() : nullptr;
    if (!ampt)
        return;
    m_scaleDiv = ampt->scaleDiv().toDouble();
    // The first label is one division below the reference and the others follow two divisions
    // apart: reference 0 and 10 per division give -10, -30, -50, -70 and -90.
    m_topLevel = ampt->refLevel().toDouble() - m_scaleDiv;
    static const QRegularExpression whitespace(QStringLiteral("\\s"));
    for (int i = 0; i < m_scaleLabels.size(); ++i) {
        const QString text =
            AmptVariant(m_topLevel - 2 * i * m_scaleDiv, AmptVariant::Dbm).toString(AmptVariant::Dbm);
        // Only the part before the first whitespace is shown, which keeps a unit that follows the
        // number out of the narrow column.
        const int cut = text.indexOf(whitespace);
        m_scaleLabels[i]->setText(cut < 0 ? text : text.left(cut));
    }
}

int ThreeDMeanForm::labelTickRow(int index) const
{
    // The view's ticks: y = g + k * g / 10 with g half its frame height; label
    // i names the odd tick k = 2i + 1.
    const QRect r = m_threeSpectrum->frameRect();
    // The same tick formula as in ThreeSpectrum::paintEvent; change both together. A frame 500
    // high has g = 250, so label 0 stands at 275 and label 4 at 475.
    const int g = (r.bottom() - r.top() + 1) / 2;
    const double y = g + (2 * index + 1) * g / 10.0;
    // The tick is in the view's coordinates; adding the view's y gives the row in the form, the
    // labels' parent.
    return m_threeSpectrum->y() + qRound(y);
}

void ThreeDMeanForm::placeLabels()
{
    const int left = m_verticalLayout->contentsMargins().left();
    // Ends the labels two pixels short of the view; the clamp covers a view not yet laid out.
    const int width = std::max(m_threeSpectrum->x() - left - 2, 0);
    for (int i = 0; i < m_scaleLabels.size(); ++i) {
        QLabel *label = m_scaleLabels[i];
        const int height = label->sizeHint().height();
        label->setGeometry(left, labelTickRow(i) - height / 2, width, height);
    }
}

bool ThreeDMeanForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_threeSpectrum &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeLabels();
    return QFrame::eventFilter(watched, event);
}

void ThreeDMeanForm::paintEvent(QPaintEvent *event)
{
    // QLabel ignores a text equal to its present one, so rewriting the labels here does not start
    // an endless run of repaints.
    refreshLabels();
    QFrame::paintEvent(event);
}

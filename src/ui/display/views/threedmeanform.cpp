#include "ui/display/views/threedmeanform.h"

#include "analysis/mode/analysemode.h"
#include "core/values/amptvariant.h"
#include "model/settings/ampt.h"
#include "ui/display/views/threespectrum.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QSpacerItem>
#include <QVBoxLayout>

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
    for (int i = 0; i < 5; ++i) {
        auto *label = new QLabel(this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_scaleyGridLayout->addWidget(label, i, 0);
        m_scaleLabels.append(label);
    }

    m_threeSpecLayout = new QVBoxLayout;
    m_threeSpecLayout->setObjectName(QStringLiteral("threeSpecLayout"));
    m_threeSpecLayout->setSpacing(0);
    m_threeSpecLayout->setContentsMargins(0, 5, 5, 0);
    m_threeSpectrum = new ThreeSpectrum(mode, this);
    m_threeSpecLayout->addWidget(m_threeSpectrum);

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
    m_topLevel = ampt->refLevel().toDouble() - m_scaleDiv;
    static const QRegularExpression whitespace(QStringLiteral("\\s"));
    for (int i = 0; i < m_scaleLabels.size(); ++i) {
        const QString text =
            AmptVariant(m_topLevel - 2 * i * m_scaleDiv, AmptVariant::Dbm).toString(AmptVariant::Dbm);
        const int cut = text.indexOf(whitespace);
        m_scaleLabels[i]->setText(cut < 0 ? text : text.left(cut));
    }
}

void ThreeDMeanForm::paintEvent(QPaintEvent *event)
{
    refreshLabels();
    QFrame::paintEvent(event);
}

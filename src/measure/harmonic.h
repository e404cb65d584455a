#pragma once

#include "core/values/switchvariant.h"
#include "link/records/content.h"

#include <QObject>
#include <QRect>
#include <QVector>

class QPainter;

// The harmonic distortion measurement, as far as the display reads it: its
// switch, the measured levels and the boxes it draws over the plot. The
// measuring itself comes with the measurement suite; until then no level is
// measured and nothing is drawn.
class Harmonic : public QObject
{
    Q_OBJECT
public:
    explicit Harmonic(QObject *parent = nullptr);

    SwitchVariant state() const { return m_state; }
    void setState(bool on);
    // Off.
    void preset();
    // Its record in the suite's part of the user preset block; the layout
    // comes with the measurement itself, until then the record is left as it is.
    void saveState(char *record) const { Q_UNUSED(record) }
    void loadState(const char *record) { Q_UNUSED(record) }
    // Answers to its queries.
    void onReceived(Content data) { Q_UNUSED(data) }
    QVector<double> harmonicPowers() const { return m_powers; }
    void setHarmonicPowers(const QVector<double> &powers) { m_powers = powers; }
    void paintHarmonics(QPainter *painter, const QRect &plotRect);

signals:
    void showWidget(bool isShow);
    void query(Content data);

private:
    SwitchVariant m_state{0};
    QVector<double> m_powers;
};

#pragma once

#include "core/values/switchvariant.h"

#include <QObject>
#include <QRect>

class QPainter;

// The spectrum emission mask, as far as the display reads it: its switch,
// the reference channel's results and the mask it draws. The measuring
// comes with the measurement suite; until then the results stay 0 and no
// mask is drawn.
class SEM : public QObject
{
    Q_OBJECT
public:
    explicit SEM(QObject *parent = nullptr);

    SwitchVariant semState() const { return m_state; }
    void setState(bool on);
    void setSemState(const SwitchVariant &state) { setState(state.isOn()); }
    // Off.
    void preset();
    // Its record in the suite's part of the user preset block; the layout
    // comes with the measurement itself, until then the record is left as it is.
    void saveState(char *record) const { Q_UNUSED(record) }
    void loadState(const char *record) { Q_UNUSED(record) }
    double channelIBW() const { return m_ibw; }
    double channelTotalPwr() const { return m_totalPower; }
    double channelPsd() const { return m_psd; }
    // Hz, dBm, dBm/Hz.
    void setChannelResults(double ibw, double totalPower, double psd);
    void paintMask(QPainter *painter, const QRect &plotRect);

signals:
    void showState();
    void showWidget(bool isShow);

private:
    SwitchVariant m_state{0};
    double m_ibw = 0.0;
    double m_totalPower = 0.0;
    double m_psd = 0.0;
};

#pragma once

#include "core/values/switchvariant.h"
#include "model/settings/spectrumbase.h"

#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <QVariant>

class AnalyseTraceData;
class BaseSpectrumData;
class Marker;
class QPainter;
class Trace;

// Two-tone third-order intermodulation on one trace: the levels at the tones
// F1 < F2 and at the products 2 F1 - F2 and 2 F2 - F1, and each product
// relative to its neighbouring tone. The tones are typed in or follow the two
// highest peaks of the trace. Four markers of its own stand on the four
// frequencies. The results change only when the trace display repaints.
// Frequencies in Hz and levels in dBm; a value not yet known is not a number.
// GUI thread only.
class IntermodDistortion : public SpectrumBase
{
    Q_OBJECT
public:
    // Bytes of its record in the suite's part of the user preset block.
    static constexpr int RecordSize = 32;
    // The markers in their order: lower product, F1, F2, upper product.
    static constexpr int MarkerCount = 4;

    // data: the mode's settings groups; traces: the mode's traces; neither owned.
    IntermodDistortion(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent = nullptr);

    bool isToiOn() const { return m_on; }
    bool lowMonophonicFreqAuto() const { return m_lowAuto; }
    bool highMonophonicFreqAuto() const { return m_highAuto; }
    double lowMonophonicFreq() const { return m_f1; }
    double highMonophonicFreq() const { return m_f2; }
    double lowIntermodFreq() const { return m_lowProduct; }
    double highIntermodFreq() const { return m_highProduct; }
    double lowMonophonicAmpt() const { return m_levelF1; }
    double highMonophonicAmpt() const { return m_levelF2; }
    double lowIntermodAmpt() const { return m_levelLowProduct; }
    double highIntermodAmpt() const { return m_levelHighProduct; }
    double lowIntermodRel() const { return m_lowRel; }
    double highIntermodRel() const { return m_highRel; }
    Trace *targetTrace() const { return m_target; }
    const QList<Marker *> &markers() const { return m_markers; }

    // F1, kept below F2 and within the tone limits; a value that is not a
    // number changes nothing but still tells the panel.
    void setLowTone(const QVariant &hz);
    // F2, kept above F1 and within the tone limits.
    void setHighTone(const QVariant &hz);
    // The four levels and the two relative levels from the target trace, and
    // the automatic tones from its peaks.
    void calculate();
    // calculate(), then the four markers onto the products and the tones.
    void refreshMarkers();
    // Switching on over a blank target trace is refused and reported off.
    void setToiState(const SwitchVariant &state);
    void setTargetTrace(Trace *trace);
    // Off, tones typed at 1 GHz and 1.5 GHz.
    void preset();
    void saveState(char *record) const;
    void loadState(const char *record);

signals:
    void showToiWidget(bool isShow);
    void showToiMeasSignal();
    void showToiMeasOptSignal();
    void updateSignal();

public slots:
    void toiSwitchSlot(bool value);
    // 0-based trace number; a trace the mode does not have changes nothing.
    void targetTraceSlot(int index);
    void lowMonophonicFreqAutoSlot(bool value);
    void highMonophonicFreqAutoSlot(bool value);
    void lowMonophonicFreqPressSlot();
    void highMonophonicFreqPressSlot();
    void lowMonophonicFreqStepSlot(bool up);
    void lowMonophonicFreqWheelSlot(int count);
    void lowMonophonicFreqInputSlot(QString value, signed char unit = 0);
    void highMonophonicFreqStepSlot(bool up);
    void highMonophonicFreqWheelSlot(int count);
    void highMonophonicFreqInputSlot(QString value, signed char unit = 0);

private:
    void refreshLimits();
    double limitedTone(double hz) const;
    void updateProducts();
    // levels: the sweep's points, the first at start, spacing apart (Hz).
    void followPeaks(const QVector<double> &levels, double start, double spacing);
    void setMarkersOn(bool on);
    void setLowAuto(bool on);
    void setHighAuto(bool on);

    BaseSpectrumData *m_data;
    AnalyseTraceData *m_traces;
    Trace *m_target = nullptr;
    QList<Marker *> m_markers;
    bool m_on = false;
    bool m_lowAuto = false;
    bool m_highAuto = false;
    double m_upperLimit = 0.0;
    double m_lowerLimit = 0.0;
    double m_f1;
    double m_f2;
    double m_lowProduct;
    double m_highProduct;
    double m_levelF1;
    double m_levelF2;
    double m_levelLowProduct;
    double m_levelHighProduct;
    double m_lowRel;
    double m_highRel;
};

#pragma once

#include "model/settings/spectrumbase.h"

class AnalyseTraceData;

// The trace math measurement of the analysis mode: one trace of the mode
// becomes the point-by-point result of two others (or of one and an
// offset). Operands and result are 0-based trace indices; the result is
// never one of the operands. Works on the PC only: nothing is sent.
// GUI thread only.
class TraceMathMeas : public SpectrumBase
{
    Q_OBJECT
public:
    // In the order the quick page's operation box lists them.
    enum Operation
    {
        PowerDifference = 0,
        PowerSum = 1,
        LogOffset = 2,
        LogDifference = 3
    };
    // dB.
    static constexpr double minOffset = -100.0;
    static constexpr double maxOffset = 100.0;

    // traces: the mode's traces; not owned. Without them nothing is computed.
    explicit TraceMathMeas(AnalyseTraceData *traces, QObject *parent = nullptr);

    bool isMathOn() const { return m_on; }
    int op1() const { return m_op1; }
    int op2() const { return m_op2; }
    int result() const { return m_result; }
    int operation() const { return m_operation; }
    double offset() const { return m_offset; }

    // Off, the power difference of the first two traces into the third
    // (as far as the current result lets the setters), no offset.
    void preset();
    // Bytes of its record in the suite's part of the user preset block.
    static constexpr int RecordSize = 16;
    void saveState(char *record) const;
    // Applied through the setters, so a record cannot make the result one of
    // its operands.
    void loadState(const char *record);

    // The result trace from the operands when neither is blanked.
    void calculate();

public slots:
    void mathSwitchSlot(bool value);
    // Unreadable text is ignored.
    void offsetInputSlot(QString value, signed char unit);
    void offsetStepSlot(bool up);
    void offsetWheelSlot(int count);
    void op1SelectSlot(int index);
    void op2SelectSlot(int index);
    void resultSelectSlot(int index);
    void operationSelectSlot(int index);

private:
    int traceCount() const;
    void setOffset(double dB);
    void setOp1(int index);
    void setOp2(int index);
    void setResult(int index);
    void showResultTrace();

    AnalyseTraceData *m_traces;
    bool m_on = false;
    int m_op1 = 0;
    int m_op2 = 1;
    int m_result = 2;
    int m_operation = PowerDifference;
    double m_offset = 0.0;
};

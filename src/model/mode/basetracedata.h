#pragma once

#include <QVector>

class BaseTrace;

// The traces of a mode and the selected one. It owns none of them: they are
// children of the mode controller.
class BaseTraceData
{
public:
    virtual ~BaseTraceData();

    QVector<BaseTrace *> traces() const { return m_traces; }
    BaseTrace *currentTrace() const { return m_current; }
    // Null when i is out of range.
    BaseTrace *trace(int i) const;

protected:
    BaseTrace *m_current = nullptr;
    QVector<BaseTrace *> m_traces;
};

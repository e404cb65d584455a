#pragma once

#include "model/trace/basetrace.h"

// A trace of a mode controller: a BaseTrace with the markers of a
// measurement painted with it, the settings of its peak list and the
// search flags its painting sets.
class Trace : public BaseTrace
{
    Q_OBJECT
public:
    Trace(BaseSpectrumData *bundle, QObject *parent = nullptr);
    // A data holder taking the copyParams values of `other` (see BaseTrace).
    explicit Trace(const BaseTrace &other);

    // Any state other than VIEW restarts (BLANk too); VIEW freezes the
    // display as the last sweep.
    void setState(StateType type) override;
    void applyParams(const TraceParams &params) override;
    TraceParams getParams() const override;
    void preset() override;
    void restart() override;

    // The global colour of the trace's colour index.
    QColor color() const;
    void setColorIndex(int index);

    bool searchPending() const { return m_searchPending; }
    // False when nothing has been painted; else copies the plot points.
    bool screenPoints(QVector<QPointF> &out) const;
    // With plot points present: a search may run, on a completed sweep when
    // the last block ended one. Otherwise neither.
    void armSearch(bool on);
    QVector<QPointF> *extraPointsRef() { return &m_extraPoints; }
    // Every placed marker follows the current axis, whatever its state.
    void updateMarkers();

    QList<PlacedMarker *> measureMarkers() const { return m_measureMarkers; }
    SwitchVariant peakListOn() const { return m_peakListOn; }
    SwitchVariant intermodPeaksOn() const { return m_intermodPeaksOn; }

    // Takes the whole state of other, its peak-list marker included, which
    // then must outlive this trace. Nothing when other is this trace.
    void copyState(const Trace &other);

signals:
    void showWidget(bool isShow);
    void showPeakList();
    void peakDataChanged();
    void clearPeakTable();

protected:
    QRect m_lastPaintRect;
    QList<PlacedMarker *> m_measureMarkers;
    QVector<QPointF> m_extraPoints;
    PlacedMarker *m_intermodMarker = nullptr;
    SwitchVariant m_peakListOn;
    SwitchVariant m_intermodPeaksOn;
    // The peak-list marker's excursion, kept with the trace's snapshot.
    double m_peakListExcursion = 10.0;
};

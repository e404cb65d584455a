#pragma once

#include <QFrame>
#include <QList>

class AnalyseMode;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class ThreeSpectrum;

// The panel of the 3-D spectrum: the view with five amplitude labels on its
// left, beside the odd ticks of the view's front face.
class ThreeDMeanForm : public QFrame
{
    Q_OBJECT
public:
    // mode: the spectrum-analysis mode; not owned, outlives the form.
    explicit ThreeDMeanForm(AnalyseMode *mode, QWidget *parent = nullptr);

    ThreeSpectrum *threeSpectrum() const { return m_threeSpectrum; }
    QList<QLabel *> scaleLabels() const { return m_scaleLabels; }
    // Rewrites the labels from the amplitude settings; run on every paint.
    void refreshLabels();
    // The form's row of the view tick that label `index` names.
    int labelTickRow(int index) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void placeLabels();

    AnalyseMode *m_mode;
    double m_scaleDiv = 0;
    double m_topLevel = 0;
    QList<QLabel *> m_scaleLabels;
    ThreeSpectrum *m_threeSpectrum;
    QHBoxLayout *m_horizontalLayout;
    QVBoxLayout *m_verticalLayout;
    QGridLayout *m_scaleyGridLayout;
    QVBoxLayout *m_threeSpecLayout;
};

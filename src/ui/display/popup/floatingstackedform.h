#pragma once

#include <QWidget>

class AnalyseMode;
class Measure;
class Ui_FloatingStackedForm;

// The quick-measurement pages the floating measurement window opens beside
// itself: the current marker, the peak list, channel power, occupied
// bandwidth, trace math, the window measurement and the other measurement
// switches of the analysis mode. Each field hands the user's change
// straight to the model; the model's refresh signals write the values back.
// The form fixes its own height to suit the page shown. GUI thread only.
class FloatingStackedForm : public QWidget
{
    Q_OBJECT
public:
    enum Page
    {
        MarkerPage = 0,
        PeakListPage = 1,
        ChannelPowerPage = 2,
        ObwPage = 3,
        TraceMathPage = 4,
        WindowPage = 5,
        OtherMeasurementsPage = 6,
        CaptionPage = 7
    };
    static constexpr int pageCount = 8;

    // Reads the analysis mode and its measurement suite from the display's
    // hub once; without them the pages stay inert.
    explicit FloatingStackedForm(QWidget *parent = nullptr);
    ~FloatingStackedForm() override;

    void setCurrentPage(int index);
    int currentPage() const;
    // The fixed height of a page; -1 for a page that keeps the form's height.
    static int pageHeight(int index);

    AnalyseMode *analyseMode() const { return mode; }
    Measure *measurement() const { return measure; }

public slots:
    void onCurrentChangel(int index);
    void showMarker();
    void showPeakList();
    void showChannelPower();
    void showObw();
    void showMath();
    void showWindowMeasure();
    void showOptMeasure();
    void on_mPeakBox_activated(int index);

protected:
    void changeEvent(QEvent *event) override;

private:
    void connectRefreshSignals();
    void connectMarkerPage();
    void connectPeakListPage();
    void connectChannelPowerPage();
    void connectObwPage();
    void connectTraceMathPage();
    void connectWindowPage();
    void connectOtherMeasurementsPage();

    // Both live as long as the hub, which outlives every display.
    AnalyseMode *mode = nullptr;
    Measure *measure = nullptr;
    Ui_FloatingStackedForm *ui;
};

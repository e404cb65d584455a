#pragma once

#include <QPointer>
#include <QWidget>

class IntermodDistortion;
struct Ui_IntermodDistortionForm;

// The two-tone third-order intermodulation panel: a column that switches the
// measurement, picks its trace and sets the two tones (typed or following
// the trace's peaks), beside a table of the lower product, the two tones and
// the upper product with their frequencies and levels, the products also
// relative to their neighbouring tone.
class IntermodDistortionForm : public QWidget
{
    Q_OBJECT
public:
    explicit IntermodDistortionForm(QWidget *parent = nullptr);
    ~IntermodDistortionForm() override;

public slots:
    // The switch, the target trace and the two automatic-tone switches.
    void showToi();
    // The two tones in their editors.
    void showToiValue();

protected:
    void changeEvent(QEvent *event) override;

private:
    void bind();
    void refreshTable();
    void setRowValues(int row, const QString &frequency, const QString &level,
                      const QString &relative);
    void setRowNames();

    QPointer<IntermodDistortion> toi;
    Ui_IntermodDistortionForm *ui;
};

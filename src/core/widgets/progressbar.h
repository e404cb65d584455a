#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// Slim dialog with a text line and a progress bar, placed below the top edge
// of the main window without taking the focus. Its creator connects the
// main window's moves (HostWindow::moved) to moveOffset.
class ProgressBar : public QDialog
{
    Q_OBJECT
public:
    ProgressBar(const QString &text, bool modal, QWidget *parent = nullptr);

    void showWithRange(int minimum, int maximum);
    void setValue(int value);
    void setText(const QString &text);

public slots:
    void moveOffset(int dx, int dy);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setupUi();

    QLabel *m_text = nullptr;
    QProgressBar *m_progressBar = nullptr;
};

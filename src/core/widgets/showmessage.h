#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QTimer;

// Short-lived message strip: slides down from the main window's top edge,
// rests about three seconds and deletes itself. Raise one with
//     new ShowMessage(text);
// and never touch it again. Strips are queued about a second apart; a strip
// with the same text as the newest one is dropped.
class ShowMessage : public QWidget
{
    Q_OBJECT
public:
    explicit ShowMessage(const QString &text, QWidget *parent = nullptr);
    ~ShowMessage() override;

    void setMessage(const QString &text);

    // Strips alive, oldest first.
    static QList<ShowMessage *> liveMessages() { return s_live; }

public slots:
    void closeTimerSlot();
    void moveOffset(int dx, int dy);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    static constexpr int tickMs = 50;
    static constexpr int slideMs = 500;
    static constexpr int lifeMs = 3500;

    void setupUi();

    QString m_text;
    QTimer *m_timer = nullptr;
    double m_restingTop = 0;
    int m_elapsed = 0;
    double m_top = 0;
    double m_step = 0;
    int m_left = 0;
    QLabel *m_message = nullptr;

    static QList<ShowMessage *> s_live;
    static bool s_idle;
};

#pragma once

#include <QPointer>
#include <QVector>
#include <QWidget>

class PainterSwitchCombox;
class QLabel;

namespace Ui {
class Button;
}

// The header of one section of a panel: a 20 px strip with an arrow and a
// title; a press shows or hides the section's content. With auto-close,
// opening a header closes the one opened before, so one section of the group
// stays open.
class Button : public QWidget
{
    Q_OBJECT
public:
    Button(QWidget *parent, QWidget *content, const QString &text, int autoClose);
    ~Button() override;

    // Opens or closes the section; opening an auto-close header closes the
    // auto-close header opened before.
    void expand(bool show);
    // Shows or hides the content without touching any other header.
    void setExpanded(bool show);
    void setAutoClose(bool autoClose);
    void setText(const QString &text);

    QString text() const;
    bool autoClose() const { return autoCloseOn; }
    QWidget *content() const { return contentWidget.data(); }
    PainterSwitchCombox *arrow() const { return arrowWidget; }
    // The auto-close header opened last, forgotten whenever a header is built.
    static Button *currentOpen();
    // The headers that menus collapse and expand together: a panel appends
    // its own, and an auto-close header joins when it opens. A destroyed
    // header leaves the list.
    static const QVector<Button *> &headerList();
    static void appendHeader(Button *header);

signals:
    void press(bool is);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void showContent(bool show);

    PainterSwitchCombox *arrowWidget;
    bool autoCloseOn;
    QLabel *title;
    QPointer<QWidget> contentWidget;
    Ui::Button *ui;
};

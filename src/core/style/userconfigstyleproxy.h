#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// A hidden widget whose properties let the application style sheet replace
// the user colours, with a rule such as
//   UserConfigStyleProxy { qproperty-traceColors: "#ffff00, #ff00ff"; }
// Reading a property gives nothing useful; writing it replaces the list.
class UserConfigStyleProxy : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString traceColors READ traceColors WRITE setTraceColors)
    Q_PROPERTY(QString EMITraceColor READ emiTraceColor WRITE setEmiTraceColor)
    Q_PROPERTY(QColor markerColor READ markerColor WRITE setMarkerColor)
    Q_PROPERTY(QColor passColor READ passColor WRITE setPassColor)
    Q_PROPERTY(QColor failColor READ failColor WRITE setFailColor)
    Q_PROPERTY(QString maskColors READ maskColors WRITE setMaskColors)

public:
    explicit UserConfigStyleProxy(QWidget *parent = nullptr);

    QString traceColors() const { return QString(); }
    void setTraceColors(const QString &text);
    QString emiTraceColor() const { return QString(); }
    void setEmiTraceColor(const QString &text);
    QColor markerColor() const { return QColor(Qt::white); }
    void setMarkerColor(const QColor &colour);
    QColor passColor() const { return QColor(Qt::green); }
    void setPassColor(const QColor &colour);
    QColor failColor() const { return QColor(Qt::red); }
    void setFailColor(const QColor &colour);
    QString maskColors() const { return QString(); }
    void setMaskColors(const QString &text);
};

// Installs the colour defaults and creates the proxy (never shown, owned by
// the caller). Called once at start-up.
UserConfigStyleProxy *createUserConfigStyleProxy();
// Lets the proxy read the current application style sheet.
void repolishUserConfigStyleProxy();
// Lets the proxy read `styleSheet` before it becomes the application's: the
// widgets told of the new sheet then find the user colours already its own.
void readUserColours(const QString &styleSheet);

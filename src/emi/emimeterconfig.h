#pragma once

#include <QObject>

// The meter configuration of the EMI measurement, so far only its switch:
// the meters panel is shown while the meters are on.
class EMIMeterConfig : public QObject
{
    Q_OBJECT
public:
    explicit EMIMeterConfig(QObject *parent = nullptr);

    bool isShown() const { return m_shown; }
    // Emits showWidget with the new state, also when it did not change.
    void setShown(bool shown);

signals:
    void showWidget(bool isShow);

private:
    bool m_shown = true;
};

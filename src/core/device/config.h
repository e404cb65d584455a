#pragma once

#include <QFile>
#include <QObject>

// Base of the loaders of the instrument's configuration files.
class Config : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool load() { return true; }
    virtual bool checkFile() { return true; }

protected:
    // Unused: the loaders read through QSettings.
    QFile m_file;
};

#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

class QSocketNotifier;

// The master side of a pseudo-terminal as a byte device. The slave side,
// whose path `slavePath()` gives, behaves like a serial port for whoever
// opens it; it is set to raw 115200 8N1 and held open here so the line
// neither echoes nor hangs up between clients. Only on POSIX systems; elsewhere
// `openPty` fails with a clear error.
class PtyPort : public QIODevice
{
    Q_OBJECT
public:
    explicit PtyPort(QObject *parent = nullptr);
    ~PtyPort() override;

    bool openPty();
    void closePty();
    QString slavePath() const { return path; }
    QString lastError() const { return error; }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    void readMaster();
    void writePending();

    int masterFd = -1;
    int slaveFd = -1;
    QString path;
    QString error;
    QByteArray received;
    QByteArray unsent;
    QSocketNotifier *readNotifier = nullptr;
    QSocketNotifier *writeNotifier = nullptr;
};

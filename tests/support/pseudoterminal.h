#pragma once

#include <QByteArray>
#include <QString>

// The master side of a pseudo-terminal, so serial code can be tested through a
// real tty: open the slave path with the code under test and talk to it here.
// Not available on Windows; open() then fails with a text in errorString().
class PseudoTerminal
{
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    bool open();
    void close();
    bool isOpen() const;
    QString slavePath() const { return slave; }
    QString errorString() const { return error; }

    // Writes every byte to the master side; false on an error.
    bool write(const QByteArray &data);
    // Reads until `count` bytes have arrived or `timeoutMs` passed.
    QByteArray read(int count, int timeoutMs);
    // Everything already waiting, without blocking.
    QByteArray readAvailable();
    // The line settings the slave side was given, e.g. "115200 8N1 no-flow";
    // empty when they cannot be read.
    QString lineSettings() const;

private:
    int masterFd = -1;
    QString slave;
    QString error;
};

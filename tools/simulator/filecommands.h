#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The files the simulated analyzer keeps, handed out whole with
// ":FILE:GET:SINGLE <name>": the reply is the file's bytes and nothing else
// (no length header, no line end), so a client can tell the end only by the
// silence after it. An empty or unknown file is answered with nothing.
namespace DeviceFiles {

// "log/log" (text with bytes that are not UTF-8 and zero bytes), "log/log.0"
// (every byte value), "log/log.1" (a long text) and "log/log.2" (empty).
QStringList names();
// The same bytes on every call; empty for an unknown name.
QByteArray content(const QString &name);

} // namespace DeviceFiles

#pragma once

#include <QStringList>

// The command headers of the application's catalogue that the simulated
// analyzer accepts as plain stored settings when no dedicated handler
// claims them first.
const QStringList &catalogueHeaders();

#pragma once

#include <QString>

// Writes text to <program folder>/<name>, replacing the file. Nothing is
// written, and nothing reported, when the file cannot be opened.
void writeTextFile(const QString &text, const QString &name);

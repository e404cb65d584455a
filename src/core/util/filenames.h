#pragma once

#include <QString>

// A name of a file inside a folder the program chooses, as the user or an
// instrument gives it: no folder part (no "/", "\" or a drive's ":"), not one
// of the folder entries "." and "..", and no control character or line break.
bool isPlainFileName(const QString &name);

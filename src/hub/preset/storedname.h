#pragma once

#include <QString>

// Checks for folder and file names read back from a preset file. A preset
// may come from anywhere; a name in it must not lead outside the places
// the program writes to (an absolute path elsewhere, "..", a device name).
namespace StoredName {

// A file-name prefix: a plain name without folder separators, drive or
// stream colons, wildcard or control characters and not "." or "..";
// at most 200 characters.
bool isSaneFilePrefix(const QString &prefix);
// A folder: one that exists, or a relative path whose every part is a sane
// name (as for a prefix).
bool isUsableFolder(const QString &folder);

} // namespace StoredName

#pragma once

#include <QString>

#include <functional>

// A status-bar text as the call to tr() that makes it: a language chosen while
// the text is still shown makes it again, in the new language. A text that
// reads the same in every language (a folder) is shown as a plain QString.
using StatusText = std::function<QString()>;

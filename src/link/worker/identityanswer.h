#pragma once

#include <QString>

// Whether `text` reads as an instrument's answer to the identity query:
// maker, model, serial number and firmware, four fields separated by
// commas. Lets the link name another instrument that answers in place of
// the one it was made with, without taking any other line for one.
bool looksLikeIdentityAnswer(const QString &text);

#pragma once

#include <QValidator>

// The keypad's number check: an optional blank and minus sign, digits with at
// most one blank between them, an optional point and more such digits
// ("-1 234.567 8"). It accepts exactly the texts of the regular expression
// "\s?-?(\d+\s?)*\.?(\d+\s?)*", but in one pass over the text: that pattern
// nests quantifiers, so a backtracking engine needs time exponential in the
// length of a rejected text, and it runs on every key while the keypad is open.
// Every prefix of an acceptable text is acceptable, so there is no
// intermediate state: a text is acceptable or invalid.
class NumberTextValidator : public QValidator
{
    Q_OBJECT
public:
    explicit NumberTextValidator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;

    static bool accepts(const QString &text);
};

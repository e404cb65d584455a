#pragma once

#include "core/values/stringnumvariant.h"

#include <QMap>
#include <QStringList>

class SwitchVariant;

// Which signals the EMI final measurement takes.
class EMIMeasSignalVariant : public StringNumVariant
{
    Q_OBJECT
public:
    EMIMeasSignalVariant();
    EMIMeasSignalVariant(unsigned type);
    explicit EMIMeasSignalVariant(const QString &name);

    int type() const { return toInt(); }
    static const QMap<int, QString> &names();
};

// The steps of an EMI measurement run.
class EMIMeasSequenceVariant : public StringNumVariant
{
    Q_OBJECT
public:
    EMIMeasSequenceVariant();
    EMIMeasSequenceVariant(unsigned type);
    explicit EMIMeasSequenceVariant(const QString &name);

    int type() const { return toInt(); }
    QString name() const;
    static const QMap<int, QString> &names();
};

// The sort key of the EMI signal list. Built from a text, the text is the number itself.
class EMISignalSortVariant : public StringNumVariant
{
    Q_OBJECT
public:
    EMISignalSortVariant();
    EMISignalSortVariant(unsigned type);
    explicit EMISignalSortVariant(const QString &text);

    int type() const { return toInt(); }
    static const QMap<int, QString> &names();
};

// A limit's display flag in the EMI receiver: 0 off, 1 on. Has no text form.
class StartNameVariant : public StringNumVariant
{
    Q_OBJECT
public:
    StartNameVariant();
    StartNameVariant(unsigned n);
    StartNameVariant(bool b);
    explicit StartNameVariant(const SwitchVariant &s);

    QString toString() const override;
};

// Whether the EMI measurement runs: 0 paused, 1 running. Has no text form.
class ResumeVariant : public StringNumVariant
{
    Q_OBJECT
public:
    ResumeVariant();
    ResumeVariant(unsigned n);
    ResumeVariant(bool b);

    QString toString() const override;
};

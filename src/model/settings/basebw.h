#pragma once

#include "core/device/rbwentry.h"
#include "core/values/freqvariant.h"
#include "core/values/switchvariants.h"
#include "model/settings/spectrumbase.h"

#include <QVariant>

// Resolution and video bandwidth with their auto switches. Every access goes
// through virtual operations, so that each mode supplies its own rules; this
// base only stores.
class BaseBW : public SpectrumBase
{
    Q_OBJECT
public:
    explicit BaseBW(QObject *parent = nullptr);

    virtual QVariant rbw() const;
    // False for a value that is no number; otherwise manual RBW in Hz.
    virtual bool setRbw(const QVariant &value);
    virtual void setRbwShown(const QVariant &value, bool show);
    virtual QVariant vbw() const;
    virtual bool setVbw(const QVariant &value);
    virtual void setVbwShown(const QVariant &value, bool show);
    virtual AutoVariant vbwAuto() const;
    virtual void setVbwAuto(const SwitchVariant &state);
    virtual AutoVariant rbwAuto() const;
    virtual void setRbwAuto(const SwitchVariant &state);
    virtual void preset();

    // Store and refresh, without telling the instrument (playback, measurements).
    void updateRbw(const QVariant &value);
    void updateVbw(const QVariant &value);

    const RbwEntry &filterEntry() const { return m_filterEntry; }
    void setFilterEntry(const RbwEntry &entry) { m_filterEntry = entry; }

protected:
    AutoVariant m_rbwAuto;
    AutoVariant m_vbwAuto;
    FreqVariant m_rbw;
    FreqVariant m_vbw;
    RbwEntry m_filterEntry;
};

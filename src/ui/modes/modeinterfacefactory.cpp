/*
 * Turns a system mode number into a new interface object for that mode, owned by the given parent
 * if there is one.
 */
#include "ui/modes/modeinterfacefactory.h"

#include "core/values/sysmodevariant.h"
#include "ui/modes/analyseui.h"
#include "ui/modes/emiui.h"
#include "ui/modes/modulationui.h"

BaseUI *ModeInterfaceFactory::create(int mode, QObject *parent)
{
    switch (mode) {
    case SysModeVariant::Spectrum:
        return new AnalyseUI(parent);
    case SysModeVariant::Modulation:
        return new ModulationUI(parent);
    case SysModeVariant::EMI:
        return new EMIUI(parent);
    // Null for other modes, so callers must test.
    default:
        return nullptr;
    }
}

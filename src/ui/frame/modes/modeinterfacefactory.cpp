/*
 * Creates the interface object for a system mode and passes it `parent`; a mode other than
 * spectrum, modulation or EMI gives null, which callers must expect.
 */
#include "ui/frame/modes/modeinterfacefactory.h"

#include "core/values/sysmodevariant.h"
#include "ui/frame/modes/analyseui.h"
#include "ui/frame/modes/emiui.h"
#include "ui/frame/modes/modulationui.h"

BaseUI *ModeInterfaceFactory::create(int mode, QObject *parent)
{
    switch (mode) {
    case SysModeVariant::Spectrum:
        return new AnalyseUI(parent);
    case SysModeVariant::Modulation:
        return new ModulationUI(parent);
    case SysModeVariant::EMI:
        return new EMIUI(parent);
    default:
        return nullptr;
    }
}

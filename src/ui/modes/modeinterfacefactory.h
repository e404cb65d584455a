#pragma once

#include "ui/frame/docks/modeuifactory.h"

// Builds AnalyseUI for mode 0, ModulationUI for mode 2 and EMIUI for mode 3.
// Stateless; the application installs one as the mode holders' default.
class ModeInterfaceFactory : public ModeUiFactory
{
public:
    BaseUI *create(int mode, QObject *parent) override;
};

#include "commandtable.h"
#include "scpierrors.h"
#include "simulatorlog.h"
#include "spectrumgenerator.h"

void CommandTable::addSceneCommands()
{
    add(QStringLiteral(":SIMulator:SIGNal"), Syntax{true, true, 1, -1, 0}, [this](Call &call) {
        if (call.command.query) {
            call.answer(generator.scene().describe());
            return;
        }
        if (!generator.scene().apply(call.command.parameters)) {
            qCWarning(lcSimulator) << "signal not understood:" << call.command.text;
            reportError(ScpiErrors::illegalParameterValue);
            return;
        }
        qCInfo(lcSimulator) << "signal scene:" << generator.scene().describe();
    });
}

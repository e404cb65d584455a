/*
 * Hands the parameters to the base class only; fixedParams keeps its defaults.
 */
#include "link/transport/vxi11comm.h"

Vxi11Comm::Vxi11Comm(const CommParams &params, QObject *parent)
    : AbstractCommunication(params, parent)
{
}

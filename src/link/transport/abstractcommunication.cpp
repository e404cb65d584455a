/*
 * Keeps the link parameters for commParams(); opens nothing itself.
 */
#include "link/transport/abstractcommunication.h"

AbstractCommunication::AbstractCommunication(const CommParams &params, QObject *parent)
    : QObject(parent), params(params)
{
}

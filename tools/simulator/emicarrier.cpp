#include "emicarrier.h"

const QVector<EmiCarrier> &EmiCarrier::equipment()
{
    // 29.5 MHz and 995 MHz lie between two points of their scan bands.
    static const QVector<EmiCarrier> carriers = {
        {75e3, 60},    {3.75e6, 55}, {10.95e6, 52}, {18.15e6, 50},
        {25.35e6, 48}, {29.5e6, 46}, {78e6, 40},    {174e6, 65, 28.0, 40.0},
        {270e6, 42},   {366e6, 38},  {462e6, 41},   {558e6, 39},
        {654e6, 43},   {750e6, 37},  {846e6, 40},   {942e6, 42},
        {995e6, 36}};
    return carriers;
}

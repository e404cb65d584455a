#include "link/scpi/scpicatalogue.h"

#include <QCoreApplication>
#include <QSettings>

#include <atomic>
#include <mutex>
#include <shared_mutex>

// The core settings (centre, start, stop, span, reference level, attenuation,
// RBW, sweep time and the trace data queries) have no built-in text: every
// instrument model names them a little differently, so they come from the
// profile file alone. 0x1903 has a built-in text that the profile replaces.
const ScpiCommandText defaultScpiCommands[] = {
    // 0x10: common commands, calibration and device versions
    {"*CLS", 0x1000},
    {"*ESE", 0x1001},
    {"*ESE?", 0x1002},
    {"*ESR?", 0x1003},
    {"*IDN?", 0x1004},
    {"*OPC", 0x1005},
    {"*OPC?", 0x1006},
    {"*RST", 0x1007},
    {"*SRE", 0x1008},
    {"*SRE?", 0x1009},
    {"*STB?", 0x100a},
    {"*WAI", 0x100c},
    {":FACTCAL", 0x100d},
    {"*VER?", 0x100e},
    {":FACTPRECAL", 0x1010},
    {":CALibration:NINE", 0x1011},
    {":CALibration:NINE?", 0x1012},
    {":CALibration:TWENTY", 0x1013},
    {":CALibration:TWENTY?", 0x1014},
    {"*CLEAR", 0x1015},
    {":DEVice:SELF:VER", 0x1016},
    {":TGCAL", 0x1017},
    {":CAL?", 0x1018},
    {":CALIBRATEALL", 0x1019},
    {":DEVice:SELF:HARD:VER?", 0x101a},
    {":DEVice:SELF:HARD:VER", 0x101b},
    {"*ODN?", 0x101c},
    // 0x11: frequency: centre step, X-axis offset, frequency reference, X-axis spacing
    {":[SENSe]:FREQuency:CENTer:STEP:[INCRement]", 0x1106},
    {":[SENSe]:FREQuency:CENTer:STEP:[INCRement]?", 0x1107},
    {":[SENSe]:FREQuency:CENTer:STEP:AUTO", 0x1108},
    {":[SENSe]:FREQuency:CENTer:STEP:AUTO?", 0x1109},
    {":DISPlay:WINdow:TRACe:X:[SCALe]:OFFSet", 0x110a},
    {":DISPlay:WINdow:TRACe:X:[SCALe]:OFFSet?", 0x110b},
    {":[SENSe]:FREQuency:REFerence", 0x110c},
    {":[SENSe]:FREQuency:REFerence?", 0x110d},
    {":DISPlay:WINdow:X:[SCALe]:SPACing", 0x110e},
    {":DISPlay:WINdow:X:[SCALe]:SPACing?", 0x110f},
    {":[SENSe]:FREQuency:CENTer:STEP", 0x1110},
    {":[SENSe]:FREQuency:CENTer:STEP?", 0x1111},
    // 0x12: span
    {":[SENSe]:FREQuency:SPAN:FULL", 0x1202},
    {":[SENSe]:FREQuency:SPAN:ZERO", 0x1203},
    {":[SENSe]:FREQuency:SPAN:PREVious", 0x1204},
    // 0x13: amplitude: unit, scale per division, Y-axis spacing, reference-level offset,
    // preamplifier, test attenuation
    {":UNIT:POWer", 0x1300},
    {":UNIT:POWer?", 0x1301},
    {":DISPlay:WINdow:TRACe:Y:[SCALe]:PDIVision", 0x1306},
    {":DISPlay:WINdow:TRACe:Y:[SCALe]:PDIVision?", 0x1307},
    {":DISPlay:WINdow:Y:[SCALe]:SPACing", 0x1308},
    {":DISPlay:WINdow:Y:[SCALe]:SPACing?", 0x1309},
    {":DISPlay:WINdow:Y:[SCALe]:RLEVel:OFFSet", 0x130a},
    {":DISPlay:WINdow:Y:[SCALe]:RLEVel:OFFSet?", 0x130b},
    {":[SENSe]:POWer:[RF]:GAIN:[STATe]:AUTO", 0x130e},
    {":[SENSe]:POWer:[RF]:GAIN:[STATe]:AUTO?", 0x130f},
    {":[SENSe]:POWer:[RF]:TEST:ATTenuation", 0x1310},
    // 0x14: auto-tune and ADC overflow
    {":CALCulate:TUNE:AUTO", 0x1400},
    {":CALCulate:TUNE:AUTO?", 0x1401},
    {":CALCulate:ADC:OVERFLOW?", 0x1402},
    // 0x15: bandwidth: RBW auto and step mode, VBW, test bandwidth, EMC bandwidth
    {":[SENSe]:BWIDth:[RESolution]:AUTO", 0x1502},
    {":[SENSe]:BWIDth:[RESolution]:AUTO?", 0x1503},
    {":[SENSe]:BWIDth:[RESolution]:STEP:MODE", 0x1504},
    {":[SENSe]:BWIDth:[RESolution]:STEP:MODE?", 0x1505},
    {":[SENSe]:BWIDth:VIDeo", 0x1506},
    {":[SENSe]:BWIDth:VIDeo?", 0x1507},
    {":[SENSe]:BWIDth:VIDeo:AUTO", 0x1508},
    {":[SENSe]:BWIDth:VIDeo:AUTO?", 0x1509},
    {":[SENSe]:TESTBW", 0x150a},
    {":[SENSe]:TESTBW?", 0x150b},
    {":[SENSe]:TESTBW:STATe", 0x150c},
    {":[SENSe]:TESTBW:STATe?", 0x150d},
    {":[SENSe]:BWIDth:EMC", 0x150f},
    {":[SENSe]:BWIDth:EMC?", 0x1510},
    {":[SENSe]:BWIDth:EMC:STATe", 0x1511},
    {":[SENSe]:BWIDth:EMC:STATe?", 0x1512},
    // 0x16: sweep: time auto and accuracy, continuous sweep, sweep points
    {":[SENSe]:SWEep:TIME:AUTO", 0x1602},
    {":[SENSe]:SWEep:TIME:AUTO?", 0x1603},
    {":[INITiate]:CONTinuous", 0x1604},
    {":[INITiate]:CONTinuous?", 0x1605},
    {":[SENSe]:SWEep:POINts", 0x1606},
    {":[SENSe]:SWEep:POINts?", 0x1607},
    {":[SENSe]:SWEep:TIME:ACCurate", 0x1608},
    {":[SENSe]:SWEep:TIME:ACCurate?", 0x1609},
    // 0x18: measurement selection and pass/fail (window and limit lines)
    {":CONFigure:SATime", 0x1800},
    {":CONFigure:ACPower", 0x1801},
    {":CONFigure:CHPower", 0x1802},
    {":CONFigure:OBWidth", 0x1803},
    {":CONFigure:DISC", 0x1804},
    {":CONFigure:EMC", 0x1805},
    {":CONFigure:SANalyzer", 0x1806},
    {":CONFigure?", 0x1807},
    {":[SENSe]:PASSFAIL:WINdow:STATe", 0x1808},
    {":[SENSe]:PASSFAIL:WINdow:STATe?", 0x1809},
    {":[SENSe]:PASSFAIL:WINdow:AMPLitude:STATe", 0x180a},
    {":[SENSe]:PASSFAIL:WINdow:AMPLitude:STATe?", 0x180b},
    {":[SENSe]:PASSFAIL:WINdow:FREQuency:STATe", 0x180c},
    {":[SENSe]:PASSFAIL:WINdow:FREQuency:STATe?", 0x180d},
    {":[SENSe]:PASSFAIL:WINdow:AMPLitude:UPPer", 0x180e},
    {":[SENSe]:PASSFAIL:WINdow:AMPLitude:UPPer?", 0x180f},
    {":[SENSe]:PASSFAIL:WINdow:AMPLitude:LOWer", 0x1810},
    {":[SENSe]:PASSFAIL:WINdow:AMPLitude:LOWer?", 0x1811},
    {":[SENSe]:PASSFAIL:WINdow:FREQuency:STARt", 0x1812},
    {":[SENSe]:PASSFAIL:WINdow:FREQuency:STARt?", 0x1813},
    {":[SENSe]:PASSFAIL:WINdow:FREQuency:END", 0x1814},
    {":[SENSe]:PASSFAIL:WINdow:FREQuency:END?", 0x1815},
    {":[SENSe]:PASSFAIL:WINdow:SWEEP:STATe", 0x1816},
    {":[SENSe]:PASSFAIL:WINdow:SWEEP:STATe?", 0x1817},
    {":[SENSe]:PASSFAIL:WINdow:MARKer:STATe?", 0x1818},
    {":[SENSe]:PASSFAIL:LINELimit:STATe", 0x1828},
    {":[SENSe]:PASSFAIL:LINELimit:STATe?", 0x1829},
    {":[SENSe]:PASSFAIL:LINELimit:UPPer:STATe", 0x182a},
    {":[SENSe]:PASSFAIL:LINELimit:UPPer:STATe?", 0x182b},
    {":[SENSe]:PASSFAIL:LINELimit:LOWer:STATe", 0x182c},
    {":[SENSe]:PASSFAIL:LINELimit:LOWer:STATe?", 0x182d},
    {":[SENSe]:PASSFAIL:LINELimit:X:OFFSet", 0x182e},
    {":[SENSe]:PASSFAIL:LINELimit:X:OFFSet?", 0x182f},
    {":[SENSe]:PASSFAIL:LINELimit:Y:OFFSet", 0x1830},
    {":[SENSe]:PASSFAIL:LINELimit:Y:OFFSet?", 0x1831},
    {":[SENSe]:PASSFAIL:LINELimit:UPPer:POINt:X", 0x1832},
    {":[SENSe]:PASSFAIL:LINELimit:UPPer:POINt:X?", 0x1833},
    {":[SENSe]:PASSFAIL:LINELimit:UPPer:POINt:Y", 0x1834},
    {":[SENSe]:PASSFAIL:LINELimit:UPPer:POINt:Y?", 0x1835},
    {":[SENSe]:PASSFAIL:LINELimit:UPPer:POINt:DELete", 0x1836},
    {":[SENSe]:PASSFAIL:LINELimit:UPPer:CLEar", 0x1837},
    {":[SENSe]:PASSFAIL:LINELimit:LOWer:POINt:X", 0x1838},
    {":[SENSe]:PASSFAIL:LINELimit:LOWer:POINt:X?", 0x1839},
    {":[SENSe]:PASSFAIL:LINELimit:LOWer:POINt:Y", 0x183a},
    {":[SENSe]:PASSFAIL:LINELimit:LOWer:POINt:Y?", 0x183b},
    {":[SENSe]:PASSFAIL:LINELimit:LOWer:POINt:DELete", 0x183c},
    {":[SENSe]:PASSFAIL:LINELimit:LOWer:CLEar", 0x183d},
    {":[SENSe]:PASSFAIL:LINELimit:MARKer:STATe?", 0x183e},
    {":[SENSe]:PASSFAIL:LINELimit:UPPer:ADD", 0x183f},
    {":[SENSe]:PASSFAIL:LINELimit:LOWer:ADD", 0x1840},
    // 0x19: trace: mode, readiness, points, trace math, socket data, averaging, demodulation data
    {":TRACe:MODE", 0x1900},
    {":TRACe:MODE?", 0x1901},
    {":TRACe:READY?", 0x1903},
    {":TRACe:POINts?", 0x1904},
    {":DISPlay:WINdow:TRACe:MATH:1EXChang2", 0x1905},
    {":DISPlay:WINdow:TRACe:MATH:2DL2", 0x1906},
    {":DISPlay:WINdow:TRACe:MATH:2EXChang3", 0x1907},
    {":DISPlay:WINdow:TRACe:MATH:1TO3", 0x1908},
    {":DISPlay:WINdow:TRACe:MATH:2TO3", 0x1909},
    {":TRACe:SOCKdata?", 0x190a},
    {":[SENSe]:AVERage:[STATe]", 0x190b},
    {":[SENSe]:AVERage:[STATe]?", 0x190c},
    {":[SENSe]:AVERage:COUNt", 0x190d},
    {":[SENSe]:AVERage:COUNt?", 0x190e},
    {":DEMod:DATA?", 0x1910},
    // 0x1a: detector
    {":TRACe:DETector:[FUNCtion]", 0x1a00},
    {":TRACe:DETector:[FUNCtion]?", 0x1a01},
    {":[SENSe]:DETector:LIST?", 0x1a02},
    // 0x1b: display
    {":DISPlay:MENU:STATe", 0x1b00},
    {":DISPlay:MENU:STATe?", 0x1b01},
    {":DISPlay:FORMat:ZOOM", 0x1b02},
    {":DISPlay:FORMat:ZOOM?", 0x1b03},
    {":DISPlay:WINdow:Y:DLINe", 0x1b04},
    {":DISPlay:WINdow:Y:DLINe?", 0x1b05},
    {":DISPlay:WINdow:Y:DLINe:STATe", 0x1b06},
    {":DISPlay:WINdow:Y:DLINe:STATe?", 0x1b07},
    {":DISPlay:WINdow:Y:[SCALe]:GAUge", 0x1b08},
    {":DISPlay:WINdow:Y:[SCALe]:GAUge?", 0x1b09},
    {":DISPlay:WINdow:LABEl", 0x1b0c},
    {":DISPlay:WINdow:LABEl?", 0x1b0d},
    {":DISPlay:WINdow:HIDe:STATe", 0x1b0e},
    {":DISPlay:WINdow:HIDe:STATe?", 0x1b0f},
    {":DISPlay:WINdow:HIDe:TIMe", 0x1b10},
    {":DISPlay:WINdow:HIDe:TIMe?", 0x1b11},
    {":DISPlay:WINdow:SCReen:BRIGhtness", 0x1b12},
    {":DISPlay:WINdow:SCReen:BRIGhtness?", 0x1b13},
    {":DISPlay:WINdow:SCReen:SLEep:STATe", 0x1b14},
    {":DISPlay:WINdow:SCReen:SLEep:STATe?", 0x1b15},
    {":DISPlay:WINdow:SCReen:TIMe", 0x1b16},
    {":DISPlay:WINdow:SCReen:TIMe?", 0x1b17},
    // 0x1c: adjacent-channel power, channel power and occupied bandwidth
    {":[SENSe]:ACPower:BANDwidth:INTegration", 0x1c00},
    {":[SENSe]:ACPower:BANDwidth:INTegration?", 0x1c01},
    {":[SENSe]:ACPower:BANDwidth:ACHannel:COUNt", 0x1c02},
    {":[SENSe]:ACPower:BANDwidth:ACHannel:COUNt?", 0x1c03},
    {":[SENSe]:ACPower:CSPacing", 0x1c04},
    {":[SENSe]:ACPower:CSPacing?", 0x1c05},
    {":[SENSe]:CHPower:FREQuency:SPAN", 0x1c06},
    {":[SENSe]:CHPower:FREQuency:SPAN?", 0x1c07},
    {":[SENSe]:OBWidth:PERCent", 0x1c08},
    {":[SENSe]:OBWidth:PERCent?", 0x1c09},
    {":[SENSe]:OBWidth:FREQuency:SPAN", 0x1c0a},
    {":[SENSe]:OBWidth:FREQuency:SPAN?", 0x1c0b},
    {":FETCh:ACPower:MAIN?", 0x1c0c},
    {":FETCh:ACPower?", 0x1c0d},
    {":FETCh:ACPower:LOWer?", 0x1c0e},
    {":FETCh:ACPower:UPPer?", 0x1c0f},
    {":FETCh:CHPower:POWer?", 0x1c10},
    {":FETCh:OBWidth:BANDwidth?", 0x1c11},
    {":[SENSe]:OBWidth:FREQuency:START?", 0x1c12},
    {":[SENSe]:OBWidth:FREQuency:STOP?", 0x1c13},
    // 0x1d: markers
    {":CALCulate:FREQMarkers:AOFF", 0x1d00},
    {":CALCulate:MARKer:MODE", 0x1d01},
    {":CALCulate:MARKer:MODE?", 0x1d02},
    {":CALCulate:MARKer:TRACe", 0x1d03},
    {":CALCulate:MARKer:TRACe?", 0x1d04},
    {":CALCulate:MARKer:X", 0x1d09},
    {":CALCulate:MARKer:X?", 0x1d0a},
    {":CALCulate:MARKer:Y?", 0x1d0b},
    {":CALCulate:MARKer:DELTa:X?", 0x1d0c},
    {":CALCulate:MARKer:DELTa:Y?", 0x1d0d},
    {":CALCulate:FREQMarkers:TABLe:STATe", 0x1d0e},
    {":CALCulate:FREQMarkers:TABLe:STATe?", 0x1d0f},
    // 0x1e: marker functions: frequency counter, marker noise, N dB bandwidth
    {":CALCulate:MARKer:FUNCtion:AOFF", 0x1e00},
    {":CALCulate:MARKer:FCOunt:[STATe]", 0x1e01},
    {":CALCulate:MARKer:FCOunt:[STATe]?", 0x1e02},
    {":CALCulate:MARKer:FCOunt:X?", 0x1e03},
    {":CALCulate:MARKer:FCOunt:RESolution", 0x1e04},
    {":CALCulate:MARKer:FCOunt:RESolution?", 0x1e05},
    {":CALCulate:MARKer:PHNoise:[STATe]", 0x1e06},
    {":CALCulate:MARKer:PHNoise:[STATe]?", 0x1e07},
    {":CALCulate:MARKer:PHNoise:Y?", 0x1e08},
    {":CALCulate:BANDwidth:[STATe]", 0x1e0d},
    {":CALCulate:BANDwidth:[STATe]?", 0x1e0e},
    {":CALCulate:BANDwidth:NDB", 0x1e0f},
    {":CALCulate:BANDwidth:NDB?", 0x1e10},
    {":CALCulate:BANDwidth:RESult?", 0x1e11},
    // 0x1f: marker to centre, step, start, stop, reference level and span
    {":CALCulate:MARKer:[SET]:CENTer", 0x1f00},
    {":CALCulate:MARKer:[SET]:STEP", 0x1f01},
    {":CALCulate:MARKer:[SET]:STARt", 0x1f02},
    {":CALCulate:MARKer:[SET]:STOP", 0x1f03},
    {":CALCulate:MARKer:[SET]:RLEVel", 0x1f04},
    {":CALCulate:MARKer:DELTa:[SET]:SPAN", 0x1f05},
    {":CALCulate:MARKer:DELTa:[SET]:CENTer", 0x1f06},
    // 0x20: peak search and peak list
    {":CALCulate:MARKer:MAXimum", 0x2000},
    {":CALCulate:MARKer:MAXimum:LEFT", 0x2001},
    {":CALCulate:MARKer:MAXimum:RIGHt", 0x2002},
    {":CALCulate:MARKer:MAXimum:NEXT", 0x2003},
    {":CALCulate:MARKer:MINimum", 0x2004},
    {":CALCulate:MARKer:CPEak:[STATe]", 0x2005},
    {":CALCulate:MARKer:CPEak:[STATe]?", 0x2006},
    {":CALCulate:TRACe:PEAK:MODE", 0x2007},
    {":CALCulate:TRACe:PEAK:MODE?", 0x2008},
    {":CALCulate:TRACe:PEAK:EXCursion", 0x2009},
    {":CALCulate:TRACe:PEAK:EXCursion?", 0x200a},
    {":CALCulate:TRACe:PEAK:LIST:SORT", 0x200b},
    {":CALCulate:TRACe:PEAK:LIST:SORT?", 0x200c},
    {":CALCulate:TRACe:PEAK:LIST:[STATe]", 0x200d},
    {":CALCulate:TRACe:PEAK:LIST:[STATe]?", 0x200e},
    {":CALCulate:TRACe:PEAK:LIST:VALue?", 0x200f},
    {":CALCulate:MARKer:PEAKPEAK", 0x2010},
    // 0x21: system: language, display, RF channel mode, clock, power-on and preset, calibration,
    // LAN, touch, auto shut-down
    {":SYSTem:LANGuage", 0x2100},
    {":SYSTem:LANGuage?", 0x2101},
    {":DISPlay:BRIGhtness", 0x2102},
    {":DISPlay:BRIGhtness?", 0x2103},
    {":DISPlay:ENABle", 0x2104},
    {":DISPlay:ENABle?", 0x2105},
    {":SYSTem:[RF]:CHANnel:MODE", 0x2106},
    {":SYSTem:[RF]:CHANnel:MODE?", 0x2107},
    {":DISPlay:ANNotation:CLOCk:[STATe]", 0x2108},
    {":DISPlay:ANNotation:CLOCk:[STATe]?", 0x2109},
    {":SYSTem:DATE", 0x210a},
    {":SYSTem:DATE?", 0x210b},
    {":SYSTem:TIME", 0x210c},
    {":SYSTem:TIME?", 0x210d},
    {":DISPlay:ANNotation:CLOCk:DATE:FORMat", 0x210e},
    {":DISPlay:ANNotation:CLOCk:DATE:FORMat?", 0x210f},
    {":SYSTem:CONFigure:INFomation?", 0x2110},
    {":SYSTem:CONFigure:MESSage?", 0x2111},
    {":SYSTem:PON:TYPE", 0x2112},
    {":SYSTem:PON:TYPE?", 0x2113},
    {":SYSTem:PRESet:TYPE", 0x2114},
    {":SYSTem:PRESet:TYPE?", 0x2115},
    {":SYSTem:PRESet:[USER]:SAVE", 0x2116},
    {":CALibration:ALL", 0x2117},
    {":CALibration:ALL?", 0x2118},
    {":CALibration:RESTore", 0x2119},
    {":SYSTem:COMMunicate:LAN:IP:ADDRess", 0x211a},
    {":SYSTem:COMMunicate:LAN:IP:ADDRess?", 0x211b},
    {":SYSTem:COMMunicate:LAN:MASK", 0x211c},
    {":SYSTem:COMMunicate:LAN:MASK?", 0x211d},
    {":SYSTem:COMMunicate:LAN:GATE", 0x211e},
    {":SYSTem:COMMunicate:LAN:GATE?", 0x211f},
    {":SYSTem:COMMunicate:LAN:DHCP", 0x2120},
    {":SYSTem:COMMunicate:LAN:DHCP?", 0x2121},
    {":SYSTem:CONFigure:FIRMwareupdate", 0x2122},
    {":SYSTem:COMMunicate:HOST:IP", 0x2123},
    {":SYSTem:COMMunicate:HOST:PORT", 0x2124},
    {":SYSTem:TOUCh:ON", 0x2125},
    {":SYSTem:TOUCh:ON?", 0x2126},
    {":SYSTem:AUTo:SHUTdown:ON", 0x2127},
    {":SYSTem:AUTo:SHUTdown:ON?", 0x2128},
    {":SYSTem:AUTo:SHUTdown:TIME", 0x2129},
    {":SYSTem:AUTo:SHUTdown:TIME?", 0x2130},
    // 0x22: mass memory
    {":MMEMory:CATalog?", 0x2200},
    {":MMEMory:DISK:INFormation?", 0x2201},
    {":MMEMory:STORe:STATe", 0x2202},
    {":MMEMory:STORe:TRACe", 0x2203},
    {":MMEMory:STORe:SCReen", 0x2204},
    {":MMEMory:LOAD:TRACe", 0x2205},
    {":MMEMory:LOAD:SCReen", 0x2206},
    {":MMEMory:DELete:TRACe", 0x2207},
    {":MMEMory:DELete:SCReen", 0x2208},
    {":MMEMory:DELete:TRACe:ALL", 0x2209},
    {":MMEMory:DELete:SCReen:ALL", 0x220a},
    {":MMEMory:DELete:ALL", 0x220b},
    {":MMEMory:COPY:ALL", 0x220c},
    {":MMEMory:COPY:TRACe:ALL", 0x220d},
    {":MMEMory:COPY:TRACe", 0x220e},
    {":MMEMory:COPY:SCReen:ALL", 0x220f},
    {":MMEMory:COPY:SCReen", 0x2210},
    {":MMEMory:STORe:QUICK:SAVE", 0x2211},
    {":MMEMory:STORe:QUICK:SAVE:TYPE", 0x2212},
    {":MMEMory:STORe:QUICK:SAVE:TYPE?", 0x2213},
    {":UDISk:STORe:SCReen", 0x2214},
    {":UDISk:STORe:TRACe", 0x2215},
    {":MMEMory:STORAGe", 0x2216},
    {":MMEMory:STORAGe?", 0x2217},
    {":MMEMory:STORe:LIMitline", 0x2218},
    {":MMEMory:LOAD:LIMitline", 0x2219},
    // 0x23: source and tracking generator
    {":[SOURce]:OUTPut:TRACk:[STATe]", 0x2300},
    {":[SOURce]:OUTPut:TRACk:[STATe]?", 0x2301},
    {":SOURce:POWer:TRACk:[POWer]", 0x2302},
    {":SOURce:POWer:TRACk:[POWer]?", 0x2303},
    {":CALCulate:NTData:NORMalize:ON", 0x2304},
    {":CALCulate:NTData:NORMalize:ON?", 0x2305},
    {":CALCulate:NTData:NORMalize", 0x2306},
    {":CALCulate:NETMeasure:RLEVel", 0x2307},
    {":CALCulate:NETMeasure:RLEVel?", 0x2308},
    {":CALCulate:NETMeasure:POSition", 0x2309},
    {":CALCulate:NETMeasure:POSition?", 0x230a},
    {":[SOURce]:OUTPut:[SIGNal]:[STATe]", 0x230b},
    {":[SOURce]:OUTPut:[SIGNal]:[STATe]?", 0x230c},
    {":SOURce:FREQuency", 0x230d},
    {":SOURce:FREQuency?", 0x230e},
    {":SOURce:OUTPut:POWer", 0x230f},
    {":SOURce:OUTPut:POWer?", 0x2310},
    {":SOURce:CW:[STATe]", 0x2313},
    {":SOURce:CW:[STATe]?", 0x2314},
    {":SOURce:CW:FREQuency", 0x2315},
    {":SOURce:CW:FREQuency?", 0x2316},
    // 0x24: system mode
    {":SYSTem:MODE", 0x2400},
    {":SYSTem:MODE?", 0x2401},
    // 0x25: demodulation and speaker
    {":[SENSe]:DEMod:STATe", 0x2500},
    {":[SENSe]:DEMod:STATe?", 0x2501},
    {":SYSTem:SPEaker:VOLume", 0x2502},
    {":SYSTem:SPEaker:VOLume?", 0x2503},
    {":[SENSe]:DEMod:MODE", 0x2504},
    {":[SENSe]:DEMod:MODE?", 0x2505},
    {":[SENSe]:DEMod:FREQuency", 0x2506},
    {":[SENSe]:DEMod:FREQuency?", 0x2507},
    {":[SENSe]:DEMod:AM:STATe", 0x2508},
    {":[SENSe]:DEMod:AM:STATe?", 0x2509},
    {":[SENSe]:DEMod:AM:[CARrier]:FREQuency", 0x250a},
    {":[SENSe]:DEMod:AM:[CARrier]:FREQuency?", 0x250b},
    {":[SENSe]:DEMod:AM:IFBW", 0x250c},
    {":[SENSe]:DEMod:AM:IFBW?", 0x250d},
    {":[SENSe]:DEMod:AM:IFBW:AUTO", 0x250e},
    {":[SENSe]:DEMod:AM:IFBW:AUTO?", 0x250f},
    {":[SENSe]:DEMod:FM:STATe", 0x2510},
    {":[SENSe]:DEMod:FM:STATe?", 0x2511},
    {":[SENSe]:DEMod:FM:[CARrier]:FREQuency", 0x2512},
    {":[SENSe]:DEMod:FM:[CARrier]:FREQuency?", 0x2513},
    {":[SENSe]:DEMod:FM:IFBW", 0x2514},
    {":[SENSe]:DEMod:FM:IFBW?", 0x2515},
    {":[SENSe]:DEMod:FM:IFBW:AUTO", 0x2516},
    {":[SENSe]:DEMod:FM:IFBW:AUTO?", 0x2517},
    // 0x26: modulation mode and demodulation results
    {":[SENSe]:MODulation:MODE", 0x2600},
    {":[SENSe]:MODulation:MODE?", 0x2601},
    {":[SENSe]:DEMod:AMPLitude?", 0x2602},
    {":[SENSe]:DEMod:SINAD?", 0x2603},
    {":[SENSe]:DEMod:DATA:RESET", 0x2604},
    // 0x30: device information and file transfer
    {":DEVice:SELF:MAC", 0x3006},
    {":DEVice:SELF:MAC?", 0x3007},
    {":DEVice:SELF:TYPE", 0x3008},
    {":DEVice:SELF:TYPE?", 0x3009},
    {":DEVice:SELF:SERVice", 0x300b},
    {":FILE:SEND:UPDATE:MAIN", 0x300d},
    {":FILE:SEND:SINGLE", 0x300e},
    {":FILE:SEND:UPDATE:LIST", 0x300f},
    {":FILE:GET:SINGLE", 0x3010},
    {":FILE:GET:GDATA", 0x3011},
    {":DEVice:SELF:MANUFACTURER", 0x3013},
    {":DEVice:SELF:TEMPerture?", 0x3022},
    // 0x40: signal commands
    {":SIGNAL:SEND:CMD", 0x4001},
    {":SIGNAL:ISCOM:SET", 0x4002},
    // 0x50: EMI receiver
    {"[:SENSe]:EMI:FREQuency:METer", 0x5000},
    {"[:SENSe]:EMI:FREQuency:METer?", 0x5001},
    {"[:SENSe]:EMI:METer:DWELltime", 0x5002},
    {"[:SENSe]:EMI:METer:DWELltime?", 0x5003},
    {"[:SENSe]:EMI:METer:SINGle:STATe", 0x5004},
    {"[:SENSe]:EMI:METer:SINGle:STATe?", 0x5005},
    {"[:SENSe]:EMI:SCAN:SINGle:STATe", 0x5006},
    {"[:SENSe]:EMI:SCAN:SINGle:STATe?", 0x5007},
    {"[:SENSe]:EMI:METer:BANDwidth", 0x5008},
    {"[:SENSe]:EMI:METer:BANDwidth?", 0x5009},
    {"[:SENSe]:EMI:SCAN:SINGle:COUNt", 0x500c},
    {"[:SENSe]:EMI:SCAN:SINGle:COUNt?", 0x500d},
    {"[:SENSe]:EMI:CISPr:LOADfile", 0x500e},
    {"[:SENSe]:EMI:CISPr:LOADfile?", 0x500f},
    {"[:SENSe]:RADiation:MEASuer", 0x5010},
    {"[:SENSe]:RADiation:MEASuer?", 0x5011},
    {"[:SENSe]:EMI:MEASure:STARer", 0x5012},
    {"[:SENSe]:EMI:MEASure:STARer?", 0x5013},
    {"[:SENSe]:EMI:MEASure:SEQuence", 0x5014},
    {"[:SENSe]:EMI:MEASure:SEQuence?", 0x5015},
    {"[:SENSe]:EMI:METer:DETect:VALue?", 0x5016},
    {"[:SENSe]:EMI:METer:DETect:MAX:VALue?", 0x5017},
    {"[:SENSe]:EMI:METer:DETect:RESet:MAXHold", 0x5018},
    {"[:SENSe]:EMI:METer:DETect:CLOSe:ALL", 0x5019},
    {"[:SENSe]:EMI:METer:ON", 0x501a},
    {"[:SENSe]:EMI:METer:ON?", 0x501b},
    {"[:SENSe]:EMI:METer:DETect", 0x501c},
    {"[:SENSe]:EMI:METer:DETect?", 0x501d},
    {"[:SENSe]:EMI:METer:LIMit:ON", 0x501e},
    {"[:SENSe]:EMI:METer:LIMit:ON?", 0x501f},
    {"[:SENSe]:EMI:METer:LIMit:VALue", 0x5020},
    {"[:SENSe]:EMI:METer:LIMit:VALue?", 0x5021},
    {"[:SENSe]:EMI:SIGNALList:PEAK:VALue?", 0x5022},
    {"[:SENSe]:EMI:SIGNALList:PEAK:DELTa:VALue?", 0x5023},
    {"[:SENSe]:EMI:SIGNALList:QPEak:VALue?", 0x5024},
    {"[:SENSe]:EMI:SIGNALList:QPEak:DELTa:VALue?", 0x5025},
    {"[:SENSe]:EMI:SIGNALList:RMS:VALue?", 0x5026},
    {"[:SENSe]:EMI:SIGNALList:RMS:DELTa:VALue?", 0x5027},
    {"[:SENSe]:EMI:MEASure:SIGNal", 0x5028},
    {"[:SENSe]:EMI:MEASure:SIGNal?", 0x5029},
    {"[:SENSe]:EMI:MEASure:DETect:ON", 0x502a},
    {"[:SENSe]:EMI:MEASure:DETect:ON?", 0x502b},
    {"[:SENSe]:EMI:MEASure:DETect:DWELltime", 0x502c},
    {"[:SENSe]:EMI:MEASure:DETect:DWELltime?", 0x502d},
    {"[:SENSe]:EMI:SIGNALList:MARKer:ADD", 0x502e},
    {"[:SENSe]:EMI:SIGNALList:MARKer:CLEan", 0x502f},
    {"[:SENSe]:EMI:SIGNALList:MARKer:ALL", 0x5030},
    {"[:SENSe]:EMI:SIGNALList:MARKer:ALL:CLEan", 0x5031},
    {"[:SENSe]:EMI:SIGNALList:DELete", 0x5032},
    {"[:SENSe]:EMI:SIGNALList:DELete:ALL", 0x5033},
    {"[:SENSe]:EMI:SIGNALList:MARKer:ALL:DELete", 0x5034},
    {"[:SENSe]:EMI:SIGNALList:SORT", 0x5035},
    {"[:SENSe]:EMI:SIGNALList:SORT?", 0x5036},
    {"[:SENSe]:EMI:SIGNALList:SEQuence", 0x5037},
    {"[:SENSe]:EMI:SIGNALList:SEQuence?", 0x5038},
    {"[:SENSe]:EMI:SCAN:SEGMent:DWELltime", 0x5039},
    {"[:SENSe]:EMI:SCAN:SEGMent:DWELltime?", 0x503a},
    {"[:SENSe]:EMI:SCAN:SEGMent:BANDwidth[:RESolution]:STEP", 0x503b},
    {"[:SENSe]:EMI:SCAN:SEGMent:BANDwidth[:RESolution]:STEP?", 0x503c},
    {"[:SENSe]:EMI:SCAN:SEGMent:FREQuency:STARt", 0x503d},
    {"[:SENSe]:EMI:SCAN:SEGMent:FREQuency:STARt?", 0x503e},
    {"[:SENSe]:EMI:SCAN:SEGMent:FREQuency:STOP", 0x503f},
    {"[:SENSe]:EMI:SCAN:SEGMent:FREQuency:STOP?", 0x5040},
    {"[:SENSe]:EMI:SCAN:SEGMent:BANDwidth[:RESolution]", 0x5041},
    {"[:SENSe]:EMI:SCAN:SEGMent:BANDwidth[:RESolution]?", 0x5042},
    {"[:SENSe]:EMI:SCAN:SEGMent:PEAK:THReshold", 0x5043},
    {"[:SENSe]:EMI:SCAN:SEGMent:PEAK:THReshold?", 0x5044},
    {"[:SENSe]:EMI:SCAN:SEGMent:PEAK:OFFSet", 0x5045},
    {"[:SENSe]:EMI:SCAN:SEGMent:PEAK:OFFSet?", 0x5046},
    {"[:SENSe]:EMI:SCAN:SEGMent:PEAK:NUMBer", 0x5047},
    {"[:SENSe]:EMI:SCAN:SEGMent:PEAK:NUMBer?", 0x5048},
    {"[:SENSe]:EMI:SIGNALList:COUNt?", 0x5049},
    {"[:SENSe]:EMI:SIGNALList:MARKer?", 0x504a},
    {"[:SENSe]:EMI:SIGNALList:TRAece:INDex?", 0x504b},
    {"[:SENSe]:EMI:SIGNALList:MARKer:X?", 0x504c},
    {"[:SENSe]:EMI:SIGNALList:MARKer:Y?", 0x504d},
    {":[SENSe]:EMI:MEASure:ANTennae:FREQuency", 0x5056},
    {":[SENSe]:EMI:MEASure:ANTennae:FREQuency?", 0x5057},
    {":[SENSe]:EMI:MEASure:ANTennae:GAIN", 0x5058},
    {":[SENSe]:EMI:MEASure:ANTennae:GAIN?", 0x5059},
    {":[SENSe]:EMI:MEASure:ANTennae:DELete", 0x505a},
    {":[SENSe]:EMI:MEASure:ANTennae:GAIN:CLEar", 0x505b},
    {":[SENSe]:EMI:MEASure:ANTennae:GAIN:ADD", 0x505c},
    {":[SENSe]:EMI:MEASure:ANTennae:GAIN:INSert", 0x505d},
    {":[SENSe]:EMI:MEASure:ANTennae:GAIN:PARameter:CONFig?", 0x505e},
    {":MMEMory:STORe:ANTennae", 0x505f},
    {":MMEMory:LOAD:ANTennae", 0x5060},
    {":MMEMory:ANTennae:GAIN:FILe:CONFig?", 0x5061},
    // 0xb0: FFT data
    {":FFT:DATA?", 0xb004},
    {":FFT:TESTDATA?", 0xb005},
    // 0xd0: device self state
    {":DEVice:SELF:ON", 0xd000},
    {":DEVice:SELF:OFF", 0xd001},
    {":DEVice:SELF:STATe?", 0xd002},
    // 0xe0: trigger source, self test, virtual key, span compensation flag
    {":TRIGger:SEQuence:SOURce", 0xe000},
    {":TRIGger:SEQuence:SOURce?", 0xe001},
    {":TRIGger:SEQuence:SOURce:VIDeo:POWer", 0xe003},
    {":TRIGger:SEQuence:SOURce:VIDeo:POWer?", 0xe004},
    {":TEST?", 0xe005},
    {":VIRTUAL:KEY", 0xe006},
    {":SPAN_COMP_FLAG", 0xe007},
    // 0xf0: firmware update
    {":UPDATE:BEGIN", 0xf000},
    {":UPDATE:FILE", 0xf001},
    {":UPDATE:END", 0xf002},
    {":UPDATE:CANCEL", 0xf003},
    {":UPDATE:CRC", 0xf004},
};

const int defaultScpiCommandCount = int(sizeof defaultScpiCommands / sizeof defaultScpiCommands[0]);

QStringList emiSignalColumnKeywords;
QStringList emiSignalSelectKeywords;
QStringList emiMeasSequenceKeywords;

namespace {
// Written only while a device controller is built; the lock keeps a link
// thread of an earlier controller from reading half an overlay.
std::shared_mutex catalogueLock;
ScpiCommandMap catalogue;
std::atomic<bool> catalogueLoaded{false};

struct ProfileKey
{
    const char *key;
    quint64 setCode;
    quint64 queryCode;
};

// Keys of the profile group whose value is a set text; the query is the same
// text followed by "?".
const ProfileKey profileKeys[] = {
    {"FreqCenter", 0x1100, 0x1101},      {"FreqStart", 0x1102, 0x1103},
    {"FreqStop", 0x1104, 0x1105},        {"Span", 0x1200, 0x1201},
    {"RefLevel", 0x130c, 0x130d},        {"Attenuation", 0x1302, 0x1303},
    {"AttenuationAuto", 0x1304, 0x1305}, {"RBW", 0x1500, 0x1501},
    {"SweepTime", 0x1600, 0x1601},
};

QString profileText(const QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key);
    // An unquoted ini value with commas comes back as a list; the command text
    // is the whole value.
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}
} // namespace

QString applyScpiBracketRule(const QString &text)
{
    if (!text.contains(QLatin1Char('[')) || !text.contains(QLatin1Char(']')))
        return text;
    QString stripped = text;
    stripped.remove(QLatin1Char('['));
    stripped.remove(QLatin1Char(']'));
    return stripped;
}

QString scpiCommand(quint64 code)
{
    std::shared_lock<std::shared_mutex> lock(catalogueLock);
    return catalogue.value(code);
}

void overrideScpiCommand(quint64 code, const QString &text)
{
    std::unique_lock<std::shared_mutex> lock(catalogueLock);
    catalogue.insert(code, applyScpiBracketRule(text));
}

ScpiCommandMap scpiCommandMap()
{
    std::shared_lock<std::shared_mutex> lock(catalogueLock);
    return catalogue;
}

void loadScpiCatalogue()
{
    // Locked before the flag is tested, so that a second caller returns only
    // once the catalogue is filled.
    std::unique_lock<std::shared_mutex> lock(catalogueLock);
    if (catalogueLoaded.exchange(true))
        return;
    emiSignalColumnKeywords =
        QStringLiteral("Frequency|DetecRes1|DetecRes2|DetecRes3|DiffRes1|DiffRes2|"
                       "DiffRes3|MeasTime")
            .split(QLatin1Char('|'));
    emiSignalSelectKeywords =
        QStringLiteral("CurrentSignal|AllSignal|MarkerSignal").split(QLatin1Char('|'));
    emiMeasSequenceKeywords =
        QStringLiteral("ScanOnly|SearchOnly|ScanSearchMeas|ScanSearch|SearchMeas|Meas")
            .split(QLatin1Char('|'));

    for (int i = 0; i < defaultScpiCommandCount; ++i)
        catalogue.insert(defaultScpiCommands[i].code,
                         applyScpiBracketRule(QString::fromLatin1(defaultScpiCommands[i].text)));
}

QString scpiProfileFilePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/config/ScpiCmd.ini");
}

void loadScpiProfile(QString &profileName)
{
    loadScpiProfile(profileName, scpiProfileFilePath());
}

void loadScpiProfile(QString &profileName, const QString &filePath)
{
    // Read only: the profile file belongs to the installation.
    QSettings reader(filePath, QSettings::IniFormat);

    reader.beginGroup(profileName);
    if (reader.allKeys().isEmpty())
        profileName = QStringLiteral("Default");
    reader.endGroup();
    reader.beginGroup(profileName);

    QVector<QPair<quint64, QString>> texts;
    for (const ProfileKey &key : profileKeys) {
        const QString text = profileText(reader, QLatin1String(key.key));
        texts.append({key.setCode, text});
        texts.append({key.queryCode, QStringLiteral("%1?").arg(text)});
    }
    texts.append({0x1903, profileText(reader, QStringLiteral("SweepFinishFlag"))});
    reader.beginGroup(QStringLiteral("TraceData"));
    texts.append({0x1902, profileText(reader, QStringLiteral("CmdOne"))});
    texts.append({0x190f, profileText(reader, QStringLiteral("CmdTwo"))});
    reader.endGroup();
    reader.endGroup();

    std::unique_lock<std::shared_mutex> lock(catalogueLock);
    for (const auto &entry : texts)
        catalogue.insert(entry.first, applyScpiBracketRule(entry.second));
}

/*
 * Turns command codes into the SCPI text meant for an instrument. loadScpiCatalogue fills one
 * shared map from the built-in table, loadScpiProfile then writes the texts of a profile file over
 * it, and useScpiModelFamily picks a model family whose own texts win over both. The three meet in
 * scpiCommand, which asks the family table first and the map second. The built-in load has to come
 * before the profile load, since both replace what the map holds. A shared mutex guards the map,
 * while two atomics hold the loaded flag and the chosen family.
 */
#include "link/scpi/scpicatalogue.h"

#include "link/scpi/scpicodes.h"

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
    {"*CLS", ScpiCode::Cls},
    {"*ESE", ScpiCode::Ese},
    {"*ESE?", ScpiCode::EseQuery},
    {"*ESR?", ScpiCode::EsrQuery},
    {"*IDN?", ScpiCode::IdnQuery},
    {"*OPC", ScpiCode::Opc},
    {"*OPC?", ScpiCode::OpcQuery},
    {"*RST", ScpiCode::Rst},
    {"*SRE", ScpiCode::Sre},
    {"*SRE?", ScpiCode::SreQuery},
    {"*STB?", ScpiCode::StbQuery},
    {"*WAI", ScpiCode::Wai},
    {":FACTCAL", ScpiCode::Factcal},
    {"*VER?", ScpiCode::VerQuery},
    {":FACTPRECAL", ScpiCode::Factprecal},
    {":CALibration:NINE", ScpiCode::CalibrationNine},
    {":CALibration:NINE?", ScpiCode::CalibrationNineQuery},
    {":CALibration:TWENTY", ScpiCode::CalibrationTwenty},
    {":CALibration:TWENTY?", ScpiCode::CalibrationTwentyQuery},
    {"*CLEAR", ScpiCode::Clear},
    {":DEVice:SELF:VER", ScpiCode::DeviceSelfVer},
    {":TGCAL", ScpiCode::Tgcal},
    {":CAL?", ScpiCode::CalQuery},
    {":CALIBRATEALL", ScpiCode::Calibrateall},
    {":DEVice:SELF:HARD:VER?", ScpiCode::DeviceSelfHardVerQuery},
    {":DEVice:SELF:HARD:VER", ScpiCode::DeviceSelfHardVer},
    {"*ODN?", ScpiCode::OdnQuery},
    // 0x11: frequency: centre step, X-axis offset, frequency reference, X-axis spacing
    {":[SENSe]:FREQuency:CENTer:STEP:[INCRement]", ScpiCode::SenseFrequencyCenterStepIncrement},
    {":[SENSe]:FREQuency:CENTer:STEP:[INCRement]?",
     ScpiCode::SenseFrequencyCenterStepIncrementQuery},
    {":[SENSe]:FREQuency:CENTer:STEP:AUTO", ScpiCode::FrequencyCenterStepAuto},
    {":[SENSe]:FREQuency:CENTer:STEP:AUTO?", ScpiCode::FrequencyCenterStepAutoQuery},
    {":DISPlay:WINdow:TRACe:X:[SCALe]:OFFSet", ScpiCode::DisplayWindowTraceXOffset},
    {":DISPlay:WINdow:TRACe:X:[SCALe]:OFFSet?", ScpiCode::DisplayWindowTraceXOffsetQuery},
    {":[SENSe]:FREQuency:REFerence", ScpiCode::FrequencyReference},
    {":[SENSe]:FREQuency:REFerence?", ScpiCode::FrequencyReferenceQuery},
    {":DISPlay:WINdow:X:[SCALe]:SPACing", ScpiCode::DisplayWindowXSpacing},
    {":DISPlay:WINdow:X:[SCALe]:SPACing?", ScpiCode::DisplayWindowXSpacingQuery},
    {":[SENSe]:FREQuency:CENTer:STEP", ScpiCode::SenseFrequencyCenterStep},
    {":[SENSe]:FREQuency:CENTer:STEP?", ScpiCode::SenseFrequencyCenterStepQuery},
    // 0x12: span
    {":[SENSe]:FREQuency:SPAN:FULL", ScpiCode::FrequencySpanFull},
    {":[SENSe]:FREQuency:SPAN:ZERO", ScpiCode::FrequencySpanZero},
    {":[SENSe]:FREQuency:SPAN:PREVious", ScpiCode::FrequencySpanPrevious},
    // 0x13: amplitude: unit, scale per division, Y-axis spacing, reference-level offset,
    // preamplifier, test attenuation
    {":UNIT:POWer", ScpiCode::UnitPower},
    {":UNIT:POWer?", ScpiCode::UnitPowerQuery},
    {":DISPlay:WINdow:TRACe:Y:[SCALe]:PDIVision", ScpiCode::DisplayWindowTraceYPdivision},
    {":DISPlay:WINdow:TRACe:Y:[SCALe]:PDIVision?", ScpiCode::DisplayWindowTraceYPdivisionQuery},
    {":DISPlay:WINdow:Y:[SCALe]:SPACing", ScpiCode::DisplayWindowYSpacing},
    {":DISPlay:WINdow:Y:[SCALe]:SPACing?", ScpiCode::DisplayWindowYSpacingQuery},
    {":DISPlay:WINdow:Y:[SCALe]:RLEVel:OFFSet", ScpiCode::DisplayWindowYRlevelOffset},
    {":DISPlay:WINdow:Y:[SCALe]:RLEVel:OFFSet?", ScpiCode::DisplayWindowYRlevelOffsetQuery},
    {":[SENSe]:POWer:[RF]:GAIN:[STATe]:AUTO", ScpiCode::PowerGainAuto},
    {":[SENSe]:POWer:[RF]:GAIN:[STATe]:AUTO?", ScpiCode::PowerGainAutoQuery},
    {":[SENSe]:POWer:[RF]:TEST:ATTenuation", ScpiCode::PowerTestAttenuation},
    // 0x14: auto-tune and ADC overflow
    {":CALCulate:TUNE:AUTO", ScpiCode::CalculateTuneAuto},
    {":CALCulate:TUNE:AUTO?", ScpiCode::CalculateTuneAutoQuery},
    {":CALCulate:ADC:OVERFLOW?", ScpiCode::CalculateAdcOverflowQuery},
    // 0x15: bandwidth: RBW auto and step mode, VBW, test bandwidth, EMC bandwidth
    {":[SENSe]:BWIDth:[RESolution]:AUTO", ScpiCode::BwidthAuto},
    {":[SENSe]:BWIDth:[RESolution]:AUTO?", ScpiCode::BwidthAutoQuery},
    {":[SENSe]:BWIDth:[RESolution]:STEP:MODE", ScpiCode::BwidthStepMode},
    {":[SENSe]:BWIDth:[RESolution]:STEP:MODE?", ScpiCode::BwidthStepModeQuery},
    {":[SENSe]:BWIDth:VIDeo", ScpiCode::BwidthVideo},
    {":[SENSe]:BWIDth:VIDeo?", ScpiCode::BwidthVideoQuery},
    {":[SENSe]:BWIDth:VIDeo:AUTO", ScpiCode::BwidthVideoAuto},
    {":[SENSe]:BWIDth:VIDeo:AUTO?", ScpiCode::BwidthVideoAutoQuery},
    {":[SENSe]:TESTBW", ScpiCode::Testbw},
    {":[SENSe]:TESTBW?", ScpiCode::TestbwQuery},
    {":[SENSe]:TESTBW:STATe", ScpiCode::TestbwState},
    {":[SENSe]:TESTBW:STATe?", ScpiCode::TestbwStateQuery},
    {":[SENSe]:BWIDth:EMC", ScpiCode::BwidthEmc},
    {":[SENSe]:BWIDth:EMC?", ScpiCode::BwidthEmcQuery},
    {":[SENSe]:BWIDth:EMC:STATe", ScpiCode::BwidthEmcState},
    {":[SENSe]:BWIDth:EMC:STATe?", ScpiCode::BwidthEmcStateQuery},
    // 0x16: sweep: time auto and accuracy, continuous sweep, sweep points
    {":[SENSe]:SWEep:TIME:AUTO", ScpiCode::SweepTimeAuto},
    {":[SENSe]:SWEep:TIME:AUTO?", ScpiCode::SweepTimeAutoQuery},
    {":[INITiate]:CONTinuous", ScpiCode::Continuous},
    {":[INITiate]:CONTinuous?", ScpiCode::ContinuousQuery},
    {":[SENSe]:SWEep:POINts", ScpiCode::SweepPoints},
    {":[SENSe]:SWEep:POINts?", ScpiCode::SweepPointsQuery},
    {":[SENSe]:SWEep:TIME:ACCurate", ScpiCode::SweepTimeAccurate},
    {":[SENSe]:SWEep:TIME:ACCurate?", ScpiCode::SweepTimeAccurateQuery},
    // 0x18: measurement selection and pass/fail (window and limit lines)
    {":CONFigure:SATime", ScpiCode::ConfigureSatime},
    {":CONFigure:ACPower", ScpiCode::ConfigureAcpower},
    {":CONFigure:CHPower", ScpiCode::ConfigureChpower},
    {":CONFigure:OBWidth", ScpiCode::ConfigureObwidth},
    {":CONFigure:DISC", ScpiCode::ConfigureDisc},
    {":CONFigure:EMC", ScpiCode::ConfigureEmc},
    {":CONFigure:SANalyzer", ScpiCode::ConfigureSanalyzer},
    {":CONFigure?", ScpiCode::ConfigureQuery},
    {":[SENSe]:PASSFAIL:WINdow:STATe", ScpiCode::PassfailWindowState},
    {":[SENSe]:PASSFAIL:WINdow:STATe?", ScpiCode::PassfailWindowStateQuery},
    {":[SENSe]:PASSFAIL:WINdow:AMPLitude:STATe", ScpiCode::PassfailWindowAmplitudeState},
    {":[SENSe]:PASSFAIL:WINdow:AMPLitude:STATe?", ScpiCode::PassfailWindowAmplitudeStateQuery},
    {":[SENSe]:PASSFAIL:WINdow:FREQuency:STATe", ScpiCode::PassfailWindowFrequencyState},
    {":[SENSe]:PASSFAIL:WINdow:FREQuency:STATe?", ScpiCode::PassfailWindowFrequencyStateQuery},
    {":[SENSe]:PASSFAIL:WINdow:AMPLitude:UPPer", ScpiCode::PassfailWindowAmplitudeUpper},
    {":[SENSe]:PASSFAIL:WINdow:AMPLitude:UPPer?", ScpiCode::PassfailWindowAmplitudeUpperQuery},
    {":[SENSe]:PASSFAIL:WINdow:AMPLitude:LOWer", ScpiCode::PassfailWindowAmplitudeLower},
    {":[SENSe]:PASSFAIL:WINdow:AMPLitude:LOWer?", ScpiCode::PassfailWindowAmplitudeLowerQuery},
    {":[SENSe]:PASSFAIL:WINdow:FREQuency:STARt", ScpiCode::PassfailWindowFrequencyStart},
    {":[SENSe]:PASSFAIL:WINdow:FREQuency:STARt?", ScpiCode::PassfailWindowFrequencyStartQuery},
    {":[SENSe]:PASSFAIL:WINdow:FREQuency:END", ScpiCode::PassfailWindowFrequencyEnd},
    {":[SENSe]:PASSFAIL:WINdow:FREQuency:END?", ScpiCode::PassfailWindowFrequencyEndQuery},
    {":[SENSe]:PASSFAIL:WINdow:SWEEP:STATe", ScpiCode::PassfailWindowSweepState},
    {":[SENSe]:PASSFAIL:WINdow:SWEEP:STATe?", ScpiCode::PassfailWindowSweepStateQuery},
    {":[SENSe]:PASSFAIL:WINdow:MARKer:STATe?", ScpiCode::PassfailWindowMarkerStateQuery},
    {":[SENSe]:PASSFAIL:LINELimit:STATe", ScpiCode::PassfailLinelimitState},
    {":[SENSe]:PASSFAIL:LINELimit:STATe?", ScpiCode::PassfailLinelimitStateQuery},
    {":[SENSe]:PASSFAIL:LINELimit:UPPer:STATe", ScpiCode::PassfailLinelimitUpperState},
    {":[SENSe]:PASSFAIL:LINELimit:UPPer:STATe?", ScpiCode::PassfailLinelimitUpperStateQuery},
    {":[SENSe]:PASSFAIL:LINELimit:LOWer:STATe", ScpiCode::PassfailLinelimitLowerState},
    {":[SENSe]:PASSFAIL:LINELimit:LOWer:STATe?", ScpiCode::PassfailLinelimitLowerStateQuery},
    {":[SENSe]:PASSFAIL:LINELimit:X:OFFSet", ScpiCode::PassfailLinelimitXOffset},
    {":[SENSe]:PASSFAIL:LINELimit:X:OFFSet?", ScpiCode::PassfailLinelimitXOffsetQuery},
    {":[SENSe]:PASSFAIL:LINELimit:Y:OFFSet", ScpiCode::PassfailLinelimitYOffset},
    {":[SENSe]:PASSFAIL:LINELimit:Y:OFFSet?", ScpiCode::PassfailLinelimitYOffsetQuery},
    {":[SENSe]:PASSFAIL:LINELimit:UPPer:POINt:X", ScpiCode::PassfailLinelimitUpperPointX},
    {":[SENSe]:PASSFAIL:LINELimit:UPPer:POINt:X?", ScpiCode::PassfailLinelimitUpperPointXQuery},
    {":[SENSe]:PASSFAIL:LINELimit:UPPer:POINt:Y", ScpiCode::PassfailLinelimitUpperPointY},
    {":[SENSe]:PASSFAIL:LINELimit:UPPer:POINt:Y?", ScpiCode::PassfailLinelimitUpperPointYQuery},
    {":[SENSe]:PASSFAIL:LINELimit:UPPer:POINt:DELete", ScpiCode::PassfailLinelimitUpperPointDelete},
    {":[SENSe]:PASSFAIL:LINELimit:UPPer:CLEar", ScpiCode::PassfailLinelimitUpperClear},
    {":[SENSe]:PASSFAIL:LINELimit:LOWer:POINt:X", ScpiCode::PassfailLinelimitLowerPointX},
    {":[SENSe]:PASSFAIL:LINELimit:LOWer:POINt:X?", ScpiCode::PassfailLinelimitLowerPointXQuery},
    {":[SENSe]:PASSFAIL:LINELimit:LOWer:POINt:Y", ScpiCode::PassfailLinelimitLowerPointY},
    {":[SENSe]:PASSFAIL:LINELimit:LOWer:POINt:Y?", ScpiCode::PassfailLinelimitLowerPointYQuery},
    {":[SENSe]:PASSFAIL:LINELimit:LOWer:POINt:DELete", ScpiCode::PassfailLinelimitLowerPointDelete},
    {":[SENSe]:PASSFAIL:LINELimit:LOWer:CLEar", ScpiCode::PassfailLinelimitLowerClear},
    {":[SENSe]:PASSFAIL:LINELimit:MARKer:STATe?", ScpiCode::PassfailLinelimitMarkerStateQuery},
    {":[SENSe]:PASSFAIL:LINELimit:UPPer:ADD", ScpiCode::PassfailLinelimitUpperAdd},
    {":[SENSe]:PASSFAIL:LINELimit:LOWer:ADD", ScpiCode::PassfailLinelimitLowerAdd},
    // 0x19: trace: mode, readiness, points, trace math, socket data, averaging, demodulation data
    {":TRACe:MODE", ScpiCode::TraceMode},
    {":TRACe:MODE?", ScpiCode::TraceModeQuery},
    {":TRACe:READY?", ScpiCode::TraceReadyQuery},
    {":TRACe:POINts?", ScpiCode::TracePointsQuery},
    {":DISPlay:WINdow:TRACe:MATH:1EXChang2", ScpiCode::DisplayWindowTraceMath1exchang2},
    {":DISPlay:WINdow:TRACe:MATH:2DL2", ScpiCode::DisplayWindowTraceMath2dl2},
    {":DISPlay:WINdow:TRACe:MATH:2EXChang3", ScpiCode::DisplayWindowTraceMath2exchang3},
    {":DISPlay:WINdow:TRACe:MATH:1TO3", ScpiCode::DisplayWindowTraceMath1to3},
    {":DISPlay:WINdow:TRACe:MATH:2TO3", ScpiCode::DisplayWindowTraceMath2to3},
    {":TRACe:SOCKdata?", ScpiCode::TraceSockdataQuery},
    {":[SENSe]:AVERage:[STATe]", ScpiCode::Average},
    {":[SENSe]:AVERage:[STATe]?", ScpiCode::AverageQuery},
    {":[SENSe]:AVERage:COUNt", ScpiCode::AverageCount},
    {":[SENSe]:AVERage:COUNt?", ScpiCode::AverageCountQuery},
    {":DEMod:DATA?", ScpiCode::DemodDataQuery},
    // 0x1a: detector
    {":TRACe:DETector:[FUNCtion]", ScpiCode::TraceDetector},
    {":TRACe:DETector:[FUNCtion]?", ScpiCode::TraceDetectorQuery},
    {":[SENSe]:DETector:LIST?", ScpiCode::DetectorListQuery},
    // 0x1b: display
    {":DISPlay:MENU:STATe", ScpiCode::DisplayMenuState},
    {":DISPlay:MENU:STATe?", ScpiCode::DisplayMenuStateQuery},
    {":DISPlay:FORMat:ZOOM", ScpiCode::DisplayFormatZoom},
    {":DISPlay:FORMat:ZOOM?", ScpiCode::DisplayFormatZoomQuery},
    {":DISPlay:WINdow:Y:DLINe", ScpiCode::DisplayWindowYDline},
    {":DISPlay:WINdow:Y:DLINe?", ScpiCode::DisplayWindowYDlineQuery},
    {":DISPlay:WINdow:Y:DLINe:STATe", ScpiCode::DisplayWindowYDlineState},
    {":DISPlay:WINdow:Y:DLINe:STATe?", ScpiCode::DisplayWindowYDlineStateQuery},
    {":DISPlay:WINdow:Y:[SCALe]:GAUge", ScpiCode::DisplayWindowYGauge},
    {":DISPlay:WINdow:Y:[SCALe]:GAUge?", ScpiCode::DisplayWindowYGaugeQuery},
    {":DISPlay:WINdow:LABEl", ScpiCode::DisplayWindowLabel},
    {":DISPlay:WINdow:LABEl?", ScpiCode::DisplayWindowLabelQuery},
    {":DISPlay:WINdow:HIDe:STATe", ScpiCode::DisplayWindowHideState},
    {":DISPlay:WINdow:HIDe:STATe?", ScpiCode::DisplayWindowHideStateQuery},
    {":DISPlay:WINdow:HIDe:TIMe", ScpiCode::DisplayWindowHideTime},
    {":DISPlay:WINdow:HIDe:TIMe?", ScpiCode::DisplayWindowHideTimeQuery},
    {":DISPlay:WINdow:SCReen:BRIGhtness", ScpiCode::DisplayWindowScreenBrightness},
    {":DISPlay:WINdow:SCReen:BRIGhtness?", ScpiCode::DisplayWindowScreenBrightnessQuery},
    {":DISPlay:WINdow:SCReen:SLEep:STATe", ScpiCode::DisplayWindowScreenSleepState},
    {":DISPlay:WINdow:SCReen:SLEep:STATe?", ScpiCode::DisplayWindowScreenSleepStateQuery},
    {":DISPlay:WINdow:SCReen:TIMe", ScpiCode::DisplayWindowScreenTime},
    {":DISPlay:WINdow:SCReen:TIMe?", ScpiCode::DisplayWindowScreenTimeQuery},
    // 0x1c: adjacent-channel power, channel power and occupied bandwidth
    {":[SENSe]:ACPower:BANDwidth:INTegration", ScpiCode::AcpowerBandwidthIntegration},
    {":[SENSe]:ACPower:BANDwidth:INTegration?", ScpiCode::AcpowerBandwidthIntegrationQuery},
    {":[SENSe]:ACPower:BANDwidth:ACHannel:COUNt", ScpiCode::AcpowerBandwidthAchannelCount},
    {":[SENSe]:ACPower:BANDwidth:ACHannel:COUNt?", ScpiCode::AcpowerBandwidthAchannelCountQuery},
    {":[SENSe]:ACPower:CSPacing", ScpiCode::AcpowerCspacing},
    {":[SENSe]:ACPower:CSPacing?", ScpiCode::AcpowerCspacingQuery},
    {":[SENSe]:CHPower:FREQuency:SPAN", ScpiCode::ChpowerFrequencySpan},
    {":[SENSe]:CHPower:FREQuency:SPAN?", ScpiCode::ChpowerFrequencySpanQuery},
    {":[SENSe]:OBWidth:PERCent", ScpiCode::ObwidthPercent},
    {":[SENSe]:OBWidth:PERCent?", ScpiCode::ObwidthPercentQuery},
    {":[SENSe]:OBWidth:FREQuency:SPAN", ScpiCode::ObwidthFrequencySpan},
    {":[SENSe]:OBWidth:FREQuency:SPAN?", ScpiCode::ObwidthFrequencySpanQuery},
    {":FETCh:ACPower:MAIN?", ScpiCode::FetchAcpowerMainQuery},
    {":FETCh:ACPower?", ScpiCode::FetchAcpowerQuery},
    {":FETCh:ACPower:LOWer?", ScpiCode::FetchAcpowerLowerQuery},
    {":FETCh:ACPower:UPPer?", ScpiCode::FetchAcpowerUpperQuery},
    {":FETCh:CHPower:POWer?", ScpiCode::FetchChpowerPowerQuery},
    {":FETCh:OBWidth:BANDwidth?", ScpiCode::FetchObwidthBandwidthQuery},
    {":[SENSe]:OBWidth:FREQuency:START?", ScpiCode::ObwidthFrequencyStartQuery},
    {":[SENSe]:OBWidth:FREQuency:STOP?", ScpiCode::ObwidthFrequencyStopQuery},
    // 0x1d: markers
    {":CALCulate:FREQMarkers:AOFF", ScpiCode::CalculateFreqmarkersAoff},
    {":CALCulate:MARKer:MODE", ScpiCode::CalculateMarkerMode},
    {":CALCulate:MARKer:MODE?", ScpiCode::CalculateMarkerModeQuery},
    {":CALCulate:MARKer:TRACe", ScpiCode::CalculateMarkerTrace},
    {":CALCulate:MARKer:TRACe?", ScpiCode::CalculateMarkerTraceQuery},
    {":CALCulate:MARKer:X", ScpiCode::CalculateMarkerX},
    {":CALCulate:MARKer:X?", ScpiCode::CalculateMarkerXQuery},
    {":CALCulate:MARKer:Y?", ScpiCode::CalculateMarkerYQuery},
    {":CALCulate:MARKer:DELTa:X?", ScpiCode::CalculateMarkerDeltaXQuery},
    {":CALCulate:MARKer:DELTa:Y?", ScpiCode::CalculateMarkerDeltaYQuery},
    {":CALCulate:FREQMarkers:TABLe:STATe", ScpiCode::CalculateFreqmarkersTableState},
    {":CALCulate:FREQMarkers:TABLe:STATe?", ScpiCode::CalculateFreqmarkersTableStateQuery},
    // 0x1e: marker functions: frequency counter, marker noise, N dB bandwidth
    {":CALCulate:MARKer:FUNCtion:AOFF", ScpiCode::CalculateMarkerFunctionAoff},
    {":CALCulate:MARKer:FCOunt:[STATe]", ScpiCode::CalculateMarkerFcount},
    {":CALCulate:MARKer:FCOunt:[STATe]?", ScpiCode::CalculateMarkerFcountQuery},
    {":CALCulate:MARKer:FCOunt:X?", ScpiCode::CalculateMarkerFcountXQuery},
    {":CALCulate:MARKer:FCOunt:RESolution", ScpiCode::CalculateMarkerFcountResolution},
    {":CALCulate:MARKer:FCOunt:RESolution?", ScpiCode::CalculateMarkerFcountResolutionQuery},
    {":CALCulate:MARKer:PHNoise:[STATe]", ScpiCode::CalculateMarkerPhnoise},
    {":CALCulate:MARKer:PHNoise:[STATe]?", ScpiCode::CalculateMarkerPhnoiseQuery},
    {":CALCulate:MARKer:PHNoise:Y?", ScpiCode::CalculateMarkerPhnoiseYQuery},
    {":CALCulate:BANDwidth:[STATe]", ScpiCode::CalculateBandwidth},
    {":CALCulate:BANDwidth:[STATe]?", ScpiCode::CalculateBandwidthQuery},
    {":CALCulate:BANDwidth:NDB", ScpiCode::CalculateBandwidthNdb},
    {":CALCulate:BANDwidth:NDB?", ScpiCode::CalculateBandwidthNdbQuery},
    {":CALCulate:BANDwidth:RESult?", ScpiCode::CalculateBandwidthResultQuery},
    // 0x1f: marker to centre, step, start, stop, reference level and span
    {":CALCulate:MARKer:[SET]:CENTer", ScpiCode::CalculateMarkerCenter},
    {":CALCulate:MARKer:[SET]:STEP", ScpiCode::CalculateMarkerStep},
    {":CALCulate:MARKer:[SET]:STARt", ScpiCode::CalculateMarkerStart},
    {":CALCulate:MARKer:[SET]:STOP", ScpiCode::CalculateMarkerStop},
    {":CALCulate:MARKer:[SET]:RLEVel", ScpiCode::CalculateMarkerRlevel},
    {":CALCulate:MARKer:DELTa:[SET]:SPAN", ScpiCode::CalculateMarkerDeltaSpan},
    {":CALCulate:MARKer:DELTa:[SET]:CENTer", ScpiCode::CalculateMarkerDeltaCenter},
    // 0x20: peak search and peak list
    {":CALCulate:MARKer:MAXimum", ScpiCode::CalculateMarkerMaximum},
    {":CALCulate:MARKer:MAXimum:LEFT", ScpiCode::CalculateMarkerMaximumLeft},
    {":CALCulate:MARKer:MAXimum:RIGHt", ScpiCode::CalculateMarkerMaximumRight},
    {":CALCulate:MARKer:MAXimum:NEXT", ScpiCode::CalculateMarkerMaximumNext},
    {":CALCulate:MARKer:MINimum", ScpiCode::CalculateMarkerMinimum},
    {":CALCulate:MARKer:CPEak:[STATe]", ScpiCode::CalculateMarkerCpeak},
    {":CALCulate:MARKer:CPEak:[STATe]?", ScpiCode::CalculateMarkerCpeakQuery},
    {":CALCulate:TRACe:PEAK:MODE", ScpiCode::CalculateTracePeakMode},
    {":CALCulate:TRACe:PEAK:MODE?", ScpiCode::CalculateTracePeakModeQuery},
    {":CALCulate:TRACe:PEAK:EXCursion", ScpiCode::CalculateTracePeakExcursion},
    {":CALCulate:TRACe:PEAK:EXCursion?", ScpiCode::CalculateTracePeakExcursionQuery},
    {":CALCulate:TRACe:PEAK:LIST:SORT", ScpiCode::CalculateTracePeakListSort},
    {":CALCulate:TRACe:PEAK:LIST:SORT?", ScpiCode::CalculateTracePeakListSortQuery},
    {":CALCulate:TRACe:PEAK:LIST:[STATe]", ScpiCode::CalculateTracePeakList},
    {":CALCulate:TRACe:PEAK:LIST:[STATe]?", ScpiCode::CalculateTracePeakListQuery},
    {":CALCulate:TRACe:PEAK:LIST:VALue?", ScpiCode::CalculateTracePeakListValueQuery},
    {":CALCulate:MARKer:PEAKPEAK", ScpiCode::CalculateMarkerPeakpeak},
    // 0x21: system: language, display, RF channel mode, clock, power-on and preset, calibration,
    // LAN, touch, auto shut-down
    {":SYSTem:LANGuage", ScpiCode::SystemLanguage},
    {":SYSTem:LANGuage?", ScpiCode::SystemLanguageQuery},
    {":DISPlay:BRIGhtness", ScpiCode::DisplayBrightness},
    {":DISPlay:BRIGhtness?", ScpiCode::DisplayBrightnessQuery},
    {":DISPlay:ENABle", ScpiCode::DisplayEnable},
    {":DISPlay:ENABle?", ScpiCode::DisplayEnableQuery},
    {":SYSTem:[RF]:CHANnel:MODE", ScpiCode::SystemChannelMode},
    {":SYSTem:[RF]:CHANnel:MODE?", ScpiCode::SystemChannelModeQuery},
    {":DISPlay:ANNotation:CLOCk:[STATe]", ScpiCode::DisplayAnnotationClock},
    {":DISPlay:ANNotation:CLOCk:[STATe]?", ScpiCode::DisplayAnnotationClockQuery},
    {":SYSTem:DATE", ScpiCode::SystemDate},
    {":SYSTem:DATE?", ScpiCode::SystemDateQuery},
    {":SYSTem:TIME", ScpiCode::SystemTime},
    {":SYSTem:TIME?", ScpiCode::SystemTimeQuery},
    {":DISPlay:ANNotation:CLOCk:DATE:FORMat", ScpiCode::DisplayAnnotationClockDateFormat},
    {":DISPlay:ANNotation:CLOCk:DATE:FORMat?", ScpiCode::DisplayAnnotationClockDateFormatQuery},
    {":SYSTem:CONFigure:INFomation?", ScpiCode::SystemConfigureInfomationQuery},
    {":SYSTem:CONFigure:MESSage?", ScpiCode::SystemConfigureMessageQuery},
    {":SYSTem:PON:TYPE", ScpiCode::SystemPonType},
    {":SYSTem:PON:TYPE?", ScpiCode::SystemPonTypeQuery},
    {":SYSTem:PRESet:TYPE", ScpiCode::SystemPresetType},
    {":SYSTem:PRESet:TYPE?", ScpiCode::SystemPresetTypeQuery},
    {":SYSTem:PRESet:[USER]:SAVE", ScpiCode::SystemPresetSave},
    {":CALibration:ALL", ScpiCode::CalibrationAll},
    {":CALibration:ALL?", ScpiCode::CalibrationAllQuery},
    {":CALibration:RESTore", ScpiCode::CalibrationRestore},
    {":SYSTem:COMMunicate:LAN:IP:ADDRess", ScpiCode::SystemCommunicateLanIpAddress},
    {":SYSTem:COMMunicate:LAN:IP:ADDRess?", ScpiCode::SystemCommunicateLanIpAddressQuery},
    {":SYSTem:COMMunicate:LAN:MASK", ScpiCode::SystemCommunicateLanMask},
    {":SYSTem:COMMunicate:LAN:MASK?", ScpiCode::SystemCommunicateLanMaskQuery},
    {":SYSTem:COMMunicate:LAN:GATE", ScpiCode::SystemCommunicateLanGate},
    {":SYSTem:COMMunicate:LAN:GATE?", ScpiCode::SystemCommunicateLanGateQuery},
    {":SYSTem:COMMunicate:LAN:DHCP", ScpiCode::SystemCommunicateLanDhcp},
    {":SYSTem:COMMunicate:LAN:DHCP?", ScpiCode::SystemCommunicateLanDhcpQuery},
    {":SYSTem:CONFigure:FIRMwareupdate", ScpiCode::SystemConfigureFirmwareupdate},
    {":SYSTem:COMMunicate:HOST:IP", ScpiCode::SystemCommunicateHostIp},
    {":SYSTem:COMMunicate:HOST:PORT", ScpiCode::SystemCommunicateHostPort},
    {":SYSTem:TOUCh:ON", ScpiCode::SystemTouchOn},
    {":SYSTem:TOUCh:ON?", ScpiCode::SystemTouchOnQuery},
    {":SYSTem:AUTo:SHUTdown:ON", ScpiCode::SystemAutoShutdownOn},
    {":SYSTem:AUTo:SHUTdown:ON?", ScpiCode::SystemAutoShutdownOnQuery},
    {":SYSTem:AUTo:SHUTdown:TIME", ScpiCode::SystemAutoShutdownTime},
    {":SYSTem:AUTo:SHUTdown:TIME?", ScpiCode::SystemAutoShutdownTimeQuery},
    // 0x22: mass memory
    {":MMEMory:CATalog?", ScpiCode::MmemoryCatalogQuery},
    {":MMEMory:DISK:INFormation?", ScpiCode::MmemoryDiskInformationQuery},
    {":MMEMory:STORe:STATe", ScpiCode::MmemoryStoreState},
    {":MMEMory:STORe:TRACe", ScpiCode::MmemoryStoreTrace},
    {":MMEMory:STORe:SCReen", ScpiCode::MmemoryStoreScreen},
    {":MMEMory:LOAD:TRACe", ScpiCode::MmemoryLoadTrace},
    {":MMEMory:LOAD:SCReen", ScpiCode::MmemoryLoadScreen},
    {":MMEMory:DELete:TRACe", ScpiCode::MmemoryDeleteTrace},
    {":MMEMory:DELete:SCReen", ScpiCode::MmemoryDeleteScreen},
    {":MMEMory:DELete:TRACe:ALL", ScpiCode::MmemoryDeleteTraceAll},
    {":MMEMory:DELete:SCReen:ALL", ScpiCode::MmemoryDeleteScreenAll},
    {":MMEMory:DELete:ALL", ScpiCode::MmemoryDeleteAll},
    {":MMEMory:COPY:ALL", ScpiCode::MmemoryCopyAll},
    {":MMEMory:COPY:TRACe:ALL", ScpiCode::MmemoryCopyTraceAll},
    {":MMEMory:COPY:TRACe", ScpiCode::MmemoryCopyTrace},
    {":MMEMory:COPY:SCReen:ALL", ScpiCode::MmemoryCopyScreenAll},
    {":MMEMory:COPY:SCReen", ScpiCode::MmemoryCopyScreen},
    {":MMEMory:STORe:QUICK:SAVE", ScpiCode::MmemoryStoreQuickSave},
    {":MMEMory:STORe:QUICK:SAVE:TYPE", ScpiCode::MmemoryStoreQuickSaveType},
    {":MMEMory:STORe:QUICK:SAVE:TYPE?", ScpiCode::MmemoryStoreQuickSaveTypeQuery},
    {":UDISk:STORe:SCReen", ScpiCode::UdiskStoreScreen},
    {":UDISk:STORe:TRACe", ScpiCode::UdiskStoreTrace},
    {":MMEMory:STORAGe", ScpiCode::MmemoryStorage},
    {":MMEMory:STORAGe?", ScpiCode::MmemoryStorageQuery},
    {":MMEMory:STORe:LIMitline", ScpiCode::MmemoryStoreLimitline},
    {":MMEMory:LOAD:LIMitline", ScpiCode::MmemoryLoadLimitline},
    // 0x23: source and tracking generator
    {":[SOURce]:OUTPut:TRACk:[STATe]", ScpiCode::OutputTrack},
    {":[SOURce]:OUTPut:TRACk:[STATe]?", ScpiCode::OutputTrackQuery},
    {":SOURce:POWer:TRACk:[POWer]", ScpiCode::SourcePowerTrack},
    {":SOURce:POWer:TRACk:[POWer]?", ScpiCode::SourcePowerTrackQuery},
    {":CALCulate:NTData:NORMalize:ON", ScpiCode::CalculateNtdataNormalizeOn},
    {":CALCulate:NTData:NORMalize:ON?", ScpiCode::CalculateNtdataNormalizeOnQuery},
    {":CALCulate:NTData:NORMalize", ScpiCode::CalculateNtdataNormalize},
    {":CALCulate:NETMeasure:RLEVel", ScpiCode::CalculateNetmeasureRlevel},
    {":CALCulate:NETMeasure:RLEVel?", ScpiCode::CalculateNetmeasureRlevelQuery},
    {":CALCulate:NETMeasure:POSition", ScpiCode::CalculateNetmeasurePosition},
    {":CALCulate:NETMeasure:POSition?", ScpiCode::CalculateNetmeasurePositionQuery},
    {":[SOURce]:OUTPut:[SIGNal]:[STATe]", ScpiCode::Output},
    {":[SOURce]:OUTPut:[SIGNal]:[STATe]?", ScpiCode::OutputQuery},
    {":SOURce:FREQuency", ScpiCode::SourceFrequency},
    {":SOURce:FREQuency?", ScpiCode::SourceFrequencyQuery},
    {":SOURce:OUTPut:POWer", ScpiCode::SourceOutputPower},
    {":SOURce:OUTPut:POWer?", ScpiCode::SourceOutputPowerQuery},
    {":SOURce:CW:[STATe]", ScpiCode::SourceCw},
    {":SOURce:CW:[STATe]?", ScpiCode::SourceCwQuery},
    {":SOURce:CW:FREQuency", ScpiCode::SourceCwFrequency},
    {":SOURce:CW:FREQuency?", ScpiCode::SourceCwFrequencyQuery},
    // 0x24: system mode
    {":SYSTem:MODE", ScpiCode::SystemMode},
    {":SYSTem:MODE?", ScpiCode::SystemModeQuery},
    // 0x25: demodulation and speaker
    {":[SENSe]:DEMod:STATe", ScpiCode::DemodState},
    {":[SENSe]:DEMod:STATe?", ScpiCode::DemodStateQuery},
    {":SYSTem:SPEaker:VOLume", ScpiCode::SystemSpeakerVolume},
    {":SYSTem:SPEaker:VOLume?", ScpiCode::SystemSpeakerVolumeQuery},
    {":[SENSe]:DEMod:MODE", ScpiCode::DemodMode},
    {":[SENSe]:DEMod:MODE?", ScpiCode::DemodModeQuery},
    {":[SENSe]:DEMod:FREQuency", ScpiCode::DemodFrequency},
    {":[SENSe]:DEMod:FREQuency?", ScpiCode::DemodFrequencyQuery},
    {":[SENSe]:DEMod:AM:STATe", ScpiCode::DemodAmState},
    {":[SENSe]:DEMod:AM:STATe?", ScpiCode::DemodAmStateQuery},
    {":[SENSe]:DEMod:AM:[CARrier]:FREQuency", ScpiCode::DemodAmFrequency},
    {":[SENSe]:DEMod:AM:[CARrier]:FREQuency?", ScpiCode::DemodAmFrequencyQuery},
    {":[SENSe]:DEMod:AM:IFBW", ScpiCode::DemodAmIfbw},
    {":[SENSe]:DEMod:AM:IFBW?", ScpiCode::DemodAmIfbwQuery},
    {":[SENSe]:DEMod:AM:IFBW:AUTO", ScpiCode::DemodAmIfbwAuto},
    {":[SENSe]:DEMod:AM:IFBW:AUTO?", ScpiCode::DemodAmIfbwAutoQuery},
    {":[SENSe]:DEMod:FM:STATe", ScpiCode::DemodFmState},
    {":[SENSe]:DEMod:FM:STATe?", ScpiCode::DemodFmStateQuery},
    {":[SENSe]:DEMod:FM:[CARrier]:FREQuency", ScpiCode::DemodFmFrequency},
    {":[SENSe]:DEMod:FM:[CARrier]:FREQuency?", ScpiCode::DemodFmFrequencyQuery},
    {":[SENSe]:DEMod:FM:IFBW", ScpiCode::DemodFmIfbw},
    {":[SENSe]:DEMod:FM:IFBW?", ScpiCode::DemodFmIfbwQuery},
    {":[SENSe]:DEMod:FM:IFBW:AUTO", ScpiCode::DemodFmIfbwAuto},
    {":[SENSe]:DEMod:FM:IFBW:AUTO?", ScpiCode::DemodFmIfbwAutoQuery},
    // 0x26: modulation mode and demodulation results
    {":[SENSe]:MODulation:MODE", ScpiCode::ModulationMode},
    {":[SENSe]:MODulation:MODE?", ScpiCode::ModulationModeQuery},
    {":[SENSe]:DEMod:AMPLitude?", ScpiCode::DemodAmplitudeQuery},
    {":[SENSe]:DEMod:SINAD?", ScpiCode::DemodSinadQuery},
    {":[SENSe]:DEMod:DATA:RESET", ScpiCode::DemodDataReset},
    // 0x30: device information and file transfer
    {":DEVice:SELF:MAC", ScpiCode::DeviceSelfMac},
    {":DEVice:SELF:MAC?", ScpiCode::DeviceSelfMacQuery},
    {":DEVice:SELF:TYPE", ScpiCode::DeviceSelfType},
    {":DEVice:SELF:TYPE?", ScpiCode::DeviceSelfTypeQuery},
    {":DEVice:SELF:SERVice", ScpiCode::DeviceSelfService},
    {":FILE:SEND:UPDATE:MAIN", ScpiCode::FileSendUpdateMain},
    {":FILE:SEND:SINGLE", ScpiCode::FileSendSingle},
    {":FILE:SEND:UPDATE:LIST", ScpiCode::FileSendUpdateList},
    {":FILE:GET:SINGLE", ScpiCode::FileGetSingle},
    {":FILE:GET:GDATA", ScpiCode::FileGetGdata},
    {":DEVice:SELF:MANUFACTURER", ScpiCode::DeviceSelfManufacturer},
    {":DEVice:SELF:TEMPerture?", ScpiCode::DeviceSelfTempertureQuery},
    // 0x40: signal commands
    {":SIGNAL:SEND:CMD", ScpiCode::SignalSendCmd},
    {":SIGNAL:ISCOM:SET", ScpiCode::SignalIscomSet},
    // 0x50: EMI receiver
    {"[:SENSe]:EMI:FREQuency:METer", ScpiCode::SenseEmiFrequencyMeter},
    {"[:SENSe]:EMI:FREQuency:METer?", ScpiCode::SenseEmiFrequencyMeterQuery},
    {"[:SENSe]:EMI:METer:DWELltime", ScpiCode::SenseEmiMeterDwelltime},
    {"[:SENSe]:EMI:METer:DWELltime?", ScpiCode::SenseEmiMeterDwelltimeQuery},
    {"[:SENSe]:EMI:METer:SINGle:STATe", ScpiCode::SenseEmiMeterSingleState},
    {"[:SENSe]:EMI:METer:SINGle:STATe?", ScpiCode::SenseEmiMeterSingleStateQuery},
    {"[:SENSe]:EMI:SCAN:SINGle:STATe", ScpiCode::SenseEmiScanSingleState},
    {"[:SENSe]:EMI:SCAN:SINGle:STATe?", ScpiCode::SenseEmiScanSingleStateQuery},
    {"[:SENSe]:EMI:METer:BANDwidth", ScpiCode::SenseEmiMeterBandwidth},
    {"[:SENSe]:EMI:METer:BANDwidth?", ScpiCode::SenseEmiMeterBandwidthQuery},
    {"[:SENSe]:EMI:SCAN:SINGle:COUNt", ScpiCode::SenseEmiScanSingleCount},
    {"[:SENSe]:EMI:SCAN:SINGle:COUNt?", ScpiCode::SenseEmiScanSingleCountQuery},
    {"[:SENSe]:EMI:CISPr:LOADfile", ScpiCode::SenseEmiCisprLoadfile},
    {"[:SENSe]:EMI:CISPr:LOADfile?", ScpiCode::SenseEmiCisprLoadfileQuery},
    {"[:SENSe]:RADiation:MEASuer", ScpiCode::SenseRadiationMeasuer},
    {"[:SENSe]:RADiation:MEASuer?", ScpiCode::SenseRadiationMeasuerQuery},
    {"[:SENSe]:EMI:MEASure:STARer", ScpiCode::SenseEmiMeasureStarer},
    {"[:SENSe]:EMI:MEASure:STARer?", ScpiCode::SenseEmiMeasureStarerQuery},
    {"[:SENSe]:EMI:MEASure:SEQuence", ScpiCode::SenseEmiMeasureSequence},
    {"[:SENSe]:EMI:MEASure:SEQuence?", ScpiCode::SenseEmiMeasureSequenceQuery},
    {"[:SENSe]:EMI:METer:DETect:VALue?", ScpiCode::SenseEmiMeterDetectValueQuery},
    {"[:SENSe]:EMI:METer:DETect:MAX:VALue?", ScpiCode::SenseEmiMeterDetectMaxValueQuery},
    {"[:SENSe]:EMI:METer:DETect:RESet:MAXHold", ScpiCode::SenseEmiMeterDetectResetMaxhold},
    {"[:SENSe]:EMI:METer:DETect:CLOSe:ALL", ScpiCode::SenseEmiMeterDetectCloseAll},
    {"[:SENSe]:EMI:METer:ON", ScpiCode::SenseEmiMeterOn},
    {"[:SENSe]:EMI:METer:ON?", ScpiCode::SenseEmiMeterOnQuery},
    {"[:SENSe]:EMI:METer:DETect", ScpiCode::SenseEmiMeterDetect},
    {"[:SENSe]:EMI:METer:DETect?", ScpiCode::SenseEmiMeterDetectQuery},
    {"[:SENSe]:EMI:METer:LIMit:ON", ScpiCode::SenseEmiMeterLimitOn},
    {"[:SENSe]:EMI:METer:LIMit:ON?", ScpiCode::SenseEmiMeterLimitOnQuery},
    {"[:SENSe]:EMI:METer:LIMit:VALue", ScpiCode::SenseEmiMeterLimitValue},
    {"[:SENSe]:EMI:METer:LIMit:VALue?", ScpiCode::SenseEmiMeterLimitValueQuery},
    {"[:SENSe]:EMI:SIGNALList:PEAK:VALue?", ScpiCode::SenseEmiSignallistPeakValueQuery},
    {"[:SENSe]:EMI:SIGNALList:PEAK:DELTa:VALue?", ScpiCode::SenseEmiSignallistPeakDeltaValueQuery},
    {"[:SENSe]:EMI:SIGNALList:QPEak:VALue?", ScpiCode::SenseEmiSignallistQpeakValueQuery},
    {"[:SENSe]:EMI:SIGNALList:QPEak:DELTa:VALue?",
     ScpiCode::SenseEmiSignallistQpeakDeltaValueQuery},
    {"[:SENSe]:EMI:SIGNALList:RMS:VALue?", ScpiCode::SenseEmiSignallistRmsValueQuery},
    {"[:SENSe]:EMI:SIGNALList:RMS:DELTa:VALue?", ScpiCode::SenseEmiSignallistRmsDeltaValueQuery},
    {"[:SENSe]:EMI:MEASure:SIGNal", ScpiCode::SenseEmiMeasureSignal},
    {"[:SENSe]:EMI:MEASure:SIGNal?", ScpiCode::SenseEmiMeasureSignalQuery},
    {"[:SENSe]:EMI:MEASure:DETect:ON", ScpiCode::SenseEmiMeasureDetectOn},
    {"[:SENSe]:EMI:MEASure:DETect:ON?", ScpiCode::SenseEmiMeasureDetectOnQuery},
    {"[:SENSe]:EMI:MEASure:DETect:DWELltime", ScpiCode::SenseEmiMeasureDetectDwelltime},
    {"[:SENSe]:EMI:MEASure:DETect:DWELltime?", ScpiCode::SenseEmiMeasureDetectDwelltimeQuery},
    {"[:SENSe]:EMI:SIGNALList:MARKer:ADD", ScpiCode::SenseEmiSignallistMarkerAdd},
    {"[:SENSe]:EMI:SIGNALList:MARKer:CLEan", ScpiCode::SenseEmiSignallistMarkerClean},
    {"[:SENSe]:EMI:SIGNALList:MARKer:ALL", ScpiCode::SenseEmiSignallistMarkerAll},
    {"[:SENSe]:EMI:SIGNALList:MARKer:ALL:CLEan", ScpiCode::SenseEmiSignallistMarkerAllClean},
    {"[:SENSe]:EMI:SIGNALList:DELete", ScpiCode::SenseEmiSignallistDelete},
    {"[:SENSe]:EMI:SIGNALList:DELete:ALL", ScpiCode::SenseEmiSignallistDeleteAll},
    {"[:SENSe]:EMI:SIGNALList:MARKer:ALL:DELete", ScpiCode::SenseEmiSignallistMarkerAllDelete},
    {"[:SENSe]:EMI:SIGNALList:SORT", ScpiCode::SenseEmiSignallistSort},
    {"[:SENSe]:EMI:SIGNALList:SORT?", ScpiCode::SenseEmiSignallistSortQuery},
    {"[:SENSe]:EMI:SIGNALList:SEQuence", ScpiCode::SenseEmiSignallistSequence},
    {"[:SENSe]:EMI:SIGNALList:SEQuence?", ScpiCode::SenseEmiSignallistSequenceQuery},
    {"[:SENSe]:EMI:SCAN:SEGMent:DWELltime", ScpiCode::SenseEmiScanSegmentDwelltime},
    {"[:SENSe]:EMI:SCAN:SEGMent:DWELltime?", ScpiCode::SenseEmiScanSegmentDwelltimeQuery},
    {"[:SENSe]:EMI:SCAN:SEGMent:BANDwidth[:RESolution]:STEP",
     ScpiCode::SenseEmiScanSegmentBandwidthResolutionStep},
    {"[:SENSe]:EMI:SCAN:SEGMent:BANDwidth[:RESolution]:STEP?",
     ScpiCode::SenseEmiScanSegmentBandwidthResolutionStepQuery},
    {"[:SENSe]:EMI:SCAN:SEGMent:FREQuency:STARt", ScpiCode::SenseEmiScanSegmentFrequencyStart},
    {"[:SENSe]:EMI:SCAN:SEGMent:FREQuency:STARt?",
     ScpiCode::SenseEmiScanSegmentFrequencyStartQuery},
    {"[:SENSe]:EMI:SCAN:SEGMent:FREQuency:STOP", ScpiCode::SenseEmiScanSegmentFrequencyStop},
    {"[:SENSe]:EMI:SCAN:SEGMent:FREQuency:STOP?", ScpiCode::SenseEmiScanSegmentFrequencyStopQuery},
    {"[:SENSe]:EMI:SCAN:SEGMent:BANDwidth[:RESolution]",
     ScpiCode::SenseEmiScanSegmentBandwidthResolution},
    {"[:SENSe]:EMI:SCAN:SEGMent:BANDwidth[:RESolution]?",
     ScpiCode::SenseEmiScanSegmentBandwidthResolutionQuery},
    {"[:SENSe]:EMI:SCAN:SEGMent:PEAK:THReshold", ScpiCode::SenseEmiScanSegmentPeakThreshold},
    {"[:SENSe]:EMI:SCAN:SEGMent:PEAK:THReshold?", ScpiCode::SenseEmiScanSegmentPeakThresholdQuery},
    {"[:SENSe]:EMI:SCAN:SEGMent:PEAK:OFFSet", ScpiCode::SenseEmiScanSegmentPeakOffset},
    {"[:SENSe]:EMI:SCAN:SEGMent:PEAK:OFFSet?", ScpiCode::SenseEmiScanSegmentPeakOffsetQuery},
    {"[:SENSe]:EMI:SCAN:SEGMent:PEAK:NUMBer", ScpiCode::SenseEmiScanSegmentPeakNumber},
    {"[:SENSe]:EMI:SCAN:SEGMent:PEAK:NUMBer?", ScpiCode::SenseEmiScanSegmentPeakNumberQuery},
    {"[:SENSe]:EMI:SIGNALList:COUNt?", ScpiCode::SenseEmiSignallistCountQuery},
    {"[:SENSe]:EMI:SIGNALList:MARKer?", ScpiCode::SenseEmiSignallistMarkerQuery},
    {"[:SENSe]:EMI:SIGNALList:TRAece:INDex?", ScpiCode::SenseEmiSignallistTraeceIndexQuery},
    {"[:SENSe]:EMI:SIGNALList:MARKer:X?", ScpiCode::SenseEmiSignallistMarkerXQuery},
    {"[:SENSe]:EMI:SIGNALList:MARKer:Y?", ScpiCode::SenseEmiSignallistMarkerYQuery},
    {":[SENSe]:EMI:MEASure:ANTennae:FREQuency", ScpiCode::EmiMeasureAntennaeFrequency},
    {":[SENSe]:EMI:MEASure:ANTennae:FREQuency?", ScpiCode::EmiMeasureAntennaeFrequencyQuery},
    {":[SENSe]:EMI:MEASure:ANTennae:GAIN", ScpiCode::EmiMeasureAntennaeGain},
    {":[SENSe]:EMI:MEASure:ANTennae:GAIN?", ScpiCode::EmiMeasureAntennaeGainQuery},
    {":[SENSe]:EMI:MEASure:ANTennae:DELete", ScpiCode::EmiMeasureAntennaeDelete},
    {":[SENSe]:EMI:MEASure:ANTennae:GAIN:CLEar", ScpiCode::EmiMeasureAntennaeGainClear},
    {":[SENSe]:EMI:MEASure:ANTennae:GAIN:ADD", ScpiCode::EmiMeasureAntennaeGainAdd},
    {":[SENSe]:EMI:MEASure:ANTennae:GAIN:INSert", ScpiCode::EmiMeasureAntennaeGainInsert},
    {":[SENSe]:EMI:MEASure:ANTennae:GAIN:PARameter:CONFig?",
     ScpiCode::EmiMeasureAntennaeGainParameterConfigQuery},
    {":MMEMory:STORe:ANTennae", ScpiCode::MmemoryStoreAntennae},
    {":MMEMory:LOAD:ANTennae", ScpiCode::MmemoryLoadAntennae},
    {":MMEMory:ANTennae:GAIN:FILe:CONFig?", ScpiCode::MmemoryAntennaeGainFileConfigQuery},
    // 0xb0: FFT data
    {":FFT:DATA?", ScpiCode::FftDataQuery},
    {":FFT:TESTDATA?", ScpiCode::FftTestdataQuery},
    // 0xd0: device self state
    {":DEVice:SELF:ON", ScpiCode::DeviceSelfOn},
    {":DEVice:SELF:OFF", ScpiCode::DeviceSelfOff},
    {":DEVice:SELF:STATe?", ScpiCode::DeviceSelfStateQuery},
    // 0xe0: trigger source, self test, virtual key, span compensation flag
    {":TRIGger:SEQuence:SOURce", ScpiCode::TriggerSequenceSource},
    {":TRIGger:SEQuence:SOURce?", ScpiCode::TriggerSequenceSourceQuery},
    {":TRIGger:SEQuence:SOURce:VIDeo:POWer", ScpiCode::TriggerSequenceSourceVideoPower},
    {":TRIGger:SEQuence:SOURce:VIDeo:POWer?", ScpiCode::TriggerSequenceSourceVideoPowerQuery},
    {":TEST?", ScpiCode::TestQuery},
    {":VIRTUAL:KEY", ScpiCode::VirtualKey},
    {":SPAN_COMP_FLAG", ScpiCode::SpanCompFlag},
    // 0xf0: firmware update
    {":UPDATE:BEGIN", ScpiCode::UpdateBegin},
    {":UPDATE:FILE", ScpiCode::UpdateFile},
    {":UPDATE:END", ScpiCode::UpdateEnd},
    {":UPDATE:CANCEL", ScpiCode::UpdateCancel},
    {":UPDATE:CRC", ScpiCode::UpdateCrc},
};

// Row count of the built-in table: the bytes of the whole array divided by the bytes of one row.
// The division works only where the initialiser is visible, because code that sees just a
// declaration without a bound cannot take the size. New rows are counted without touching this
// line. The cast turns size_t into int to match the int index of the loop in loadScpiCatalogue.
const int defaultScpiCommandCount = int(sizeof defaultScpiCommands / sizeof defaultScpiCommands[0]);

// The QMX instruments name the node that ties a marker to its trace TOTRACe.
const ScpiFamilyText familyScpiCommands[] = {
    {"QMX", ":CALCulate:MARKer:TOTRACe", ScpiCode::CalculateMarkerTrace},
    {"QMX", ":CALCulate:MARKer:TOTRACe?", ScpiCode::CalculateMarkerTraceQuery},
};

// Two rows give 2. The value is the loop limit of both familyText and useScpiModelFamily, so a row
// added to the table takes part in the model match and in the lookup at once.
const int familyScpiCommandCount = int(sizeof familyScpiCommands / sizeof familyScpiCommands[0]);

// Empty until the first loadScpiCatalogue call, which puts in eight words, from Frequency at index
// 0 to MeasTime at index 7. Later calls and profile loads leave the list as it is.
QStringList emiSignalColumnKeywords;
// Filled in the same call with three words: CurrentSignal at 0, AllSignal at 1 and MarkerSignal at
// 2. Code that goes from a position to a word or back depends on this order.
QStringList emiSignalSelectKeywords;
// Holds six words once loaded. Some are the beginning of others, as ScanSearch is of
// ScanSearchMeas, so a text has to be compared with whole entries; a prefix test would mix them
// up.
QStringList emiMeasSequenceKeywords;

namespace {
// Written only while a device controller is built; the lock keeps a link
// thread of an earlier controller from reading half an overlay.
std::shared_mutex catalogueLock;
// Command text by code, with the brackets already removed, so that scpiCommand can hand an entry
// out as it is. Both loaders write through insert, which replaces the text of a code that is
// already present. A profile key without a value is stored as an empty text, so isEmpty() is true
// for it just as for a code that was not inserted at all.
ScpiCommandMap catalogue;
// Set by the first loadScpiCatalogue call and not cleared afterwards. It has two jobs: it turns
// repeated loads into no-ops, and it holds the family texts back in scpiCommand until the built-in
// commands are in. loadScpiProfile does not set it, so a profile read on its own does not count as
// a loaded catalogue.
std::atomic<bool> catalogueLoaded{false};
// The model prefix of the family whose texts take precedence; null for none.
std::atomic<const char *> chosenFamily{nullptr};

// Looks for a text the chosen family has for this code and writes it to *text only on a match; on
// false the caller's string is unchanged. The text comes out as the table has it, without
// applyScpiBracketRule, so family rows have to be written without brackets, as the present two
// are. The pointer must not be null.
bool familyText(quint64 code, QString *text)
{
    // Read once into a local, so that the null test and each comparison in the loop use the same
    // family even if useScpiModelFamily stores another one meanwhile.
    const char *family = chosenFamily.load();
    if (!family)
        return false;
    // The first row with both the code and the family wins; a second row for the same pair would
    // not be reached.
    for (int i = 0; i < familyScpiCommandCount; ++i) {
        const ScpiFamilyText &entry = familyScpiCommands[i];
        // The integer test comes first and spares the string comparison for rows of other codes.
        // qstrcmp compares characters, not addresses, so both QMX rows match although only the
        // literal of one row was stored as the family. With QMX chosen, CalculateMarkerTraceQuery
        // fails on the first row and hits the second, which gives :CALCulate:MARKer:TOTRACe?.
        if (entry.code == code && qstrcmp(entry.modelPrefix, family) == 0) {
            *text = QString::fromLatin1(entry.text);
            return true;
        }
    }
    // The family has no text of its own for this code. A QMX instrument thus takes all but the two
    // marker-trace commands from the catalogue.
    return false;
}

// One profile key and the two codes its value feeds. loadScpiProfile stores the value under
// setCode and the value with a question mark under queryCode, so one line of the file defines a
// command and its query. Keys that hold only a query, such as SweepFinishFlag, do not fit this
// shape and are read one by one.
struct ProfileKey
{
    const char *key;
    quint64 setCode;
    quint64 queryCode;
};

// Keys of the profile group whose value is a set text; the query is the same
// text followed by "?".
const ProfileKey profileKeys[] = {
    {"FreqCenter", ScpiCode::FreqCenter, ScpiCode::FreqCenterQuery},
    {"FreqStart", ScpiCode::FreqStart, ScpiCode::FreqStartQuery},
    {"FreqStop", ScpiCode::FreqStop, ScpiCode::FreqStopQuery},
    {"Span", ScpiCode::Span, ScpiCode::SpanQuery},
    {"RefLevel", ScpiCode::RefLevel, ScpiCode::RefLevelQuery},
    {"Attenuation", ScpiCode::Attenuation, ScpiCode::AttenuationQuery},
    {"AttenuationAuto", ScpiCode::AttenuationAuto, ScpiCode::AttenuationAutoQuery},
    {"RBW", ScpiCode::Rbw, ScpiCode::RbwQuery},
    {"SweepTime", ScpiCode::SweepTime, ScpiCode::SweepTimeQuery},
};

// Reads one command text relative to the group that is open in settings at the time, so the result
// depends on the beginGroup calls made before. A missing key gives an invalid QVariant, which
// turns into an empty string; loadScpiProfile takes that as a command the profile does not offer.
QString profileText(const QSettings &settings, const QString &key)
{
    // The type has to be looked at before the conversion: a value written as A,B arrives as a list
    // of A and B, and toString on a list with several entries returns an empty string. Joining
    // with a comma gives A,B back.
    const QVariant value = settings.value(key);
    // An unquoted ini value with commas comes back as a list; the command text
    // is the whole value.
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}
} // namespace

// Drops the square brackets that mark optional nodes in SCPI notation and keeps the nodes, so the
// command is spelled out in full. The bracket may stand on either side of the colon: :[SENSe]:EMI
// and [:SENSe]:EMI both become :SENSe:EMI. Colons are not tidied, so a text has to be written such
// that one colon is left between two nodes once the brackets are gone.
QString applyScpiBracketRule(const QString &text)
{
    // Both kinds of bracket have to be present. A text with only one kind, such as A[1, comes back
    // as it is, and so do an empty profile text and plain commands like *IDN?.
    if (!text.contains(QLatin1Char('[')) || !text.contains(QLatin1Char(']')))
        return text;
    QString stripped = text;
    // Removes every occurrence, so several optional nodes need one pass: :[SENSe]:AVERage:[STATe]?
    // ends as :SENSe:AVERage:STATe?. Pairing and nesting are not looked at.
    stripped.remove(QLatin1Char('['));
    stripped.remove(QLatin1Char(']'));
    return stripped;
}

// Gives the text for a code, or an empty string if neither the family table nor the map has one,
// so a caller should test for empty before sending. The built-in texts carry neither parameters
// nor a line end; these have to be added by whoever builds the final command.
QString scpiCommand(quint64 code)
{
    // Shared, so lookups on several threads run side by side and wait only for a loader. It is
    // taken before the flag is read, because loadScpiCatalogue raises the flag before it fills the
    // map: without the lock a reader could see true while the map is still empty.
    std::shared_lock<std::shared_mutex> lock(catalogueLock);
    QString text;
    // The family goes ahead of the map and so ahead of a profile text for the same code. With QMX
    // chosen, CalculateMarkerTrace gives :CALCulate:MARKer:TOTRACe although the map holds
    // :CALCulate:MARKer:TRACe. Before the catalogue is loaded, the && stops short of familyText.
    if (catalogueLoaded.load() && familyText(code, &text))
        return text;
    // An unknown code yields a default-constructed string and adds nothing to the map. The []
    // operator would insert an entry here, which must not happen under a lock that other readers
    // share.
    return catalogue.value(code);
}

// Chooses the family by the start of the model name. The comparison is case-sensitive: QMX100
// matches the prefix QMX, qmx100 does not. Nothing has to be reloaded, since the next scpiCommand
// call reads the new choice, and catalogueLock is not needed because only the atomic pointer
// changes.
void useScpiModelFamily(const QString &model)
{
    // The first matching row decides. If one prefix is ever the beginning of another, the longer
    // one has to stand earlier in the table, or it would not be chosen.
    for (int i = 0; i < familyScpiCommandCount; ++i) {
        const char *prefix = familyScpiCommands[i].modelPrefix;
        if (model.startsWith(QLatin1String(prefix))) {
            // The stored pointer is the table's own literal, which lives as long as the program,
            // so familyText can use it at any later time. A pointer into the caller's string would
            // dangle once that string is gone.
            chosenFamily.store(prefix);
            return;
        }
    }
}

// Hands out the map as it is at this moment; a later profile load does not show in the copy.
// Family texts are not merged in, so for a QMX instrument the two marker-trace entries differ from
// what scpiCommand returns. Text that is to be sent should come from scpiCommand.
ScpiCommandMap scpiCommandMap()
{
    std::shared_lock<std::shared_mutex> lock(catalogueLock);
    // The return value is built before the lock is released, so no loader can change the map while
    // it is being copied.
    return catalogue;
}

// Fills the keyword lists and the map from the built-in table, once per process. TraceReadyQuery
// shows why it has to run before loadScpiProfile: the code is in both sources, and a built-in load
// that came second would put :TRACe:READY? back over the profile's text.
void loadScpiCatalogue()
{
    // Locked before the flag is tested, so that a second caller returns only
    // once the catalogue is filled.
    std::unique_lock<std::shared_mutex> lock(catalogueLock);
    // exchange raises the flag and returns its previous value in one step: false for the first
    // caller, who goes on, and true for later ones, who leave the map untouched and so do not undo
    // a profile loaded since.
    if (catalogueLoaded.exchange(true))
        return;
    // The two adjacent literals join into one string before split cuts it at the bars. The first
    // literal has to end with its bar; without it, DiffRes2 and DiffRes3 would merge into a single
    // word.
    emiSignalColumnKeywords =
        QStringLiteral("Frequency|DetecRes1|DetecRes2|DetecRes3|DiffRes1|DiffRes2|"
                       "DiffRes3|MeasTime")
            .split(QLatin1Char('|'));
    // split keeps empty parts by default, so a bar at the end of the literal would add an empty
    // fourth entry.
    emiSignalSelectKeywords =
        QStringLiteral("CurrentSignal|AllSignal|MarkerSignal").split(QLatin1Char('|'));
    // Assigned under the exclusive lock like the two lists before it, so a second caller of
    // loadScpiCatalogue returns with all three filled.
    emiMeasSequenceKeywords =
        QStringLiteral("ScanOnly|SearchOnly|ScanSearchMeas|ScanSearch|SearchMeas|Meas")
            .split(QLatin1Char('|'));

    // The bracket rule runs once per row here and not at each lookup:
    // :[SENSe]:POWer:[RF]:GAIN:[STATe]:AUTO goes in as :SENSe:POWer:RF:GAIN:STATe:AUTO. Should two
    // rows have the same code, the later one would replace the earlier without notice, so a code
    // belongs in the table once. The texts are read as Latin-1, one byte per character.
    for (int i = 0; i < defaultScpiCommandCount; ++i)
        catalogue.insert(defaultScpiCommands[i].code,
                         applyScpiBracketRule(QString::fromLatin1(defaultScpiCommands[i].text)));
}

// The path hangs on the folder of the executable and not on the working directory, so it is the
// same however the program is started. For a program in /opt/tool it is
// /opt/tool/config/ScpiCmd.ini. The application object has to exist before the call, as
// applicationDirPath depends on it. Whether the file is there is not checked.
QString scpiProfileFilePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/config/ScpiCmd.ini");
}

// Loads from the default file. profileName goes on by reference, so a fallback to Default in the
// other overload reaches this caller too.
void loadScpiProfile(QString &profileName)
{
    loadScpiProfile(profileName, scpiProfileFilePath());
}

// Works in three steps: settle which group to use, read its texts into a local list, write the
// list to the map. profileName is input and output: a name without keys in the file comes back as
// Default, so the caller can see which profile is in force. A missing file acts like one without
// keys and is not reported; the name ends as Default and the texts read are empty.
void loadScpiProfile(QString &profileName, const QString &filePath)
{
    // Read only: the profile file belongs to the installation.
    QSettings reader(filePath, QSettings::IniFormat);

    reader.beginGroup(profileName);
    // allKeys also lists the keys of subgroups, so a profile that gives only TraceData entries
    // counts as present. The fallback is all or nothing: a group with a single key is used as it
    // stands, and the keys it lacks are not taken from Default.
    if (reader.allKeys().isEmpty())
        profileName = QStringLiteral("Default");
    // Groups nest in QSettings. If the first one stayed open, the next beginGroup would look for
    // Default inside the unknown profile and find nothing. When the name has not changed, the same
    // group is simply opened again.
    reader.endGroup();
    reader.beginGroup(profileName);

    // Collected first and written later, so the file is read without the lock and lookups on other
    // threads are held up only during the inserts. It ends with 21 entries: two for each of the
    // nine profileKeys rows and three read one by one.
    QVector<QPair<quint64, QString>> texts;
    for (const ProfileKey &key : profileKeys) {
        // The value is the set form alone. A FreqCenter of :FREQ:CENT gives the query :FREQ:CENT?,
        // so a value that already ends in a question mark would get a second one.
        const QString text = profileText(reader, QLatin1String(key.key));
        // Added even when the text is empty. The insert then overwrites what an earlier profile
        // left under this code, so after a change of profile no command of the old one stays in
        // use.
        texts.append({key.setCode, text});
        // A command the profile does not give has no query either: a bare
        // "?" is no command the instrument knows.
        texts.append({key.queryCode, text.isEmpty() ? QString() : QStringLiteral("%1?").arg(text)});
    }
    // A complete query, stored without an added question mark, so the file has to include it. It
    // has no set form, which is why it is not a row of profileKeys.
    texts.append(
        {ScpiCode::TraceReadyQuery, profileText(reader, QStringLiteral("SweepFinishFlag"))});
    // Opens a group inside the profile's group, so the two keys that follow belong to this profile
    // alone. In the ini file they stand in the profile's section as TraceData\CmdOne and
    // TraceData\CmdTwo.
    reader.beginGroup(QStringLiteral("TraceData"));
    // Also a full query text, taken as written. An unquoted value with arguments, such as X? 1,2,
    // survives its comma because profileText joins the parts again.
    texts.append({ScpiCode::TraceDataCmdOneQuery, profileText(reader, QStringLiteral("CmdOne"))});
    texts.append({ScpiCode::TraceDataCmdTwoQuery, profileText(reader, QStringLiteral("CmdTwo"))});
    // Groups close in reverse order, TraceData here and the profile on the next line. A key read
    // between the two would again be relative to the profile.
    reader.endGroup();
    reader.endGroup();

    // Exclusive and held over the whole loop, so a copy from scpiCommandMap cannot mix the set
    // command of one profile with the query of another. Two separate scpiCommand calls can still
    // fall on either side of the load. The mutex is not recursive, so nothing in the loop may call
    // scpiCommand or scpiCommandMap; applyScpiBracketRule takes no lock.
    std::unique_lock<std::shared_mutex> lock(catalogueLock);
    // Profile values may use the bracket notation of the built-in table, as they pass through the
    // same rule: [:SENSe]:BWIDth is stored as :SENSe:BWIDth and its query as :SENSe:BWIDth?. Codes
    // that are not in the list keep their entries, so the other built-in commands outlast a change
    // of profile.
    for (const auto &entry : texts)
        catalogue.insert(entry.first, applyScpiBracketRule(entry.second));
}

#pragma once

// Group and key names of the application's ini file ("config/Setting.ini").
// A value that is absent reads as an invalid QVariant (empty text, number 0,
// flag false); every reader takes that as its default.
namespace SettingKeys {

// Style number as text: "0" dark (also when absent), "1" light.
constexpr char AppGroup[] = "App";
constexpr char StyleKey[] = "Style";

// Language index as text, 0 (Chinese, also when absent) to 8.
constexpr char LanguageGroup[] = "LanguageTranslator";
constexpr char LanguageKey[] = "Language";

// System mode at the last close of the main window. Start-up ignores it and
// always enters mode 0.
constexpr char ApplicationModeGroup[] = "ApplicationMode";
constexpr char ModeKey[] = "Mode";

// "0" once the main window has been shown.
constexpr char ApplicationGroup[] = "Application";
constexpr char FirstKey[] = "First";

// Window layouts: byte arrays under "geometry" and "windowState".
constexpr char GeometryKey[] = "geometry";
constexpr char WindowStateKey[] = "windowState";
constexpr char AppWindowLayoutGroup[] = "AppWindowLayout";
// Under AppWindowLayout: "1" when the window was closed maximised ("geometry"
// then holds its normal place), "0" or absent otherwise.
constexpr char MaximizedKey[] = "maximized";
constexpr char AppWindowDefaultLayoutGroup[] = "AppWindowDefaultLayout";
// The dock hosts' groups are their class names as the type system spells them
// (length-prefixed), followed by "Layout".
constexpr char MainWindowLayoutGroup[] = "10MainWindowLayout";
constexpr char CenterWindowLayoutGroup[] = "12CenterWindowLayout";
constexpr char CenterInnerWindowLayoutGroup[] = "17CenterInnerWindowLayout";
constexpr char MainWindowDefaultLayoutGroup[] = "MainWindowDefaultLayout";
constexpr char CenterWindowDefaultLayoutGroup[] = "CenterWindowDefaultLayout";
constexpr char InnerWindowDefaultLayoutGroup[] = "InnerWindowDefaultLayout";

// Absolute folder of the last CISPR project file.
constexpr char CisprGroup[] = "CISPR";
constexpr char AbsFilePathKey[] = "absFilePath";

// Last folders of the file dialogs; absent means the program folder.
constexpr char PathKey[] = "Path";
constexpr char FilePathGroup[] = "FilePath";
constexpr char LogPathKey[] = "LogPath";
constexpr char UserConfigGroup[] = "UserConfig";
constexpr char ImageFileGroup[] = "ImageFile";
constexpr char EmiMeasReportGroup[] = "EMIMeasReport";
constexpr char ChannelPowerDirectoryGroup[] = "ChannelPowerDirectory";
constexpr char LimitGroup[] = "Limit";
constexpr char EmiLimitGroup[] = "EMILimit";
constexpr char RecordPlaybackGroup[] = "RecordPlayback";
constexpr char RecordPathKey[] = "RecordPath";
constexpr char SweepPlaybackGroup[] = "SweepPlayback";
constexpr char SweepPlaybackFilePathKey[] = "FilePath";

// Flags as text "0" / "1".
constexpr char MeasurementsFormGroup[] = "MeasurementsForm";
constexpr char AutoCloseKey[] = "AutoClose";
// Set by hand only; the program reads it and never writes it.
constexpr char ConnectDeviceWizardGroup[] = "ConnectDeviceWizard";
constexpr char NoUsedKey[] = "NoUsed";

// Saved connection profiles: "count" and the subgroups "Device_0", "Device_1", ...
constexpr char ProtocolsGroup[] = "Protocols";
constexpr char CountKey[] = "count";
constexpr char DeviceSubgroupPattern[] = "Device_%1";

} // namespace SettingKeys

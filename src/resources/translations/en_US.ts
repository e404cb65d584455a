<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Ampt</name>
    <message>
        <location filename="../../model/settings/ampt.cpp" line="+555"/>
        <source>设置幅度轴刻度类型失败</source>
        <translation>Failed to set the amplitude axis scale type</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>设置前置放大器失败</source>
        <translation>Failed to set the preamplifier</translation>
    </message>
</context>
<context>
    <name>AnalyseMode</name>
    <message>
        <location filename="../../analysis/mode/analysemode.cpp" line="+392"/>
        <source>保存迹线数据</source>
        <translation>Save Trace Data</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>提醒</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>保存文件成功</source>
        <translation>File saved</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>保存文件失败</source>
        <translation>Failed to save the file</translation>
    </message>
</context>
<context>
    <name>AnalysePresetReader</name>
    <message>
        <location filename="../../analysis/mode/analysepresetreader.cpp" line="+267"/>
        <location filename="../../demod/demodmode.cpp" line="+214"/>
        <source>预设文件中的%1超出范围，未加载</source>
        <translation>The preset file was not loaded: %1 is out of range</translation>
    </message>
</context>
<context>
    <name>AnalyseTraceWidget</name>
    <message>
        <location filename="../../ui/display/overlay/analysetracewidget.cpp" line="+107"/>
        <source>起始频率</source>
        <translation>Start Freq</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>起始功率</source>
        <translation>Start Power</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>停止频率</source>
        <translation>Stop Freq</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>停止功率</source>
        <translation>Stop Power</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>占用带宽</source>
        <translation>Occupied BW</translation>
    </message>
</context>
<context>
    <name>AnalyseUI</name>
    <message>
        <location filename="../../ui/modes/analyseui.cpp" line="+168"/>
        <source>扫描设置</source>
        <translation>Sweep Settings</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>测量</source>
        <translation>Measure</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>更多</source>
        <translation>More</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>扫描记录和回放</source>
        <translation>Record/Play</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>区域测量</source>
        <translation>Area Measurement</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>三阶交调失真</source>
        <translation>TOI</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>信道功率</source>
        <translation>Channel Power</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>峰值表</source>
        <translation>Peak Table</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>总览图</source>
        <translation>Overview</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频谱图</source>
        <translation>Spectrum</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>时间频谱图</source>
        <translation>Spectrogram</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>三维频谱图</source>
        <translation>3D Spectrum</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>谐波</source>
        <translation>Harmonics</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>相位噪声</source>
        <translation>Phase Noise</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频谱发射模板</source>
        <translation>Emission Mask</translation>
    </message>
</context>
<context>
    <name>AnalyseWaveForm</name>
    <message>
        <location filename="../../ui/display/frames/analysewaveform.cpp" line="+51"/>
        <source>记录</source>
        <translation>Record</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>回放</source>
        <translation>Playback</translation>
    </message>
</context>
<context>
    <name>AntennaeInfo</name>
    <message>
        <location filename="../../emi/antennaeinfo.cpp" line="+147"/>
        <location line="+258"/>
        <source>超过最大点数</source>
        <translation>Maximum number of points exceeded</translation>
    </message>
    <message>
        <location line="-109"/>
        <source>文件名无效</source>
        <translation>Invalid file name</translation>
    </message>
    <message>
        <source>天线表数值超出范围（增益 %1 至 %2 dB），保留原表</source>
        <translation>Antenna table values out of range (gain %1 to %2 dB); the previous table is kept</translation>
    </message>
    <message>
        <location line="+121"/>
        <source>加载天线成功</source>
        <translation>Antenna table loaded</translation>
    </message>
    <message>
        <location line="-81"/>
        <location line="+77"/>
        <source>天线表数据无效，保留原表</source>
        <translation>Antenna table data unusable; the previous table is kept</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>保存天线配置成功</source>
        <translation>Antenna configuration saved</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>保存天线配置失败</source>
        <translation>Antenna configuration not saved</translation>
    </message>
</context>
<context>
    <name>AppWindow</name>
    <message>
        <location filename="../../ui/frame/appwindow.cpp" line="+405"/>
        <location line="+4"/>
        <source>保存图片</source>
        <translation>Save Image</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>保存失败</source>
        <translation>Save failed</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>保存的位置是</source>
        <translation>Saved to</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>保存成功</source>
        <translation>Saved successfully</translation>
    </message>
    <message>
        <location line="-168"/>
        <source>已连接</source>
        <translation>Connected</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>未连接</source>
        <translation>Not connected</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <location filename="../../application.cpp" line="+224"/>
        <location line="+8"/>
        <source>仪器的实时数据无法使用</source>
        <translation>The instrument&apos;s realtime data cannot be used</translation>
    </message>
    <message>
        <location line="-6"/>
        <location line="+8"/>
        <source>实时数据已恢复</source>
        <translation>Realtime data restored</translation>
    </message>
    <message>
        <location line="+127"/>
        <source>连接成功</source>
        <translation>Connected</translation>
    </message>
    <message>
        <location line="+31"/>
        <location line="+39"/>
        <location line="+18"/>
        <location line="+60"/>
        <source>连接信息</source>
        <translation>Connection</translation>
    </message>
    <message>
        <location line="-117"/>
        <source>设备标识应答无效，通信无法校准</source>
        <translation>Invalid identification reply; communication cannot be calibrated</translation>
    </message>
    <message>
        <location line="+38"/>
        <location line="+14"/>
        <location line="+64"/>
        <source>与设备断开连接</source>
        <translation>Disconnected from the instrument</translation>
    </message>
    <message>
        <location line="-77"/>
        <source>连接失败</source>
        <translation>Connection failed</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>设备已断开</source>
        <translation>The instrument has disconnected</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>设备未连接，无法切换模式</source>
        <translation>Instrument not connected; cannot switch mode</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>切换模式中</source>
        <translation>Switching mode</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>模式切换</source>
        <translation>Mode Switch</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>模式切换超时，设备可能不支持该命令或无响应。</source>
        <translation>Mode switch timed out. The instrument may not support the command or is not responding.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>设备未响应身份查询</source>
        <translation>The instrument did not answer its identity query</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>配置中</source>
        <translation>Configuring</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>配置</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>配置失败</source>
        <translation>Configuration failed</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>同步中</source>
        <translation>Synchronizing</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>同步</source>
        <translation>Synchronization</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>同步失败</source>
        <translation>Synchronization failed</translation>
    </message>
    <message>
        <location filename="../../core/widgets/synctimeoutprompt.cpp" line="+14"/>
        <source>同步超时</source>
        <translation>Sync Timeout</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>同步命令超时：</source>
        <translation>Sync command timed out:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>步骤：%1/%2，通道：%3</source>
        <translation>Step: %1/%2, channel: %3</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>重试</source>
        <translation>Retry</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>忽略</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>终止</source>
        <translation>Abort</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>后续命令没同步到都忽略</source>
        <translation>Ignore all further sync failures</translation>
    </message>
</context>
<context>
    <name>ChannelPowerForm</name>
    <message>
        <location filename="../../ui/panels/analysis/channelpowerform.cpp" line="+67"/>
        <location line="+166"/>
        <source>禁止</source>
        <translation>Off</translation>
    </message>
    <message>
        <location line="-166"/>
        <location line="+166"/>
        <source>开启</source>
        <translation>On</translation>
    </message>
    <message>
        <location line="-138"/>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>偏移</source>
        <translation>Offset</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>带宽</source>
        <translation>Bandwidth</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>下邻道(dBc)</source>
        <translation>Lower (dBc)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>下邻道(dBm)</source>
        <translation>Lower (dBm)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>上邻道(dBc)</source>
        <translation>Upper (dBc)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>上邻道(dBm)</source>
        <translation>Upper (dBm)</translation>
    </message>
</context>
<context>
    <name>CircularProgressBar</name>
    <message>
        <location filename="../../ui/frame/dialogs/circularprogressbar.cpp" line="+61"/>
        <source>连接中</source>
        <translation>Connecting</translation>
    </message>
    <message>
        <location line="+126"/>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>ConnectDialogForm</name>
    <message>
        <location filename="../../ui/frame/connect/connectdialogform.ui" line="+74"/>
        <location line="+116"/>
        <source>协议</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <location line="-102"/>
        <location line="+122"/>
        <source>网络</source>
        <translation>Network</translation>
    </message>
    <message>
        <location line="-117"/>
        <location line="+122"/>
        <source>串口</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <location line="-79"/>
        <source>输入设备的IP地址和端口</source>
        <translation>Enter the instrument&apos;s IP address and port</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>使用网络协议、USB通信协议或串行通信协议来连接并控制频谱仪</source>
        <translation>Connect to and control the spectrum analyzer over the network, USB or a serial port</translation>
    </message>
    <message>
        <location line="+95"/>
        <location line="+88"/>
        <location line="+88"/>
        <source>设备名称</source>
        <translation>Device name</translation>
    </message>
    <message>
        <location line="-159"/>
        <source>IP地址</source>
        <translation>IP address</translation>
    </message>
    <message>
        <location line="+27"/>
        <location line="+61"/>
        <source>端口</source>
        <translation>Port</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>波特率</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>设备序列号</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>在创建新设备时不使用向导</source>
        <translation>Do not use the wizard when creating a device</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../ui/frame/connect/connectdialogform.cpp" line="+199"/>
        <source>输入设备的ip地址和端口</source>
        <translation>Enter the instrument&apos;s IP address and port</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>选择设备的串口和波特率</source>
        <translation>Choose the instrument&apos;s serial port and baud rate</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>选择设备的序列号</source>
        <translation>Choose the instrument&apos;s serial number</translation>
    </message>
    <message>
        <location line="+210"/>
        <source>IP地址无效，例如 192.168.1.10</source>
        <translation>Invalid IP address; e.g. 192.168.1.10</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>端口应为 1 到 65535 的整数</source>
        <translation>The port is a whole number from 1 to 65535</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无可用串口：接好设备后刷新</source>
        <translation>No serial port: connect, then refresh</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>请选择波特率</source>
        <translation>Choose a baud rate</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>未找到设备：接好设备后刷新</source>
        <translation>No instrument found: connect, then refresh</translation>
    </message>
</context>
<context>
    <name>CrashHandler</name>
    <message>
        <location filename="../../core/platform/crashhandler_win.cpp" line="+23"/>
        <source>软件崩溃</source>
        <translation>Application Crash</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>请将当前目录下带有DumpFile名称的文件备份给开发者！</source>
        <translation>Please send the DumpFile file from the current directory to the developers.</translation>
    </message>
</context>
<context>
    <name>CustomMenu</name>
    <message>
        <location filename="../../ui/frame/menu/custommenu.cpp" line="+42"/>
        <source>获取设备日志</source>
        <translation>Get Device Log</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>设备管理</source>
        <translation>Device Manager</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>断开连接</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+275"/>
        <source>安装驱动程序</source>
        <translation>Install Driver</translation>
    </message>
    <message>
        <location line="-273"/>
        <location line="+273"/>
        <source>卸载驱动程序</source>
        <translation>Uninstall Driver</translation>
    </message>
    <message>
        <location line="-271"/>
        <location line="+292"/>
        <source>加载用户配置</source>
        <translation>Load User Preset</translation>
    </message>
    <message>
        <location line="-290"/>
        <location line="+306"/>
        <location line="+6"/>
        <source>保存用户配置</source>
        <translation>Save User Preset</translation>
    </message>
    <message>
        <location line="-310"/>
        <location line="+337"/>
        <source>保存为图片</source>
        <translation>Save as Image</translation>
    </message>
    <message>
        <location line="-335"/>
        <source>保存为图片(以白色为底)</source>
        <translation>Save as Image (White Background)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>快速保存图片</source>
        <translation>Quick Save Image</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>生成EMI测试报告</source>
        <translation>Create EMI Test Report</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>默认布局</source>
        <translation>Default Layout</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>隐藏控制面板</source>
        <translation>Hide Control Panels</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>显示控制面板</source>
        <translation>Show Control Panels</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>扫描</source>
        <translation>Sweep</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>实时</source>
        <translation>Real Time</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>零扫宽</source>
        <translation>Zero Span</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>调制分析</source>
        <translation>Modulation Analysis</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>模拟解调</source>
        <translation>Analog Demodulation</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+95"/>
        <location line="+56"/>
        <source>关于Kelvanor</source>
        <translation>About Kelvanor</translation>
    </message>
    <message>
        <location line="-28"/>
        <source>软件版本</source>
        <translation>Software version</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>发布日期</source>
        <translation>Release date</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>支持文档</source>
        <translation>Support documents</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>用户手册</source>
        <translation>User manual</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>日志文件保存目录</source>
        <translation>Name of the New Folder for the Log Files</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+5"/>
        <location line="+5"/>
        <source>保存日志</source>
        <translation>Save Log</translation>
    </message>
    <message>
        <location line="-10"/>
        <location line="+87"/>
        <source>文件路径过长</source>
        <translation>The file path is too long</translation>
    </message>
    <message>
        <location line="-82"/>
        <source>无法创建文件夹 %1</source>
        <translation>Cannot create the folder %1</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>加载成功 %1</source>
        <translation>Loaded %1</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>保存成功 %1</source>
        <translation>Saved %1</translation>
    </message>
    <message>
        <location line="-86"/>
        <source>设备未连接</source>
        <translation>Device not connected</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>此系统无需安装驱动程序：USB 访问只需一条 udev 规则，安装方法见 README。</source>
        <translation>No driver needs to be installed on this system: USB access only needs a udev rule; the README explains how to install it.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>需断开连接才能安装驱动程序</source>
        <translation>Disconnect before installing the driver</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>当前连接协议为USB，需断开连接才能卸载驱动程序</source>
        <translation>The current connection uses USB; disconnect before uninstalling the driver</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>EMI测量报告</source>
        <translation>EMI Measurement Report</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>设备未连接，无法生成报告</source>
        <translation>Device not connected, cannot create the report</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>当前系统不在EMI模式，无法生成报告</source>
        <translation>The system is not in EMI mode, cannot create the report</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>保存EMI测量报告</source>
        <translation>Save EMI Measurement Report</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>生成EMI测量报告失败</source>
        <translation>Creating the EMI measurement report failed</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>生成EMI测量报告成功</source>
        <translation>EMI measurement report created</translation>
    </message>
</context>
<context>
    <name>DeviceController</name>
    <message>
        <location filename="../../link/worker/devicecontroller.cpp" line="+378"/>
        <source>配置文件缺失或无法读取：%1</source>
        <translation>Configuration file missing or unreadable: %1</translation>
    </message>
    <message>
        <location line="+153"/>
        <source>另一台仪器在应答：%1</source>
        <translation>Another instrument answers: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>连接超时</source>
        <translation>Connection timed out</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>设备已断开</source>
        <translation>Instrument disconnected</translation>
    </message>
</context>
<context>
    <name>EMIAntennaForm</name>
    <message>
        <location filename="../../ui/panels/emi/emiantennaform.ui" line="+66"/>
        <source>测量方式</source>
        <translation>Measure mode</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>近场</source>
        <translation>Near field</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>远场</source>
        <translation>Far field</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+277"/>
        <source>频率</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <location line="-254"/>
        <location line="+259"/>
        <source>天线因子</source>
        <translation>Antenna factor</translation>
    </message>
    <message>
        <location line="-225"/>
        <source>天线配置</source>
        <translation>Antenna setup</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>插入</source>
        <translation>Insert</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>保存天线配置</source>
        <translation>Save antenna setup</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>载入天线配置</source>
        <translation>Load antenna setup</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>序号</source>
        <translation>No.</translation>
    </message>
</context>
<context>
    <name>EMICISPRListForm</name>
    <message>
        <location filename="../../ui/panels/emi/emicisprlistform.ui" line="+81"/>
        <source>选择分段</source>
        <translation>Segment</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+266"/>
        <source>起始频率</source>
        <translation>Start Freq</translation>
    </message>
    <message>
        <location line="-246"/>
        <location line="+251"/>
        <source>终止频率</source>
        <translation>Stop Freq</translation>
    </message>
    <message>
        <location line="-231"/>
        <source>分辨率带宽</source>
        <translation>RBW</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+221"/>
        <source>分辨率带宽/步进</source>
        <translation>RBW/Step</translation>
    </message>
    <message>
        <location line="-201"/>
        <source>驻留时间</source>
        <translation>Dwell Time</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+191"/>
        <source>峰值阈值</source>
        <translation>Peak Threshold</translation>
    </message>
    <message>
        <location line="-171"/>
        <location line="+176"/>
        <source>峰值偏移</source>
        <translation>Peak Offset</translation>
    </message>
    <message>
        <location line="-130"/>
        <location line="+135"/>
        <source>峰值数量</source>
        <translation>Peak Count</translation>
    </message>
    <message>
        <location line="-109"/>
        <source>加载CISPR</source>
        <translation>Load CISPR</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>保存CISPR</source>
        <translation>Save CISPR</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>分辨带宽</source>
        <translation>RBW</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>驻留时间(ms)</source>
        <translation>Dwell Time</translation>
    </message>
</context>
<context>
    <name>EMIFreq</name>
    <message>
        <location filename="../../emi/emifreq.cpp" line="+394"/>
        <source>超出最大扫描点数</source>
        <translation>More scan bands than the receiver can sweep</translation>
    </message>
</context>
<context>
    <name>EMILimit</name>
    <message>
        <location filename="../../emi/emilimit.cpp" line="+233"/>
        <source>保存限制线</source>
        <translation>Save limit line</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>保存成功%1</source>
        <translation>Saved successfully: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>保存失败</source>
        <translation>Save failed</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>加载限制线</source>
        <translation>Load limit line</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>加载成功</source>
        <translation>Loaded successfully</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>加载失败</source>
        <translation>Load failed</translation>
    </message>
    <message>
        <location line="-106"/>
        <source>迹线%1 %2</source>
        <translation>Trace %1 %2</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>通过</source>
        <translation>Pass</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>失败</source>
        <translation>Fail</translation>
    </message>
</context>
<context>
    <name>EMILimitForm</name>
    <message>
        <location filename="../../ui/panels/emi/emilimitform.ui" line="+66"/>
        <source>限制线编辑</source>
        <translation>Edit line</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>正峰 Limit</source>
        <translation>Peak Limit</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>准峰值 Limit</source>
        <translation>QPeak Limit</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>有效值平均 Limit</source>
        <translation>RMS Avg Limit</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>幅度偏移</source>
        <translation>Amplitude offset</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>频率偏移</source>
        <translation>Frequency offset</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>插入</source>
        <translation>Insert</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>保存限制线</source>
        <translation>Save limit line</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>加载限制线</source>
        <translation>Load limit line</translation>
    </message>
    <message>
        <location line="+53"/>
        <location line="+41"/>
        <location line="+41"/>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <location line="-77"/>
        <location line="+41"/>
        <location line="+41"/>
        <source>频率</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <location line="-77"/>
        <location line="+41"/>
        <location line="+41"/>
        <source>幅度</source>
        <translation>Amplitude</translation>
    </message>
</context>
<context>
    <name>EMIMeasure</name>
    <message>
        <location filename="../../emi/emimeasure.cpp" line="+510"/>
        <source>仪器未确认暂停</source>
        <translation>The instrument did not confirm the pause</translation>
    </message>
    <message>
        <location line="-157"/>
        <source>与设备断开连接</source>
        <translation>Disconnected from the instrument</translation>
    </message>
    <message>
        <location line="-25"/>
        <source>仪器未返回信号列表</source>
        <translation>The instrument did not return its signal list</translation>
    </message>
    <message>
        <location line="-94"/>
        <source>请导入CISPR</source>
        <translation>Please import a CISPR project</translation>
    </message>
    <message>
        <location line="+431"/>
        <source>加载CISPR失败</source>
        <translation>Loading the CISPR project failed</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>加载CISPR成功</source>
        <translation>CISPR project loaded</translation>
    </message>
    <message>
        <location line="+126"/>
        <source>文件名无效</source>
        <translation>Invalid file name</translation>
    </message>
    <message>
        <location filename="../../emi/emimeasureproject.cpp" line="+78"/>
        <source>保存CISPR配置失败</source>
        <translation>Saving the CISPR project failed</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>保存CISPR配置到本地%1...</source>
        <translation>Saving the CISPR project to %1...</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>加载成功 %1</source>
        <translation>Loaded successfully %1</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>保存成功 %1</source>
        <translation>Saved successfully %1</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>加载CISPR频段</source>
        <translation>Load CISPR project</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>保存CISPR频段</source>
        <translation>Save CISPR project</translation>
    </message>
</context>
<context>
    <name>EMIMeasurementsForm</name>
    <message>
        <location filename="../../ui/panels/emi/emimeasurementsform.ui" line="+132"/>
        <location filename="../../ui/panels/emi/emimeasurementsform.cpp" line="+113"/>
        <source>流程</source>
        <translation>Sequence</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>扫描</source>
        <translation>Scan</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>扫描 &amp; 搜索 &amp; 测量</source>
        <translation>Scan &amp; Search &amp; Meas</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>扫描 &amp; 搜索</source>
        <translation>Scan &amp; Search</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>搜索 &amp; 测量</source>
        <translation>Search &amp; Meas</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>测量</source>
        <translation>Meas</translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../../ui/panels/emi/emimeasurementsform.cpp" line="+163"/>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+55"/>
        <location filename="../../ui/panels/emi/emimeasurementsform.cpp" line="-163"/>
        <source>迹线</source>
        <translation>Trace</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+402"/>
        <source>迹线1</source>
        <translation>Trace 1</translation>
    </message>
    <message>
        <location line="-397"/>
        <location line="+402"/>
        <source>迹线2</source>
        <translation>Trace 2</translation>
    </message>
    <message>
        <location line="-397"/>
        <location line="+402"/>
        <source>迹线3</source>
        <translation>Trace 3</translation>
    </message>
    <message>
        <location line="-389"/>
        <location line="+321"/>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <location line="-301"/>
        <source>刷新</source>
        <translation>Clear Write</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最大保持</source>
        <translation>Max Hold</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最小保持</source>
        <translation>Min Hold</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>平均</source>
        <translation>Average</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>查看</source>
        <translation>View</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>消隐</source>
        <translation>Blank</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>检波</source>
        <translation>Detector</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+805"/>
        <location line="+194"/>
        <source>正峰</source>
        <translation>Pos Peak</translation>
    </message>
    <message>
        <location line="-994"/>
        <location line="+805"/>
        <location line="+194"/>
        <source>准峰值</source>
        <translation>Quasi-Peak</translation>
    </message>
    <message>
        <location line="-994"/>
        <location line="+805"/>
        <location line="+194"/>
        <source>有效值平均</source>
        <translation>RMS Avg</translation>
    </message>
    <message>
        <location line="-991"/>
        <source>平均次数</source>
        <translation>Avg Count</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>颜色</source>
        <translation>Color</translation>
    </message>
    <message>
        <location line="+133"/>
        <location filename="../../ui/panels/emi/emimeasurementsform.cpp" line="+0"/>
        <source>频标</source>
        <translation>Marker</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>关闭</source>
        <translation>Off</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>常态</source>
        <translation>Normal</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>差值</source>
        <translation>Delta</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>放置到</source>
        <translation>Place On</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>迹线4</source>
        <translation>Trace 4</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>迹线5</source>
        <translation>Trace 5</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>设置频率</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>峰值搜索</source>
        <translation>Peak Search</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>峰值高度</source>
        <translation>Peak Excursion</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Mkr→List</source>
        <translation>Mkr→List</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Mkr→Meter</source>
        <translation>Mkr→Meter</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Meter→Mkr</source>
        <translation>Meter→Mkr</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>至中心频率</source>
        <translation>Mkr→Center</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>峰峰值</source>
        <translation>Peak</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>下一峰值</source>
        <translation>Next Peak</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>左峰值</source>
        <translation>Peak Left</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>右峰值</source>
        <translation>Peak Right</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+546"/>
        <source>全部关闭</source>
        <translation>All Off</translation>
    </message>
    <message>
        <location line="-496"/>
        <source>选择分段</source>
        <translation>Segment</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>峰值阈值</source>
        <translation>Peak Threshold</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>峰值偏移</source>
        <translation>Peak Offset</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>峰值数量</source>
        <translation>Peak Count</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>测量信号</source>
        <translation>Signals</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>当前信号</source>
        <translation>Current Signal</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>所有信号</source>
        <translation>All Signals</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>标记信号</source>
        <translation>Marked Signals</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>检波器</source>
        <translation>Detector</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>开关</source>
        <translation>On</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+90"/>
        <source>驻留时间</source>
        <translation>Dwell Time</translation>
    </message>
    <message>
        <location line="-27"/>
        <source>计量模式</source>
        <translation>Meter Mode</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>连续扫描</source>
        <translation>Continuous</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>单次扫描</source>
        <translation>Single</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>选择计量</source>
        <translation>Meter</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>计量检波器</source>
        <translation>Meter Detector</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>计量限制</source>
        <translation>Meter Limit</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>计量开关</source>
        <translation>Meter On</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>限制开关</source>
        <translation>Limit On</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>重置最大保持</source>
        <translation>Reset Max Hold</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>从限制线取值</source>
        <translation>Limit from Line</translation>
    </message>
    <message>
        <location filename="../../ui/panels/emi/emimeasurementsform.cpp" line="+1"/>
        <source>搜索设置</source>
        <translation>Search Setup</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>测量配置</source>
        <translation>Meas Setup</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>计量配置</source>
        <translation>Meter Setup</translation>
    </message>
    <message>
        <location line="+162"/>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
</context>
<context>
    <name>EMIMeterForm</name>
    <message>
        <location filename="../../ui/panels/emi/emimeterform.cpp" line="+261"/>
        <source>限制</source>
        <translation>Limit</translation>
    </message>
</context>
<context>
    <name>EMIMetersForm</name>
    <message>
        <location filename="../../ui/panels/emi/emimetersform.cpp" line="+62"/>
        <source>计量频率</source>
        <translation>Meter Freq</translation>
    </message>
</context>
<context>
    <name>EMIMode</name>
    <message>
        <location filename="../../emi/emimode.cpp" line="+649"/>
        <source>请导入CISPR</source>
        <translation>Please import a CISPR project</translation>
    </message>
    <message>
        <location line="+96"/>
        <source>扫描范围已改变，测量已停止</source>
        <translation>The scan range changed: the measurement stopped</translation>
    </message>
</context>
<context>
    <name>EMISearchConfig</name>
    <message>
        <location filename="../../emi/emisearchconfig.cpp" line="+444"/>
        <location line="+42"/>
        <source>迹线搜索失败</source>
        <translation>Trace search failed</translation>
    </message>
</context>
<context>
    <name>EMISettingsForm</name>
    <message>
        <location filename="../../ui/panels/emi/emisettingsform.ui" line="+127"/>
        <source>计量频率</source>
        <translation>Meter Freq</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>中心频率</source>
        <translation>Center Freq</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>开始频率</source>
        <translation>Start Freq</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>停止频率</source>
        <translation>Stop Freq</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>频率步进</source>
        <translation>Freq Step</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>自动步进</source>
        <translation>Auto Step</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>频率参考</source>
        <translation>Freq Ref</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>外部</source>
        <translation>External</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>内部</source>
        <translation>Internal</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>频率偏置</source>
        <translation>Freq Offset</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>参考电平</source>
        <translation>Ref Level</translation>
    </message>
    <message>
        <location line="+87"/>
        <source>刻度</source>
        <translation>Scale/Div</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>衰减器</source>
        <translation>Attenuator</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>参考偏置</source>
        <translation>Ref Offset</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>刻度类型</source>
        <translation>Scale Type</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>对数</source>
        <translation>Log</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>线性</source>
        <translation>Linear</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>前置放大</source>
        <translation>Preamp</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>关闭</source>
        <translation>Off</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>打开</source>
        <translation>On</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>自动衰减</source>
        <translation>Auto Atten</translation>
    </message>
    <message>
        <location line="+63"/>
        <location line="+150"/>
        <source>选择分段</source>
        <translation>Segment</translation>
    </message>
    <message>
        <location line="-133"/>
        <source>扫描分辨率带宽</source>
        <translation>Scan RBW</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>计量分辨率带宽</source>
        <translation>Meter RBW</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>扫描模式</source>
        <translation>Scan Mode</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+175"/>
        <source>连续</source>
        <translation>Continuous</translation>
    </message>
    <message>
        <location line="-170"/>
        <location line="+157"/>
        <source>单次</source>
        <translation>Single</translation>
    </message>
    <message>
        <location line="-149"/>
        <source>扫描次数</source>
        <translation>Scan Count</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>分辨率带宽/步进</source>
        <translation>RBW/Step</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+63"/>
        <source>驻留时间</source>
        <translation>Dwell Time</translation>
    </message>
    <message>
        <location line="+92"/>
        <location filename="../../ui/panels/emi/emisettingsform.cpp" line="+93"/>
        <source>扫宽</source>
        <translation>Span</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>CISPR频段</source>
        <translation>CISPR Bands</translation>
    </message>
    <message>
        <location filename="../../ui/panels/emi/emisettingsform.cpp" line="-1"/>
        <source>频率</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>幅度</source>
        <translation>Amplitude</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>带宽</source>
        <translation>Bandwidth</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>扫描</source>
        <translation>Scan</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>计量</source>
        <translation>Meter</translation>
    </message>
</context>
<context>
    <name>EMISignalListForm</name>
    <message>
        <location filename="../../ui/panels/emi/emisignallistform.ui" line="+42"/>
        <source>选择信号</source>
        <translation>Select Signal</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>排序</source>
        <translation>Sort By</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../../ui/panels/emi/emisignallistform.cpp" line="+492"/>
        <source>频率</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>检波结果1</source>
        <translation>Detector Result 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>检波结果2</source>
        <translation>Detector Result 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>检波结果3</source>
        <translation>Detector Result 3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>差值结果1</source>
        <translation>Delta Result 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>差值结果2</source>
        <translation>Delta Result 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>差值结果3</source>
        <translation>Delta Result 3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>顺序</source>
        <translation>Order</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>升序</source>
        <translation>Ascending</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>降序</source>
        <translation>Descending</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>标记信号</source>
        <translation>Mark Signal</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>清除标记</source>
        <translation>Clear Mark</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>标记全部</source>
        <translation>Mark All</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>清除所有标记</source>
        <translation>Clear All Marks</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>删除信号</source>
        <translation>Delete Signal</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>删除标记</source>
        <translation>Delete Marked</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>删除全部</source>
        <translation>Delete All</translation>
    </message>
    <message>
        <location filename="../../ui/panels/emi/emisignallistform.cpp" line="+0"/>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>频标</source>
        <translation>Mark</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>迹线</source>
        <translation>Trace</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>正峰幅度</source>
        <translation>Peak Amptd</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>准峰值幅度</source>
        <translation>QPeak Amptd</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>有效值平均幅度</source>
        <translation>RMSAvg Amptd</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>正峰差值△</source>
        <translation>Peak LL1△</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>准峰值差值△</source>
        <translation>QPeak LL1△</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>有效值平均差值△</source>
        <translation>RMSAvg LL1△</translation>
    </message>
</context>
<context>
    <name>EMITestSEG</name>
    <message>
        <location filename="../../emi/emitestseg.cpp" line="+168"/>
        <source>CISPR配置错误</source>
        <translation>CISPR configuration error</translation>
    </message>
</context>
<context>
    <name>EMITestStandard</name>
    <message>
        <location filename="../../emi/emiteststandard.cpp" line="+117"/>
        <source>超出最大扫描频率</source>
        <translation>Beyond the maximum scan frequency</translation>
    </message>
</context>
<context>
    <name>EMIUI</name>
    <message>
        <location filename="../../ui/modes/emiui.cpp" line="+64"/>
        <source>EMI设置</source>
        <translation>EMI Settings</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>EMI测量</source>
        <translation>EMI Measure</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>天线配置</source>
        <translation>Antenna</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CISPR频段</source>
        <translation>CISPR Bands</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Limit</source>
        <translation>Limit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>信号表</source>
        <translation>Signal List</translation>
    </message>
</context>
<context>
    <name>EMIWaveForm</name>
    <message>
        <location filename="../../ui/display/frames/emiwaveform.cpp" line="+39"/>
        <source>驻留时间</source>
        <translation>Dwell Time</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>单次</source>
        <translation>Single</translation>
    </message>
</context>
<context>
    <name>ExpandableWindow</name>
    <message>
        <location filename="../../ui/frame/connect/expandablewindow.ui" line="+74"/>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>下次自动连接设备</source>
        <translation>Connect automatically next time</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>连接</source>
        <translation>Connect</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../../ui/frame/connect/expandablewindow.cpp" line="+73"/>
        <location line="+27"/>
        <location line="+17"/>
        <location line="+18"/>
        <source>设备管理</source>
        <translation>Device Manager</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>设备列表最多显示 %1 个设备，另有 %2 个已保存的设备未显示</source>
        <translation>The device list shows at most %1 devices; %2 more saved devices are not shown</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>无法保存设备列表：</source>
        <translation>Cannot save the device list: </translation>
    </message>
    <message>
        <location line="+9"/>
        <source>端口</source>
        <translation>Port</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>波特率</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>序列号</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>连接信息</source>
        <translation>Connection</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>连接出错</source>
        <translation>Connection error</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>未选择仪器。请在列表中选择一台仪器，或新建一台。</source>
        <translation>No instrument chosen. Choose one in the list, or add a new one.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>已连接到一台仪器。请先断开当前连接，再连接另一台。</source>
        <translation>Already connected to an instrument. Disconnect it first, then connect the other one.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>上一个连接仍在建立或断开中。请稍候再试。</source>
        <translation>The previous connection is still being made or closed. Try again in a moment.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>向导</source>
        <translation>Wizard</translation>
    </message>
</context>
<context>
    <name>FileDownloadManager</name>
    <message>
        <location filename="../../hub/download/filedownloadmanager.cpp" line="+87"/>
        <location line="+2"/>
        <source>文件下载状态</source>
        <translation>Download status</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>下载完成</source>
        <translation>Download complete</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>以下文件下载失败：</source>
        <translation>These files could not be downloaded: </translation>
    </message>
    <message>
        <location filename="../../ui/frame/dialogs/filedownloadswidget.cpp" line="+29"/>
        <location line="+47"/>
        <source>文件下载</source>
        <translation>File Download</translation>
    </message>
</context>
<context>
    <name>FileDownloadsWidget</name>
    <message>
        <location filename="../../ui/frame/dialogs/filedownloadswidget.ui" line="+12"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location line="+12"/>
        <location filename="../../ui/frame/dialogs/filedownloadswidget.cpp" line="-17"/>
        <source>文件名</source>
        <translation>File name</translation>
    </message>
    <message>
        <location line="+9"/>
        <location filename="../../ui/frame/dialogs/filedownloadswidget.cpp" line="+6"/>
        <source>已下载</source>
        <translation>Downloaded</translation>
    </message>
    <message>
        <location filename="../../ui/frame/dialogs/filedownloadswidget.cpp" line="-4"/>
        <source>等待设备响应…</source>
        <translation>Waiting for the instrument…</translation>
    </message>
</context>
<context>
    <name>FloatingStackedForm</name>
    <message>
        <location filename="../../ui/display/popup/floatingstackedform.ui" line="+78"/>
        <source>频标</source>
        <translation>Marker</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>关闭</source>
        <translation>Off</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>常态</source>
        <translation>Normal</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>差值</source>
        <translation>Delta</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>放置到</source>
        <translation>Place On</translation>
    </message>
    <message>
        <location line="+42"/>
        <location line="+215"/>
        <source>峰值高度</source>
        <translation>Peak Excursion</translation>
    </message>
    <message>
        <location line="-167"/>
        <source>频标噪声</source>
        <translation>Marker Noise</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>峰值</source>
        <translation>Peak</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>峰值搜索</source>
        <translation>Peak Search</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>至中心频率</source>
        <translation>To Center Freq</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>至参考电平</source>
        <translation>To Ref Level</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>至起始频率</source>
        <translation>To Start Freq</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>至终止频率</source>
        <translation>To Stop Freq</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>左峰值</source>
        <translation>Peak Left</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>右峰值</source>
        <translation>Peak Right</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>下一个峰值</source>
        <translation>Next Peak</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最小峰值</source>
        <translation>Min Peak</translation>
    </message>
    <message>
        <location line="+43"/>
        <location line="+162"/>
        <location line="+122"/>
        <location line="+108"/>
        <location line="+229"/>
        <source>开启</source>
        <translation>On</translation>
    </message>
    <message>
        <location line="-607"/>
        <location line="+162"/>
        <location line="+122"/>
        <source>目标迹线</source>
        <translation>Trace</translation>
    </message>
    <message>
        <location line="-225"/>
        <source>搜索模式</source>
        <translation>Search Mode</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>最小</source>
        <translation>Min</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最大</source>
        <translation>Max</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>排列方式</source>
        <translation>Sort By</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>幅度</source>
        <translation>Amplitude</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>频率</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>带宽</source>
        <translation>Bandwidth</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+105"/>
        <source>功率</source>
        <translation>Power</translation>
    </message>
    <message>
        <location line="+150"/>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>操作</source>
        <translation>Operation</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>功率差值</source>
        <translation>Power Diff</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>功率求和</source>
        <translation>Power Sum</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>对数偏移</source>
        <translation>Log Offset</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>对数差值</source>
        <translation>Log Diff</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>偏移</source>
        <translation>Offset</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>幅值线</source>
        <translation>Level Lines</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>频率线</source>
        <translation>Freq Lines</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>窗口扫描</source>
        <translation>Window Sweep</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>起始频率</source>
        <translation>Start Freq</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>终止频率</source>
        <translation>Stop Freq</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>上限幅值</source>
        <translation>Upper Level</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>下限幅值</source>
        <translation>Lower Level</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>二维</source>
        <translation>2-D</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>三维</source>
        <translation>3-D</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>区域</source>
        <translation>Limit Area</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>三阶交调</source>
        <translation>TOI</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>频谱图</source>
        <translation>Spectrogram</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>时间频谱图</source>
        <translation>Time Spectrogram</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>三维频谱图</source>
        <translation>3-D Spectrum</translation>
    </message>
</context>
<context>
    <name>FloatingWindowForm</name>
    <message>
        <location filename="../../ui/display/floating/floatingwindowform.ui" line="+79"/>
        <location filename="../../ui/display/floating/floatingwindowform.cpp" line="+256"/>
        <source>频标</source>
        <translation>Marker</translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../../ui/display/floating/floatingwindowform.cpp" line="+1"/>
        <source>峰值</source>
        <translation>Peak</translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../../ui/display/floating/floatingwindowform.cpp" line="+1"/>
        <source>信道功率</source>
        <translation>Channel Power</translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../../ui/display/floating/floatingwindowform.cpp" line="+1"/>
        <source>占用带宽</source>
        <translation>Occupied BW</translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../../ui/display/floating/floatingwindowform.cpp" line="+1"/>
        <source>迹线运算</source>
        <translation>Trace Math</translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../../ui/display/floating/floatingwindowform.cpp" line="+1"/>
        <source>窗口</source>
        <translation>Window</translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../../ui/display/floating/floatingwindowform.cpp" line="+1"/>
        <source>其他测量</source>
        <translation>Other Meas</translation>
    </message>
</context>
<context>
    <name>Frequency</name>
    <message>
        <location filename="../../model/settings/frequency.cpp" line="+616"/>
        <source>设置内部参考失败</source>
        <translation>Failed to set the internal reference</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>设置外部参考失败</source>
        <translation>Failed to set the external reference</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>设置频率轴刻度类型失败</source>
        <translation>Failed to set the frequency axis scale type</translation>
    </message>
</context>
<context>
    <name>Harmonic</name>
    <message>
        <location filename="../../measure/harmonic.cpp" line="+118"/>
        <source>谐波频率超出了可测量的谐波范围</source>
        <translation>The harmonic frequency exceeds the measurable harmonic range</translation>
    </message>
    <message>
        <location line="+408"/>
        <source>基频</source>
        <translation>Fundamental</translation>
    </message>
    <message>
        <location line="-166"/>
        <source>谐波测量未等到扫描，已关闭</source>
        <translation>Harmonics got no sweep in time and was switched off</translation>
    </message>
    <message>
        <location line="+169"/>
        <source>超出仪器频率范围</source>
        <translation>Beyond the instrument&apos;s frequency range</translation>
    </message>
</context>
<context>
    <name>HarmonicListForm</name>
    <message>
        <location filename="../../ui/panels/analysis/harmoniclistform.cpp" line="+66"/>
        <source>谐波</source>
        <translation>Harmonic</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频率</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>幅度</source>
        <translation>Amplitude</translation>
    </message>
</context>
<context>
    <name>IntermodDistortionForm</name>
    <message>
        <location filename="../../ui/panels/analysis/intermoddistortionform.cpp" line="+196"/>
        <source>开启</source>
        <translation>On</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>目标迹线</source>
        <translation>Target Trace</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>低单音频率自动</source>
        <translation>Low Tone Auto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>高单音频率自动</source>
        <translation>High Tone Auto</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+128"/>
        <source>低单音频率</source>
        <translation>Low Tone Freq</translation>
    </message>
    <message>
        <location line="-127"/>
        <location line="+127"/>
        <source>高单音频率</source>
        <translation>High Tone Freq</translation>
    </message>
    <message>
        <location line="-126"/>
        <source>迹线1</source>
        <translation>Trace 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>迹线2</source>
        <translation>Trace 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>迹线3</source>
        <translation>Trace 3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>迹线4</source>
        <translation>Trace 4</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>迹线5</source>
        <translation>Trace 5</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频标</source>
        <translation>Marker</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频率</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>幅度(dBm)</source>
        <translation>Amplitude (dBm)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>幅度(dBc)</source>
        <translation>Amplitude (dBc)</translation>
    </message>
    <message>
        <location line="+114"/>
        <source>低三阶互调频率</source>
        <translation>Lower 3rd-Order Product</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>高三阶互调频率</source>
        <translation>Upper 3rd-Order Product</translation>
    </message>
</context>
<context>
    <name>LimitMarkerBase</name>
    <message>
        <location filename="../../analysis/limit/limitmarkerbase.cpp" line="+68"/>
        <source>超过最大点数</source>
        <translation>Maximum number of points exceeded</translation>
    </message>
</context>
<context>
    <name>LimitMeas</name>
    <message>
        <location filename="../../analysis/limit/limitmeas.cpp" line="+340"/>
        <source>通过</source>
        <translation>Pass</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>失败</source>
        <translation>Fail</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>上限制线</source>
        <translation>Upper limit line</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>下限制线</source>
        <translation>Lower limit line</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>保存限制线</source>
        <translation>Save limit line</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>保存成功%1</source>
        <translation>Saved successfully: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>保存失败</source>
        <translation>Save failed</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>加载限制线</source>
        <translation>Load limit line</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>加载成功</source>
        <translation>Loaded successfully</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>加载失败</source>
        <translation>Load failed</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>超过最大点数</source>
        <translation>Maximum number of points exceeded</translation>
    </message>
</context>
<context>
    <name>LimitMeasForm</name>
    <message>
        <location filename="../../ui/panels/analysis/limitmeasform.ui" line="+26"/>
        <location line="+31"/>
        <source>上限制线</source>
        <translation>Upper limit line</translation>
    </message>
    <message>
        <location line="-27"/>
        <location line="+28"/>
        <source>下限制线</source>
        <translation>Lower limit line</translation>
    </message>
    <message>
        <location line="-24"/>
        <source>限制线编辑</source>
        <translation>Edit line</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>幅度偏移</source>
        <translation>Amplitude shift</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>频率偏移</source>
        <translation>Frequency shift</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>保存限制线</source>
        <translation>Save limit line</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>加载限制线</source>
        <translation>Load limit line</translation>
    </message>
    <message>
        <location line="+35"/>
        <location line="+32"/>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <location line="-31"/>
        <location line="+32"/>
        <source>频率</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <location line="-31"/>
        <location line="+32"/>
        <source>幅度</source>
        <translation>Amplitude</translation>
    </message>
</context>
<context>
    <name>Marker</name>
    <message>
        <location filename="../../analysis/marker/marker.cpp" line="+882"/>
        <location line="+39"/>
        <source>频标</source>
        <translation>Mkr</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>噪声</source>
        <translation>Noise</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <location filename="../../measure/measure.cpp" line="+476"/>
        <location line="+14"/>
        <location line="+31"/>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="-44"/>
        <location line="+14"/>
        <source>无法写入记录文件</source>
        <translation>Cannot write the log file</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>保存状态</source>
        <translation>Save Status</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>保存的路径</source>
        <translation>Saved to</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>选择保存的位置</source>
        <translation>Choose the save location</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>创建文件夹失败</source>
        <translation>Failed to create the folder</translation>
    </message>
    <message>
        <location line="-147"/>
        <source>预设文件中同时打开了多项测量，只打开了第一项</source>
        <translation>The preset file switches several measurements on; only the first was switched on</translation>
    </message>
</context>
<context>
    <name>MeasurementsForm</name>
    <message>
        <location filename="../../ui/panels/analysis/measurementsform.ui" line="+86"/>
        <location filename="../../ui/panels/analysis/measurementsform.cpp" line="+120"/>
        <source>迹线</source>
        <translation>Trace</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+348"/>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <location line="-341"/>
        <source>检波</source>
        <translation>Detector</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>平均次数</source>
        <translation>Avg Count</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>颜色</source>
        <translation>Color</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>复制至</source>
        <translation>Copy To</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>交换</source>
        <translation>Exchange</translation>
    </message>
    <message>
        <location line="+32"/>
        <location line="+150"/>
        <location line="+40"/>
        <location line="+261"/>
        <location line="+466"/>
        <location line="+202"/>
        <location line="+157"/>
        <location line="+144"/>
        <location line="+35"/>
        <location line="+35"/>
        <source>迹线1</source>
        <translation>Trace 1</translation>
    </message>
    <message>
        <location line="-1485"/>
        <location line="+150"/>
        <location line="+40"/>
        <location line="+261"/>
        <location line="+466"/>
        <location line="+202"/>
        <location line="+157"/>
        <location line="+144"/>
        <location line="+35"/>
        <location line="+35"/>
        <source>迹线2</source>
        <translation>Trace 2</translation>
    </message>
    <message>
        <location line="-1485"/>
        <location line="+150"/>
        <location line="+40"/>
        <location line="+261"/>
        <location line="+466"/>
        <location line="+202"/>
        <location line="+157"/>
        <location line="+144"/>
        <location line="+35"/>
        <location line="+35"/>
        <source>迹线3</source>
        <translation>Trace 3</translation>
    </message>
    <message>
        <location line="-1485"/>
        <location line="+150"/>
        <location line="+40"/>
        <location line="+261"/>
        <location line="+466"/>
        <location line="+202"/>
        <location line="+157"/>
        <location line="+144"/>
        <location line="+35"/>
        <location line="+35"/>
        <source>迹线4</source>
        <translation>Trace 4</translation>
    </message>
    <message>
        <location line="-1485"/>
        <location line="+150"/>
        <location line="+40"/>
        <location line="+261"/>
        <location line="+466"/>
        <location line="+202"/>
        <location line="+157"/>
        <location line="+144"/>
        <location line="+35"/>
        <location line="+35"/>
        <source>迹线5</source>
        <translation>Trace 5</translation>
    </message>
    <message>
        <location line="-1474"/>
        <source>刷新</source>
        <translation>Clear Write</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最大保持</source>
        <translation>Max Hold</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最小保持</source>
        <translation>Min Hold</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>平均</source>
        <translation>Average</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>查看</source>
        <translation>View</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>消隐</source>
        <translation>Blank</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>正峰</source>
        <translation>Pos Peak</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>负峰</source>
        <translation>Neg Peak</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>采样</source>
        <translation>Sample</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+340"/>
        <source>常态</source>
        <translation>Normal</translation>
    </message>
    <message>
        <location line="-335"/>
        <source>电压平均</source>
        <translation>Voltage Avg</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>有效值平均</source>
        <translation>RMS Avg</translation>
    </message>
    <message>
        <location line="+130"/>
        <source>刷新</source>
        <comment>restart the trace</comment>
        <translation>Refresh</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <location line="+30"/>
        <location filename="../../ui/panels/analysis/measurementsform.cpp" line="+1"/>
        <source>频标</source>
        <translation>Marker</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>放置到</source>
        <translation>Place On</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+709"/>
        <source>频率</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <location line="-702"/>
        <source>差值频率</source>
        <translation>Delta Freq</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>峰值搜索</source>
        <translation>Peak Search</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+535"/>
        <source>峰值高度</source>
        <translation>Peak Excursion</translation>
    </message>
    <message>
        <location line="-521"/>
        <source>NdB大小</source>
        <translation>NdB Value</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>频标噪声</source>
        <translation>Marker Noise</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>关闭</source>
        <translation>Off</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>差值</source>
        <translation>Delta</translation>
    </message>
    <message>
        <location line="+192"/>
        <source>至频率扫宽Δ</source>
        <translation>To Span Δ</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>至中心频率Δ</source>
        <translation>To Center Δ</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>至频率步进</source>
        <translation>To Freq Step</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>至中心频率</source>
        <translation>To Center Freq</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>至起始频率</source>
        <translation>To Start Freq</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>至终止频率</source>
        <translation>To Stop Freq</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>至参考电平</source>
        <translation>To Ref Level</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>下一峰值</source>
        <translation>Next Peak</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>左峰值</source>
        <translation>Peak Left</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>右峰值</source>
        <translation>Peak Right</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>最小峰值</source>
        <translation>Min Peak</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>最大峰值</source>
        <translation>Max Peak</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>峰峰值</source>
        <translation>Peak to Peak</translation>
    </message>
    <message>
        <location line="+26"/>
        <location line="+216"/>
        <location line="+164"/>
        <location line="+123"/>
        <source>开启</source>
        <translation>On</translation>
    </message>
    <message>
        <location line="-496"/>
        <location line="+216"/>
        <location line="+164"/>
        <source>目标迹线</source>
        <translation>Target Trace</translation>
    </message>
    <message>
        <location line="-366"/>
        <source>搜索模式</source>
        <translation>Search Mode</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>排列方式</source>
        <translation>Sort Order</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>最大峰值数量</source>
        <translation>Max Peaks</translation>
    </message>
    <message>
        <location line="+107"/>
        <source>最小</source>
        <translation>Min</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最大</source>
        <translation>Max</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>幅度</source>
        <translation>Amplitude</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>带宽</source>
        <translation>Bandwidth</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>功率</source>
        <translation>Power</translation>
    </message>
    <message>
        <location line="+106"/>
        <location filename="../../ui/panels/analysis/measurementsform.cpp" line="+402"/>
        <source>开始记录</source>
        <translation>Start Logging</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>更改目录</source>
        <translation>Change Folder</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>功率%</source>
        <translation>Power %</translation>
    </message>
    <message>
        <location line="+130"/>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>操作</source>
        <translation>Operation</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>偏移</source>
        <translation>Offset</translation>
    </message>
    <message>
        <location line="+150"/>
        <source>功率差值</source>
        <translation>Power Diff</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>功率求和</source>
        <translation>Power Sum</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>对数偏移</source>
        <translation>Log Offset</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>对数差值</source>
        <translation>Log Diff</translation>
    </message>
    <message>
        <location line="+56"/>
        <location filename="../../ui/panels/analysis/measurementsform.cpp" line="-396"/>
        <source>窗口测量</source>
        <translation>Window Meas</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>幅值线</source>
        <translation>Ampt Lines</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>频率线</source>
        <translation>Freq Lines</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>窗口扫描</source>
        <translation>Window Sweep</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>起始频率</source>
        <translation>Start Freq</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>终止频率</source>
        <translation>Stop Freq</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>上限幅值</source>
        <translation>Upper Limit</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>下限幅值</source>
        <translation>Lower Limit</translation>
    </message>
    <message>
        <location line="+265"/>
        <source>二维频谱图</source>
        <translation>2-D Spectrogram</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>三维频谱图</source>
        <translation>3-D Spectrogram</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>区域测量</source>
        <translation>Area Meas</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>三阶交调失真测量</source>
        <translation>TOI Meas</translation>
    </message>
    <message>
        <location line="+135"/>
        <source>重置数据</source>
        <translation>Reset Data</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>展开与收起</source>
        <translation>Expand/Collapse</translation>
    </message>
    <message>
        <location filename="../../ui/panels/analysis/measurementsform.cpp" line="-5"/>
        <source>占用带宽</source>
        <translation>Occupied BW</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>迹线运算</source>
        <translation>Trace Math</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>峰值列表</source>
        <translation>Peak List</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>信道功率</source>
        <translation>Channel Power</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>其他测量</source>
        <translation>Other Meas</translation>
    </message>
    <message>
        <location line="+259"/>
        <source>复位全部</source>
        <translation>Reset All</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>复位迹线</source>
        <translation>Reset Traces</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>复位频标</source>
        <translation>Reset Markers</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>复位峰值</source>
        <translation>Reset Peak</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>复位信道功率</source>
        <translation>Reset Channel Power</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>复位占用带宽</source>
        <translation>Reset Occupied BW</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>复位迹线运算</source>
        <translation>Reset Trace Math</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>复位窗口测量</source>
        <translation>Reset Window Meas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>复位其他测量</source>
        <translation>Reset Other Meas</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>全部收起</source>
        <translation>Collapse All</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>全部展开</source>
        <translation>Expand All</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>自动关闭</source>
        <translation>Auto Close</translation>
    </message>
    <message>
        <location line="+123"/>
        <source>停止记录</source>
        <translation>Stop Logging</translation>
    </message>
</context>
<context>
    <name>ModulationForm</name>
    <message>
        <location filename="../../ui/panels/demod/modulationform.cpp" line="+130"/>
        <source>当前</source>
        <translation>Current</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>最大值</source>
        <translation>Max</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>最小值</source>
        <translation>Min</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>平均</source>
        <translation>Average</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频率</source>
        <translation>Rate</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+22"/>
        <source>深度</source>
        <translation>Depth</translation>
    </message>
    <message>
        <location line="-22"/>
        <source>失真度</source>
        <translation>Distortion</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>信纳比</source>
        <translation>SINAD</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>偏差</source>
        <translation>Deviation</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>相位</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>记录不足两个调制周期，无法测量频率：请减小中频带宽</source>
        <translation>The record holds under two modulation periods, too few to read the rate: narrow the IFBW</translation>
    </message>
</context>
<context>
    <name>ModulationPlotForm</name>
    <message>
        <location filename="../../ui/display/plot/modulationplotform.cpp" line="+148"/>
        <source>等待触发</source>
        <translation>Waiting for trigger</translation>
    </message>
</context>
<context>
    <name>ModulationSettingsForm</name>
    <message>
        <location filename="../../ui/panels/demod/modulationsettingsform.ui" line="+67"/>
        <source>测量</source>
        <translation>Measure</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>颜色</source>
        <translation>Color</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>数据复位</source>
        <translation>Reset Data</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>频率参考</source>
        <translation>Freq Ref</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>外部</source>
        <translation>External</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>内部</source>
        <translation>Internal</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>载波频率</source>
        <translation>Carrier</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>参考电平</source>
        <translation>Ref Level</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>前置放大</source>
        <translation>Preamp</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>解调带宽</source>
        <translation>Demod BW</translation>
    </message>
    <message>
        <location line="+68"/>
        <location line="+124"/>
        <location line="+108"/>
        <location line="+137"/>
        <source>参考值</source>
        <translation>Ref Value</translation>
    </message>
    <message>
        <location line="-352"/>
        <location line="+124"/>
        <location line="+124"/>
        <location line="+151"/>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <location line="-366"/>
        <location line="+124"/>
        <location line="+124"/>
        <location line="+151"/>
        <source>刻度</source>
        <translation>Scale/Div</translation>
    </message>
    <message>
        <location line="-363"/>
        <location line="+108"/>
        <location line="+137"/>
        <location line="+135"/>
        <source>刻度自动</source>
        <translation>Auto Scale</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>AF触发</source>
        <translation>AF Trigger</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>关闭</source>
        <translation>Off</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>开启</source>
        <translation>On</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>触发沿</source>
        <translation>Slope</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>上升沿</source>
        <translation>Rising</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>下降沿</source>
        <translation>Falling</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>触发模式</source>
        <translation>Trigger Mode</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>连续</source>
        <translation>Continuous</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>单次</source>
        <translation>Single</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>触发深度</source>
        <translation>Trigger Depth</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>触发幅度</source>
        <translation>Trigger Level</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>触发延时</source>
        <translation>Trigger Delay</translation>
    </message>
    <message>
        <location filename="../../ui/panels/demod/modulationsettingsform.cpp" line="+100"/>
        <source>调制</source>
        <translation>Modulation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频率</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>幅度</source>
        <translation>Amplitude</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>带宽</source>
        <translation>Bandwidth</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>深度轴</source>
        <translation>Depth Axis</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>偏差轴</source>
        <translation>Deviation Axis</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>相位轴</source>
        <translation>Phase Axis</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>时间轴</source>
        <translation>Time Axis</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>触发</source>
        <translation>Trigger</translation>
    </message>
</context>
<context>
    <name>ModulationUI</name>
    <message>
        <location filename="../../ui/modes/modulationui.cpp" line="+33"/>
        <source>调制测量</source>
        <translation>Modulation Measure</translation>
    </message>
</context>
<context>
    <name>ModulationWaveForm</name>
    <message>
        <location filename="../../ui/display/frames/modulationwaveform.cpp" line="+144"/>
        <location line="+8"/>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>载波频率</source>
        <translation>Carrier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>带宽</source>
        <translation>IFBW</translation>
    </message>
</context>
<context>
    <name>MoreMeasurementsForm</name>
    <message>
        <location filename="../../ui/panels/analysis/moremeasurementsform.ui" line="+69"/>
        <location line="+140"/>
        <location line="+107"/>
        <source>开启</source>
        <translation>On</translation>
    </message>
    <message>
        <location line="-240"/>
        <source>隐藏迹线</source>
        <translation>Hide Trace</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>目标迹线</source>
        <translation>Target Trace</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>点半径</source>
        <translation>Point Radius</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>点半径自动</source>
        <translation>Point Radius Auto</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>迹线1</source>
        <translation>Trace 1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>迹线2</source>
        <translation>Trace 2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>迹线3</source>
        <translation>Trace 3</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>迹线4</source>
        <translation>Trace 4</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>迹线5</source>
        <translation>Trace 5</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>基于迹线</source>
        <translation>Trace Based</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>基于信号点</source>
        <translation>Signal Point Based</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>基频</source>
        <translation>Fundamental</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>谐波个数</source>
        <translation>Harmonics</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>分辨带宽</source>
        <translation>RBW</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>分辨带宽自动</source>
        <translation>RBW Auto</translation>
    </message>
    <message>
        <location line="+86"/>
        <source>自动调幅</source>
        <translation>Auto Amplitude</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>起始频偏</source>
        <translation>Start Offset</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>终止频偏</source>
        <translation>Stop Offset</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>载波频率</source>
        <translation>Carrier Freq</translation>
    </message>
    <message>
        <location filename="../../ui/panels/analysis/moremeasurementsform.cpp" line="+76"/>
        <source>余辉</source>
        <translation>Persistence</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>谐波</source>
        <translation>Harmonics</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>相位噪声</source>
        <translation>Phase Noise</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频谱发射模板</source>
        <translation>Spectrum Emission Mask</translation>
    </message>
</context>
<context>
    <name>PeakTableForm</name>
    <message>
        <location filename="../../ui/panels/analysis/peaktableform.cpp" line="+80"/>
        <source>峰值</source>
        <translation>Peak</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频率</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>幅度</source>
        <translation>Amplitude</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频率差值</source>
        <translation>Frequency difference</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>幅度差值</source>
        <translation>Amplitude difference</translation>
    </message>
</context>
<context>
    <name>PhaseNoise</name>
    <message>
        <location filename="../../measure/phasenoise.cpp" line="+296"/>
        <source>相位噪声测量未等到扫描，已关闭</source>
        <translation>Phase noise got no sweep in time and was switched off</translation>
    </message>
</context>
<context>
    <name>PhaseNoiseListForm</name>
    <message>
        <location filename="../../ui/panels/analysis/phasenoiselistform.cpp" line="+81"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频偏</source>
        <translation>Offset</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>迹线1</source>
        <translation>Trace 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>迹线2</source>
        <translation>Trace 2</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>正在测量频偏 %1 至 %2</source>
        <translation>Measuring offsets %1 to %2</translation>
    </message>
</context>
<context>
    <name>PlaybackOverviewMapForm</name>
    <message>
        <location filename="../../ui/panels/recording/playbackoverviewmapform.ui" line="+56"/>
        <location filename="../../ui/panels/recording/playbackoverviewmapform.cpp" line="+77"/>
        <source>峰值</source>
        <translation>Peak</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>起始时间</source>
        <translation>Start Time</translation>
    </message>
    <message>
        <location line="+12"/>
        <location filename="../../ui/panels/recording/playbackoverviewmapform.cpp" line="-24"/>
        <source>分辨率</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>终止时间</source>
        <translation>Stop Time</translation>
    </message>
    <message>
        <location filename="../../ui/panels/recording/playbackoverviewmapform.cpp" line="+2"/>
        <source>起始</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>终止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>已跳过损坏的数据块: %1</source>
        <translation>Damaged blocks skipped: %1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../../core/values/detectvariant.cpp" line="+22"/>
        <source>正峰</source>
        <translation>Pos Peak</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>负峰</source>
        <translation>Neg Peak</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>采样</source>
        <translation>Sample</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>常态</source>
        <translation>Normal</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>电压平均</source>
        <translation>Voltage Avg</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>有效值平均</source>
        <translation>RMS Avg</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>准峰值</source>
        <translation>Quasi-Peak</translation>
    </message>
    <message>
        <location filename="../../core/values/durationvariant.cpp" line="+111"/>
        <source>天</source>
        <translation>d</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+4"/>
        <source>小时</source>
        <translation>h</translation>
    </message>
    <message>
        <location line="-4"/>
        <location line="+4"/>
        <location line="+4"/>
        <source>分钟</source>
        <translation>min</translation>
    </message>
    <message>
        <location line="-7"/>
        <location line="+4"/>
        <location line="+3"/>
        <location line="+1"/>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <location filename="../../core/values/statetracevariant.cpp" line="+21"/>
        <source>刷新</source>
        <translation>Clear Write</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>最大保持</source>
        <translation>Max Hold</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>最小保持</source>
        <translation>Min Hold</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>平均</source>
        <translation>Average</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>查看</source>
        <translation>View</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>消隐</source>
        <translation>Blank</translation>
    </message>
</context>
<context>
    <name>SEM</name>
    <message>
        <location filename="../../measure/semmeasurement.cpp" line="+211"/>
        <source>频谱发射模板测量未等到扫描，已关闭</source>
        <translation>The spectrum emission mask got no sweep in time and was switched off</translation>
    </message>
</context>
<context>
    <name>SemForm</name>
    <message>
        <location filename="../../ui/panels/analysis/semform.ui" line="+40"/>
        <location line="+89"/>
        <location line="+349"/>
        <source>开启</source>
        <translation>On</translation>
    </message>
    <message>
        <location line="-431"/>
        <source>中心频率</source>
        <translation>Center Freq</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>参考电平</source>
        <translation>Ref Level</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>配置模板</source>
        <translation>Template</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>调制</source>
        <translation>Modulation</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>信道带宽</source>
        <translation>Channel BW</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>信道化</source>
        <translation>Channelization</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+646"/>
        <source>用户</source>
        <translation>User</translation>
    </message>
    <message>
        <location line="-576"/>
        <source>复位</source>
        <translation>Reset</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>通道整合带宽</source>
        <translation>Channel Integration BW</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>通道扫宽</source>
        <translation>Channel Span</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+205"/>
        <source>分辨率带宽自动</source>
        <translation>RBW Auto</translation>
    </message>
    <message>
        <location line="-198"/>
        <location line="+205"/>
        <source>分辨率带宽</source>
        <translation>RBW</translation>
    </message>
    <message>
        <location line="-198"/>
        <source>测量参考类型</source>
        <translation>Meas Ref Type</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>载波总功率参考值自动</source>
        <translation>Total Power Ref Auto</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>载波总功率参考值</source>
        <translation>Total Power Ref</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>功率谱密度参考值自动</source>
        <translation>PSD Ref Auto</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>功率谱密度参考值</source>
        <translation>PSD Ref</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>功率谱密度</source>
        <translation>PSD</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>载波总功率</source>
        <translation>Total Power</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>选择偏移</source>
        <translation>Select Offset</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>起始频率</source>
        <translation>Start Freq</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>终止频率</source>
        <translation>Stop Freq</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>通过/失败模板</source>
        <translation>Pass/Fail Mask</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>绝对起始幅度</source>
        <translation>Abs Start Level</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>绝对终止幅度</source>
        <translation>Abs Stop Level</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>绝对终止幅度自动</source>
        <translation>Abs Stop Level Auto</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>相对起始幅度</source>
        <translation>Rel Start Level</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>相对终止幅度</source>
        <translation>Rel Stop Level</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>相对终止幅度自动</source>
        <translation>Rel Stop Level Auto</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>相对</source>
        <translation>Relative</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>绝对</source>
        <translation>Absolute</translation>
    </message>
    <message>
        <location line="+122"/>
        <location filename="../../ui/panels/analysis/semform.cpp" line="+98"/>
        <source>双工模式</source>
        <translation>Duplex Mode</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>传输</source>
        <translation>Transmission</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>芯片速率</source>
        <translation>Chip Rate</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>最大输出功率</source>
        <translation>Max Output Power</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>附加最大输出功率</source>
        <translation>Add Max Output Power</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>时分双工</source>
        <translation>TDD</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>频分双工</source>
        <translation>FDD</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>基站</source>
        <translation>Base Station</translation>
    </message>
    <message>
        <location filename="../../ui/panels/analysis/semform.cpp" line="-3"/>
        <source>模板</source>
        <translation>Template</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>通道设置</source>
        <translation>Channel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>偏移设置</source>
        <translation>Offsets</translation>
    </message>
</context>
<context>
    <name>SemListForm</name>
    <message>
        <location filename="../../ui/panels/analysis/semlistform.cpp" line="+69"/>
        <source>偏移</source>
        <translation>Offset</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>起始频率</source>
        <translation>Start Freq</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>终止频率</source>
        <translation>Stop Freq</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>分辨率带宽</source>
        <translation>RBW</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>较低频率</source>
        <translation>Lower Freq</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+1"/>
        <source>峰值(dBm P/F)</source>
        <translation>Peak (dBm P/F)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>较高频率</source>
        <translation>Upper Freq</translation>
    </message>
</context>
<context>
    <name>SemTraceWidget</name>
    <message>
        <location filename="../../ui/display/overlay/semtracewidget.cpp" line="+48"/>
        <source>通道整合带宽</source>
        <translation>Channel Integration BW</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>载波总功率</source>
        <translation>Total Power</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>功率谱密度</source>
        <translation>PSD</translation>
    </message>
</context>
<context>
    <name>Spectrum</name>
    <message>
        <location filename="../../hub/spectrum.cpp" line="+586"/>
        <source>Failed to save path</source>
        <translation>Failed to save path</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>存储数据至本地 %1...</source>
        <translation>Saving data to %1...</translation>
    </message>
</context>
<context>
    <name>SweepPlayback</name>
    <message>
        <location filename="../../recording/sweepplayback.cpp" line="+779"/>
        <source>播放状态</source>
        <translation>Playback status</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>播放失败</source>
        <translation>Playback failed</translation>
    </message>
</context>
<context>
    <name>SweepRecord</name>
    <message>
        <location filename="../../recording/sweeprecord.cpp" line="+455"/>
        <source>记录未开始</source>
        <translation>Recording not started</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>记录文件夹仍未写完上一个记录，还有 %1 条迹线等待写入。请等待或选择其他文件夹</source>
        <translation>The recording folder has not yet taken the previous recording: %1 traces still wait to be written. Wait, or choose another folder</translation>
    </message>
    <message>
        <location line="+132"/>
        <source>记录已停止</source>
        <translation>Recording stopped</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>记录文件夹写入太慢，跟不上扫描，记录已停止。已记录的迹线仍在写入（还有 %1 条）</source>
        <translation>The recording folder is written too slowly to keep up with the sweeps; the recording has stopped. The traces recorded are still being written (%1 left)</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+11"/>
        <source>记录失败</source>
        <translation>Recording failed</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>文件保存</source>
        <translation>File Saved</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>数据保存在</source>
        <translation>Data saved in</translation>
    </message>
    <message>
        <location line="-45"/>
        <source>记录文件无法写入，记录已停止。文件保留此前写入的数据</source>
        <translation>The recording file could not be written and the recording has stopped. The file keeps the data written before</translation>
    </message>
</context>
<context>
    <name>SweepRecordingPlaybackForm</name>
    <message>
        <location filename="../../ui/panels/recording/sweeprecordingplaybackform.ui" line="+277"/>
        <source>播放速度</source>
        <translation>Playback Speed</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>文件位置</source>
        <translation>File Location</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>局部播放</source>
        <translation>Partial Playback</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>至最大值</source>
        <translation>To Maximum</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>至最小值</source>
        <translation>To Minimum</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>抽取类型</source>
        <translation>Decimation Type</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>实时</source>
        <translation>Real Time</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+117"/>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <location line="-112"/>
        <location line="+197"/>
        <location filename="../../ui/panels/recording/sweeprecordingplaybackform.cpp" line="+317"/>
        <source>扫描次数</source>
        <translation>Sweep Count</translation>
    </message>
    <message>
        <location line="-189"/>
        <source>抽取次数</source>
        <translation>Decimation Count</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>抽取时间</source>
        <translation>Decimation Time</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>抽取检波器</source>
        <translation>Decimation Detector</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>最大保持</source>
        <translation>Max Hold</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>平均</source>
        <translation>Average</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>开启信道化</source>
        <translation>Channelizer On</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>信道中心</source>
        <translation>Channel Center</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>信号间隔</source>
        <translation>Channel Spacing</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>记录停止条件</source>
        <translation>Stop Condition</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>文件大小</source>
        <translation>File Size</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>预设文件大小</source>
        <translation>Preset File Size</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>预设时间</source>
        <translation>Preset Time</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>文件名</source>
        <translation>File Name</translation>
    </message>
    <message>
        <location line="+23"/>
        <location filename="../../ui/panels/recording/sweeprecordingplaybackform.cpp" line="-74"/>
        <source>开始记录</source>
        <translation>Start Recording</translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../../ui/panels/recording/sweeprecordingplaybackform.cpp" line="+76"/>
        <location line="+9"/>
        <source>剩余时间</source>
        <translation>Remaining Time</translation>
    </message>
    <message>
        <location filename="../../ui/panels/recording/sweeprecordingplaybackform.cpp" line="-14"/>
        <source>记录的迹线更新</source>
        <translation>Trace updates recorded</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>正在写入剩余的迹线</source>
        <translation>Writing the remaining traces</translation>
    </message>
    <message>
        <location filename="../../ui/panels/recording/sweeprecordingplaybackform.ui" line="+7"/>
        <location filename="../../ui/panels/recording/sweeprecordingplaybackform.cpp" line="-22"/>
        <location line="+31"/>
        <source>进度</source>
        <translation>Progress</translation>
    </message>
    <message>
        <location filename="../../ui/panels/recording/sweeprecordingplaybackform.cpp" line="-167"/>
        <source>回放</source>
        <translation>Playback</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>记录</source>
        <translation>Record</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>停止记录</source>
        <translation>Stop Recording</translation>
    </message>
    <message>
        <location line="+394"/>
        <source>选择保存记录文件的位置</source>
        <translation>Choose where to save recording files</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>选择文件夹</source>
        <translation>Choose Folder</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>设备未连接，无法记录</source>
        <translation>Device not connected, cannot record</translation>
    </message>
</context>
<context>
    <name>SweepSettingsForm</name>
    <message>
        <location filename="../../ui/panels/analysis/sweepsettingsform.ui" line="+83"/>
        <source>频率参考</source>
        <translation>Freq Ref</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+476"/>
        <source>刻度类型</source>
        <translation>Scale Type</translation>
    </message>
    <message>
        <location line="-463"/>
        <source>频率偏置</source>
        <translation>Freq Offset</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>扫宽</source>
        <translation>Span</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>中心频率</source>
        <translation>Center Freq</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>开始频率</source>
        <translation>Start Freq</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>停止频率</source>
        <translation>Stop Freq</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>频率步进</source>
        <translation>Freq Step</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>自动步进</source>
        <translation>Auto Step</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>外部</source>
        <translation>External</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>内部</source>
        <translation>Internal</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+602"/>
        <source>对数</source>
        <translation>Log</translation>
    </message>
    <message>
        <location line="-597"/>
        <location line="+602"/>
        <source>线性</source>
        <translation>Linear</translation>
    </message>
    <message>
        <location line="-414"/>
        <source>全扫宽</source>
        <translation>Full Span</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>零扫宽</source>
        <translation>Zero Span</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>上一个扫宽</source>
        <translation>Previous Span</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>下一个扫宽</source>
        <translation>Next Span</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>参考电平</source>
        <translation>Ref Level</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>刻度</source>
        <translation>Scale/Div</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>衰减器</source>
        <translation>Attenuator</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>参考偏置</source>
        <translation>Ref Offset</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>前置放大</source>
        <translation>Preamp</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>自动衰减</source>
        <translation>Auto Atten</translation>
    </message>
    <message>
        <location line="+254"/>
        <source>关闭</source>
        <translation>Off</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>打开</source>
        <translation>On</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>自动分辨带宽</source>
        <translation>Auto RBW</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>自动视频带宽</source>
        <translation>Auto VBW</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>分辨带宽</source>
        <translation>RBW</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>视频带宽</source>
        <translation>VBW</translation>
    </message>
    <message>
        <location line="+172"/>
        <source>自动扫描时间</source>
        <translation>Auto Sweep Time</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>扫描时间</source>
        <translation>Sweep Time</translation>
    </message>
    <message>
        <location line="+89"/>
        <source>单次扫描</source>
        <translation>Single Sweep</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>连续扫描</source>
        <translation>Continuous Sweep</translation>
    </message>
    <message>
        <location filename="../../ui/panels/analysis/sweepsettingsform.cpp" line="+81"/>
        <source>频率</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>幅度</source>
        <translation>Amplitude</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>带宽</source>
        <translation>Bandwidth</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>扫描</source>
        <translation>Sweep</translation>
    </message>
</context>
<context>
    <name>TableView</name>
    <message>
        <location filename="../../ui/panels/recording/tableview.cpp" line="+107"/>
        <source>文件名</source>
        <translation>File Name</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+153"/>
        <location line="+35"/>
        <location line="+5"/>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <location line="-192"/>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>清空全部</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>文件删除</source>
        <translation>Delete Files</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>从本地删除</source>
        <translation>Delete from disk</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+147"/>
        <location line="+40"/>
        <source>正在播放或记录的文件不能重命名</source>
        <translation>A file being played or recorded cannot be renamed</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>文件名无效</source>
        <translation>Invalid file name</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>删除文件</source>
        <translation>Delete file</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>删除所有文件</source>
        <translation>Delete all files</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <location filename="../../ui/frame/titlebar/titlebar.ui" line="+55"/>
        <source>设备</source>
        <translation>Device</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>预设</source>
        <translation>Presets</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>模式</source>
        <translation>Mode</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>复位</source>
        <translation>Preset</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>连续</source>
        <translation>Continuous</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>单次</source>
        <translation>Single</translation>
    </message>
</context>
<context>
    <name>TraceConfigForm</name>
    <message>
        <location filename="../../ui/display/popup/traceconfigform.ui" line="+53"/>
        <source>迹线</source>
        <translation>Trace</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>刷新</source>
        <translation>Clear Write</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最大保持</source>
        <translation>Max Hold</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>最小保持</source>
        <translation>Min Hold</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+68"/>
        <source>平均</source>
        <translation>Average</translation>
    </message>
    <message>
        <location line="-63"/>
        <source>查看</source>
        <translation>View</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>消隐</source>
        <translation>Blank</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>检波</source>
        <translation>Detector</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>正峰</source>
        <translation>Pos Peak</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>负峰</source>
        <translation>Neg Peak</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>采样</source>
        <translation>Sample</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>常态</source>
        <translation>Normal</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>电压平均</source>
        <translation>Voltage Avg</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>有效值平均</source>
        <translation>RMS Avg</translation>
    </message>
</context>
<context>
    <name>UsbTmcDevice</name>
    <message>
        <location filename="../../link/usb/usbtmcdevice.cpp" line="+215"/>
        <source>输入/输出错误</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无效参数</source>
        <translation>Invalid parameter</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>权限不足</source>
        <translation>Access denied (insufficient permissions)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>找不到此类设备</source>
        <translation>No such device</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>实体未找到</source>
        <translation>Entity not found</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>资源正忙</source>
        <translation>Resource busy</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>操作超时</source>
        <translation>Operation timed out</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>溢出</source>
        <translation>Overflow</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>管道错误</source>
        <translation>Pipe error</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>系统调用被中断</source>
        <translation>System call interrupted</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>内存不足</source>
        <translation>Insufficient memory</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>此操作不支持或在此平台上未实现</source>
        <translation>Operation not supported or unimplemented on this platform</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>其他错误</source>
        <translation>Other error</translation>
    </message>
</context>
<context>
    <name>UserParamFile</name>
    <message>
        <location filename="../../hub/preset/userparamfile.cpp" line="+65"/>
        <source>未选择预设文件</source>
        <translation>No preset file chosen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无法打开预设文件</source>
        <translation>Cannot open the preset file</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>预设文件长度不正确</source>
        <translation>The preset file has the wrong length</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>预设文件校验失败</source>
        <translation>The preset file failed its checksum</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>预设文件写入失败</source>
        <translation>The preset file could not be written completely</translation>
    </message>
</context>
<context>
    <name>WaveForm</name>
    <message>
        <location filename="../../ui/display/frames/waveform.cpp" line="+225"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+36"/>
        <source>参考电平</source>
        <translation>Ref Level</translation>
    </message>
    <message>
        <location line="-35"/>
        <location line="+38"/>
        <source>刻度</source>
        <translation>Scale/Div</translation>
    </message>
    <message>
        <location line="-37"/>
        <location line="+36"/>
        <source>衰减</source>
        <translation>Atten</translation>
    </message>
    <message>
        <location line="-33"/>
        <source>分辨率带宽/步进</source>
        <translation>RBW/Step</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+67"/>
        <source>分辨带宽</source>
        <translation>RBW</translation>
    </message>
    <message>
        <location line="-66"/>
        <location line="+65"/>
        <source>视频带宽</source>
        <translation>VBW</translation>
    </message>
    <message>
        <location line="-64"/>
        <location line="+16"/>
        <source>起始频率</source>
        <translation>Start Freq</translation>
    </message>
    <message>
        <location line="-15"/>
        <location line="+14"/>
        <source>中心频率</source>
        <translation>Center Freq</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>停止频率</source>
        <translation>Stop Freq</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+15"/>
        <source>扫宽</source>
        <translation>Span</translation>
    </message>
    <message>
        <location line="-14"/>
        <location line="+70"/>
        <source>扫描时间</source>
        <translation>Sweep Time</translation>
    </message>
    <message>
        <location line="-57"/>
        <source>终止频率</source>
        <translation>Stop Freq</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>单次</source>
        <translation>Single</translation>
    </message>
</context>
<context>
    <name>WindowMeas</name>
    <message>
        <location filename="../../analysis/window/windowmeas.cpp" line="+401"/>
        <source>通过</source>
        <translation>Pass</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>失败</source>
        <translation>Fail</translation>
    </message>
</context>
</TS>

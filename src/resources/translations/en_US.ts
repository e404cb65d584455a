<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Ampt</name>
    <message>
        <location filename="../../model/settings/ampt.cpp" line="+499"/>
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
        <location filename="../../analysis/mode/analysemode.cpp" line="+411"/>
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
    <name>AppWindow</name>
    <message>
        <location filename="../../ui/frame/appwindow.cpp" line="+73"/>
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
        <location filename="../../application.cpp" line="+230"/>
        <source>连接成功</source>
        <translation>Connected</translation>
    </message>
    <message>
        <location line="+29"/>
        <location line="+38"/>
        <location line="+13"/>
        <location line="+38"/>
        <source>连接信息</source>
        <translation>Connection</translation>
    </message>
    <message>
        <location line="-89"/>
        <source>设备标识应答无效，通信无法校准</source>
        <translation>Invalid identification reply; communication cannot be calibrated</translation>
    </message>
    <message>
        <location line="+37"/>
        <location line="+9"/>
        <location line="+42"/>
        <source>与设备断开连接</source>
        <translation>Disconnected from the instrument</translation>
    </message>
    <message>
        <location line="-50"/>
        <source>连接失败</source>
        <translation>Connection failed</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>设备已断开</source>
        <translation>The instrument has disconnected</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>设备未连接，无法切换模式</source>
        <translation>Instrument not connected; cannot switch mode</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>切换模式中</source>
        <translation>Switching mode</translation>
    </message>
    <message>
        <location line="+19"/>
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
    <name>DeviceController</name>
    <message>
        <location filename="../../link/worker/devicecontroller.cpp" line="+362"/>
        <source>连接超时</source>
        <translation>Connection timed out</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>设备已断开</source>
        <translation>Instrument disconnected</translation>
    </message>
</context>
<context>
    <name>Frequency</name>
    <message>
        <location filename="../../model/settings/frequency.cpp" line="+615"/>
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
    <name>LimitMarkerBase</name>
    <message>
        <location filename="../../analysis/limit/limitmarkerbase.cpp" line="+68"/>
        <location filename="../../analysis/limit/limitmeas.cpp" line="+429"/>
        <source>超过最大点数</source>
        <translation>Maximum number of points exceeded</translation>
    </message>
</context>
<context>
    <name>LimitMeas</name>
    <message>
        <location filename="../../analysis/limit/limitmeas.cpp" line="-97"/>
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
        <location line="+96"/>
        <source>保存限制线</source>
        <translation>Save limit line</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>保存成功</source>
        <translation>Saved successfully: </translation>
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
        <location line="+13"/>
        <source>加载成功</source>
        <translation>Loaded successfully</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>加载失败</source>
        <translation>Load failed</translation>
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
        <location filename="../../core/values/durationvariant.cpp" line="+108"/>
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
    <name>UsbTmcDevice</name>
    <message>
        <location filename="../../link/usb/usbtmcdevice.cpp" line="+209"/>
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
    <name>WindowMeas</name>
    <message>
        <location filename="../../analysis/window/windowmeas.cpp" line="+395"/>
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

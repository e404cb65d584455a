<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Ampt</name>
    <message>
        <location filename="../../model/settings/ampt.cpp" line="+515"/>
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
    <name>Frequency</name>
    <message>
        <location filename="../../model/settings/frequency.cpp" line="+639"/>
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
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>Form</name>
    <message>
        <source>频谱</source>
        <translation>频谱仪</translation>
    </message>
</context>
</TS>

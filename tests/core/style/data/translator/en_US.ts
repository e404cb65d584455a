<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Form</name>
    <message>
        <source>频谱</source>
        <translation>Spectrum</translation>
    </message>
</context>
</TS>

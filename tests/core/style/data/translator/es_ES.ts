<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="zh_CN">
<context>
    <name>Form</name>
    <message>
        <source>频谱</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

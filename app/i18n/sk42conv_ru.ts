<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>TfrmMain</name>
    <message>
        <location filename="../frm_Main.ui" line="9"/>
        <source>WGS84 &lt;-&gt; SK42</source>
        <translation>WGS84 &lt;-&gt; СК-42</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="15"/>
        <source>From Gauss-Kruger</source>
        <translation>Из Гаусса-Крюгера</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="22"/>
        <source>WGS84 (Geodetic)</source>
        <translation>WGS84 (геодезические)</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="27"/>
        <location filename="../frm_Main.ui" line="57"/>
        <source>Latitude (-90..+90):</source>
        <translation>Широта (-90..+90):</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="39"/>
        <location filename="../frm_Main.ui" line="69"/>
        <source>Longitude (-180..+180):</source>
        <translation>Долгота (-180..+180):</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="52"/>
        <source>SK-42 (Geodetic)</source>
        <translation>СК-42 (геодезические)</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="91"/>
        <source>SK-42 (Gauss-Kruger)</source>
        <translation>СК-42 (Гаусс-Крюгер)</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="96"/>
        <source>X (Proj4) / Y(Gauss-Kruger):</source>
        <translation>X (Proj4) / Y (ГК), восток:</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="108"/>
        <source>Y (Proj4) / X (Gauss-Kruger):</source>
        <translation>Y (Proj4) / X (ГК), север:</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="121"/>
        <source>From WGS84</source>
        <translation>Из WGS84</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="128"/>
        <source>Projected Info</source>
        <translation>Проекция</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="133"/>
        <source>Zone:</source>
        <translation>Зона:</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="147"/>
        <source>North</source>
        <translation>Север</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="153"/>
        <source>Sheet:</source>
        <translation>Лист:</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="159"/>
        <source>The 1:100,000 map sheet of the SK-42 point</source>
        <translation>Лист карты масштаба 1:100 000 с точкой в СК-42</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="167"/>
        <source>From SK-42</source>
        <translation>Из СК-42</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="174"/>
        <source>Auto clear log</source>
        <translation>Очищать журнал</translation>
    </message>
</context>
</TS>

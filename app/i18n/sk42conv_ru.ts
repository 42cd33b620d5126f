<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Reason</name>
    <message>
        <location filename="../Reasons.cpp" line="13"/>
        <source>Latitude</source>
        <translation>Широта</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="14"/>
        <source>Longitude</source>
        <translation>Долгота</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="15"/>
        <source>empty</source>
        <translation>пусто</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="16"/>
        <source>no digit</source>
        <translation>нет ни одной цифры</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="17"/>
        <source>a word that is no hemisphere</source>
        <translation>слово, не обозначающее полушарие</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="18"/>
        <source>east or west in a latitude</source>
        <translation>восток или запад в широте</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="19"/>
        <source>north or south in a longitude</source>
        <translation>север или юг в долготе</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="20"/>
        <source>two opposite hemispheres</source>
        <translation>два противоположных полушария</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="21"/>
        <source>a sign inside the angle</source>
        <translation>знак внутри угла</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="22"/>
        <source>more than degrees, minutes and seconds</source>
        <translation>больше чисел, чем градусы, минуты и секунды</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="23"/>
        <source>a number after a decimal fraction</source>
        <translation>число после десятичной дроби</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="24"/>
        <source>a number beyond the double range</source>
        <translation>число вне диапазона double</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="25"/>
        <source>not a number: %1</source>
        <translation>не число: %1</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="26"/>
        <source>%1 degrees &gt; %2</source>
        <translation>%1° &gt; %2°</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="27"/>
        <source>%1 minutes &gt; %2</source>
        <translation>%1′ &gt; %2′</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="28"/>
        <source>%1 seconds &gt; %2</source>
        <translation>%1″ &gt; %2″</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="29"/>
        <source>%1 degrees in all &gt; %2</source>
        <translation>всего %1° &gt; %2°</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="30"/>
        <source>minutes after minutes</source>
        <translation>минуты после минут</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="31"/>
        <source>minutes after seconds</source>
        <translation>минуты после секунд</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="32"/>
        <source>seconds after seconds</source>
        <translation>секунды после секунд</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="33"/>
        <source>a number after seconds</source>
        <translation>число после секунд</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="34"/>
        <source>X: not a number</source>
        <translation>X: не число</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="35"/>
        <source>Y: not a number</source>
        <translation>Y: не число</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="36"/>
        <source>No zone chosen</source>
        <translation>Зона не выбрана</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="37"/>
        <source>X is in no zone</source>
        <translation>X не относится ни к одной зоне</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="38"/>
        <source>X is in zone %1, not zone %2</source>
        <translation>X относится к зоне %1, а не к зоне %2</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="39"/>
        <source>More than %1 degrees from the central meridian of zone %2: are X and Y swapped?</source>
        <translation>Дальше %1° от осевого меридиана зоны %2: не перепутаны ли X и Y?</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="42"/>
        <source>Not a point of zone %1: the result does not map back to X and Y</source>
        <translation>Не точка зоны %1: результат не переводится обратно в X и Y</translation>
    </message>
    <message>
        <location filename="../Reasons.cpp" line="44"/>
        <source>PROJ could not convert the point</source>
        <translation>PROJ не смог преобразовать точку</translation>
    </message>
</context>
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
        <location filename="../frm_Main.ui" line="154"/>
        <source>Sheet:</source>
        <translation>Лист:</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="160"/>
        <source>The 1:100,000 map sheet of the point in the chosen system</source>
        <translation>Лист карты масштаба 1:100 000 с точкой в выбранной системе</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="168"/>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="175"/>
        <source>From SK-42</source>
        <translation>Из СК-42</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="182"/>
        <source>Auto clear log</source>
        <translation>Очищать журнал</translation>
    </message>
    <message>
        <source>SK-42</source>
        <translation>СК-42</translation>
    </message>
    <message>
        <source>SK-95</source>
        <translation>СК-95</translation>
    </message>
    <message>
        <source>GSK-2011</source>
        <translation>ГСК-2011</translation>
    </message>
    <message>
        <source>SK-95 (Geodetic)</source>
        <translation>СК-95 (геодезические)</translation>
    </message>
    <message>
        <source>SK-95 (Gauss-Kruger)</source>
        <translation>СК-95 (Гаусс-Крюгер)</translation>
    </message>
    <message>
        <source>From SK-95</source>
        <translation>Из СК-95</translation>
    </message>
    <message>
        <source>GSK-2011 (Geodetic)</source>
        <translation>ГСК-2011 (геодезические)</translation>
    </message>
    <message>
        <source>GSK-2011 (Gauss-Kruger)</source>
        <translation>ГСК-2011 (Гаусс-Крюгер)</translation>
    </message>
    <message>
        <source>From GSK-2011</source>
        <translation>Из ГСК-2011</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Система</translation>
    </message>
    <message>
        <source>Zone width</source>
        <translation>Ширина зоны</translation>
    </message>
    <message>
        <source>The system of the two groups to the left</source>
        <translation>Система двух групп слева</translation>
    </message>
    <message>
        <source>The width of the Gauss-Kruger zones</source>
        <translation>Ширина зон Гаусса-Крюгера</translation>
    </message>
</context>
</TS>

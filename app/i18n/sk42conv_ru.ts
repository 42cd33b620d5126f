<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Reason</name>
    <message>
        <location filename="../WindowReasons.cpp" line="14"/>
        <source>Latitude: %1</source>
        <translation>Широта: %1</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="15"/>
        <source>Longitude: %1</source>
        <translation>Долгота: %1</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="16"/>
        <source>empty</source>
        <translation>пусто</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="17"/>
        <source>no digit</source>
        <translation>нет ни одной цифры</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="18"/>
        <source>a word that is no hemisphere</source>
        <translation>слово, не обозначающее полушарие</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="19"/>
        <source>east or west in a latitude</source>
        <translation>восток или запад в широте</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="20"/>
        <source>north or south in a longitude</source>
        <translation>север или юг в долготе</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="21"/>
        <source>two opposite hemispheres</source>
        <translation>два противоположных полушария</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="22"/>
        <source>a sign inside the angle</source>
        <translation>знак внутри угла</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="23"/>
        <source>more than degrees, minutes and seconds</source>
        <translation>больше чисел, чем градусы, минуты и секунды</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="24"/>
        <source>a number after a decimal fraction</source>
        <translation>число после десятичной дроби</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="25"/>
        <source>a number beyond the double range</source>
        <translation>число вне диапазона double</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="26"/>
        <source>not a number: %1</source>
        <translation>не число: %1</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="27"/>
        <source>%1 degrees &gt; %2</source>
        <translation>%1° &gt; %2°</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="28"/>
        <source>%1 minutes &gt; %2</source>
        <translation>%1′ &gt; %2′</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="29"/>
        <source>%1 seconds &gt; %2</source>
        <translation>%1″ &gt; %2″</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="30"/>
        <source>%1 degrees in all &gt; %2</source>
        <translation>всего %1° &gt; %2°</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="31"/>
        <source>minutes after minutes</source>
        <translation>минуты после минут</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="32"/>
        <source>minutes after seconds</source>
        <translation>минуты после секунд</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="33"/>
        <source>seconds after seconds</source>
        <translation>секунды после секунд</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="34"/>
        <source>a number after seconds</source>
        <translation>число после секунд</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="35"/>
        <source>X: not a number</source>
        <translation>X: не число</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="36"/>
        <source>Y: not a number</source>
        <translation>Y: не число</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="37"/>
        <source>No zone chosen</source>
        <translation>Зона не выбрана</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="38"/>
        <source>X is in no zone</source>
        <translation>X не относится ни к одной зоне</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="39"/>
        <source>X is in zone %1, not zone %2</source>
        <translation>X относится к зоне %1, а не к зоне %2</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="40"/>
        <source>More than %2 degrees from the central meridian of zone %1: are X and Y swapped?</source>
        <translation>Дальше %2° от осевого меридиана зоны %1: не перепутаны ли X и Y?</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="43"/>
        <source>X is beyond zone %1: %2-degree zones here have %3 m on the central meridian, not %4 m</source>
        <translation>X вне зоны %1: у %2-градусных зон здесь %3 м на осевом меридиане, а не %4 м</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="46"/>
        <source>Not a point of zone %1: the result does not map back to X and Y</source>
        <translation>Не точка зоны %1: результат не переводится обратно в X и Y</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="47"/>
        <source>Y is south of the equator, but North is ticked</source>
        <translation>Y южнее экватора, а «Север» отмечен</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="48"/>
        <source>Y is north of the equator, but North is not ticked</source>
        <translation>Y севернее экватора, а «Север» не отмечен</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="49"/>
        <source>PROJ could not convert the point</source>
        <translation>PROJ не смог преобразовать точку</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="50"/>
        <source>No sheet at this scale has a frame for the point</source>
        <translation>Ни один лист этого масштаба не даёт рамки для точки</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="51"/>
        <source>PROJ could not convert the corners of the sheet</source>
        <translation>PROJ не смогла пересчитать углы листа</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <location filename="../frm_Main.cpp" line="144"/>
        <source>Another system: its fields were cleared, convert the point again</source>
        <translation>Другая система: её поля очищены, пересчитайте точку</translation>
    </message>
    <message>
        <location filename="../frm_Main.cpp" line="155"/>
        <source>Another zone width: the plane fields were cleared, convert the point again</source>
        <translation>Другая ширина зон: поля плоских координат очищены, пересчитайте точку</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="9"/>
        <source>WGS84 &lt;-&gt; SK42</source>
        <translation>WGS84 &lt;-&gt; СК-42</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="195"/>
        <source>From Gauss-Kruger</source>
        <translation>Из Гаусса-Крюгера</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="33"/>
        <source>WGS84 (Geodetic)</source>
        <translation>WGS84 (геодезические)</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="42"/>
        <location filename="../frm_Main.ui" line="80"/>
        <source>Latitude (-90..+90):</source>
        <translation>Широта (-90..+90):</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="52"/>
        <location filename="../frm_Main.ui" line="90"/>
        <source>Longitude (-180..+180):</source>
        <translation>Долгота (-180..+180):</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="71"/>
        <location filename="../frm_Main.cpp" line="42"/>
        <source>SK-42 (Geodetic)</source>
        <translation>СК-42 (геодезические)</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="109"/>
        <location filename="../frm_Main.cpp" line="43"/>
        <source>SK-42 (Gauss-Kruger)</source>
        <translation>СК-42 (Гаусс-Крюгер)</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="118"/>
        <source>X (Proj4) / Y(Gauss-Kruger):</source>
        <translation>X (Proj4) / Y (ГК), восток:</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="128"/>
        <source>Y (Proj4) / X (Gauss-Kruger):</source>
        <translation>Y (Proj4) / X (ГК), север:</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="153"/>
        <source>From WGS84</source>
        <translation>Из WGS84</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="230"/>
        <source>Projected Info</source>
        <translation>Проекция</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="267"/>
        <source>Zone:</source>
        <translation>Зона:</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="300"/>
        <source>North</source>
        <translation>Север</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="311"/>
        <source>Sheet</source>
        <translation>Лист</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="312"/>
        <source>Where the point lies on its paper map sheet</source>
        <translation>Где точка лежит на бумажном листе карты</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="213"/>
        <source>Degrees, minutes, seconds</source>
        <translation>Градусы, минуты, секунды</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="214"/>
        <source>Show the latitudes and longitudes in degrees, minutes and seconds</source>
        <translation>Показывать широты и долготы в градусах, минутах и секундах</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="321"/>
        <source>The 1:100,000 map sheet of the point in the chosen system</source>
        <translation>Лист карты масштаба 1:100 000 с точкой в выбранной системе</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="377"/>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="174"/>
        <location filename="../frm_Main.cpp" line="44"/>
        <source>From SK-42</source>
        <translation>Из СК-42</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="333"/>
        <source>Auto clear log</source>
        <translation>Очищать журнал</translation>
    </message>
    <message>
        <location filename="../frm_Main.cpp" line="41"/>
        <source>SK-42</source>
        <translation>СК-42</translation>
    </message>
    <message>
        <location filename="../frm_Main.cpp" line="45"/>
        <source>SK-95</source>
        <translation>СК-95</translation>
    </message>
    <message>
        <location filename="../frm_Main.cpp" line="49"/>
        <source>GSK-2011</source>
        <translation>ГСК-2011</translation>
    </message>
    <message>
        <location filename="../frm_Main.cpp" line="46"/>
        <source>SK-95 (Geodetic)</source>
        <translation>СК-95 (геодезические)</translation>
    </message>
    <message>
        <location filename="../frm_Main.cpp" line="47"/>
        <source>SK-95 (Gauss-Kruger)</source>
        <translation>СК-95 (Гаусс-Крюгер)</translation>
    </message>
    <message>
        <location filename="../frm_Main.cpp" line="48"/>
        <source>From SK-95</source>
        <translation>Из СК-95</translation>
    </message>
    <message>
        <location filename="../frm_Main.cpp" line="50"/>
        <source>GSK-2011 (Geodetic)</source>
        <translation>ГСК-2011 (геодезические)</translation>
    </message>
    <message>
        <location filename="../frm_Main.cpp" line="51"/>
        <source>GSK-2011 (Gauss-Kruger)</source>
        <translation>ГСК-2011 (Гаусс-Крюгер)</translation>
    </message>
    <message>
        <location filename="../frm_Main.cpp" line="52"/>
        <source>From GSK-2011</source>
        <translation>Из ГСК-2011</translation>
    </message>
    <message>
        <location filename="../frm_MainPairs.cpp" line="70"/>
        <source>Copy the WGS84 pair</source>
        <translation>Копировать пару WGS84</translation>
    </message>
    <message>
        <location filename="../frm_MainPairs.cpp" line="71"/>
        <source>Copy the geodetic pair</source>
        <translation>Копировать пару геодезических координат</translation>
    </message>
    <message>
        <location filename="../frm_MainPairs.cpp" line="72"/>
        <source>Copy the plane pair</source>
        <translation>Копировать пару плоских координат</translation>
    </message>
    <message>
        <location filename="../frm_MainPairs.cpp" line="76"/>
        <source>Copy the pair of the group above as shown: in degrees, minutes and seconds while those are shown</source>
        <translation>Копировать пару значений группы выше так, как она показана: в градусах, минутах и секундах, пока они показаны</translation>
    </message>
    <message>
        <location filename="../frm_MainPairs.cpp" line="188"/>
        <source>Copy the pair</source>
        <translation>Копировать пару</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="245"/>
        <source>System</source>
        <translation>Система</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="252"/>
        <source>Zone width</source>
        <translation>Ширина зоны</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="246"/>
        <source>The system of the two groups to the left</source>
        <translation>Система двух групп слева</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="253"/>
        <source>The width of the Gauss-Kruger zones</source>
        <translation>Ширина зон Гаусса-Крюгера</translation>
    </message>
</context>
<context>
    <name>TfrmSheetCard</name>
    <message>
        <location filename="../frm_SheetCard.cpp" line="103"/>
        <source>Convert a point to see its sheet.</source>
        <translation>Пересчитайте точку, чтобы увидеть её лист.</translation>
    </message>
    <message>
        <location filename="../frm_SheetCard.cpp" line="156"/>
        <source>SVG drawing (*.svg)</source>
        <translation>Рисунок SVG (*.svg)</translation>
    </message>
    <message>
        <location filename="../frm_SheetCard.cpp" line="156"/>
        <source>PNG image (*.png)</source>
        <translation>Изображение PNG (*.png)</translation>
    </message>
    <message>
        <location filename="../frm_SheetCard.cpp" line="158"/>
        <source>Save the drawing</source>
        <translation>Сохранить рисунок</translation>
    </message>
    <message>
        <location filename="../frm_SheetCard.cpp" line="161"/>
        <source>Could not write %1: %2</source>
        <translation>Не удалось записать %1: %2</translation>
    </message>
    <message>
        <location filename="../frm_SheetCard.cpp" line="175"/>
        <location filename="../SheetCardText.cpp" line="104"/>
        <source>Sheet</source>
        <translation>Лист</translation>
    </message>
    <message>
        <location filename="../frm_SheetCard.cpp" line="178"/>
        <source>Scale</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <location filename="../frm_SheetCard.cpp" line="179"/>
        <source>Save PNG...</source>
        <translation>Сохранить PNG...</translation>
    </message>
    <message>
        <location filename="../frm_SheetCard.cpp" line="180"/>
        <source>Save SVG...</source>
        <translation>Сохранить SVG...</translation>
    </message>
    <message>
        <location filename="../frm_SheetCard.cpp" line="181"/>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="27"/>
        <source>X %1 Y %2</source>
        <translation>X %1 Y %2</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="32"/>
        <source>%1 %2 (X %3 km, Y %4 km; lines every %5 km)</source>
        <translation>%1 %2 (X %3 км, Y %4 км; линии через %5 км)</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="45"/>
        <source>%1 west</source>
        <translation>западное %1</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="46"/>
        <source>%1 east</source>
        <translation>восточное %1</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="59"/>
        <source>%1, %2-degree zone %3</source>
        <translation>%1, %2-градусная зона %3</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="67"/>
        <source>1:1,000,000</source>
        <translation>1:1 000 000</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="68"/>
        <source>1:500,000</source>
        <translation>1:500 000</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="69"/>
        <source>1:200,000</source>
        <translation>1:200 000</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="70"/>
        <source>1:100,000</source>
        <translation>1:100 000</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="71"/>
        <source>1:50,000</source>
        <translation>1:50 000</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="72"/>
        <source>1:25,000</source>
        <translation>1:25 000</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="73"/>
        <source>1:10,000</source>
        <translation>1:10 000</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="74"/>
        <source>1:5,000</source>
        <translation>1:5 000</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="75"/>
        <source>1:2,000</source>
        <translation>1:2 000</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="105"/>
        <source>Grid</source>
        <translation>Сетка</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="106"/>
        <source>North-west corner</source>
        <translation>Северо-западный угол</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="108"/>
        <source>North-east corner</source>
        <translation>Северо-восточный угол</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="110"/>
        <source>South-west corner</source>
        <translation>Юго-западный угол</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="112"/>
        <source>South-east corner</source>
        <translation>Юго-восточный угол</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="114"/>
        <source>Point</source>
        <translation>Точка</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="115"/>
        <source>%1, zone %2</source>
        <translation>%1, зона %2</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="123"/>
        <location filename="../SheetCardText.cpp" line="131"/>
        <source>Kilometre square</source>
        <translation>Километровый квадрат</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="126"/>
        <source>From the square&apos;s lines</source>
        <translation>От линий квадрата</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="127"/>
        <source>north %1 m (%2 mm), east %3 m (%4 mm)</source>
        <translation>к северу %1 м (%2 мм), к востоку %3 м (%4 мм)</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="132"/>
        <source>no grid lines are printed at this scale</source>
        <translation>на картах этого масштаба сетка не печатается</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="135"/>
        <source>From the south-west corner</source>
        <translation>От юго-западного угла</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="136"/>
        <source>east %1 mm, north %2 mm</source>
        <translation>к востоку %1 мм, к северу %2 мм</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="138"/>
        <source>Meridian convergence</source>
        <translation>Сближение меридианов</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="142"/>
        <source>Zone %1 grid</source>
        <translation>Сетка зоны %1</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="143"/>
        <source>%1, square %2 %3</source>
        <translation>%1, квадрат %2 %3</translation>
    </message>
</context>
</TS>

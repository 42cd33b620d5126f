<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>JobProblems</name>
    <message>
        <location filename="../frm_Lists.cpp" line="42"/>
        <source>not with --delimiter ,</source>
        <translation>не с разделителем «,»</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="43"/>
        <source>not with --format geojson, whose numbers have a point</source>
        <translation>не в GeoJSON, где числа пишутся с точкой</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="44"/>
        <source>not with --format kml, whose numbers have a point</source>
        <translation>не в KML, где числа пишутся с точкой</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="45"/>
        <source>only with --format csv and -o FILE.csv</source>
        <translation>только при сохранении в файл CSV</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="46"/>
        <source>not with --dms or --decimal-comma: GIS programs read decimal numbers with a point</source>
        <translation>не с градусами-минутами-секундами и не с десятичной запятой: ГИС читают десятичные числа с точкой</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="49"/>
        <source>only with the SK-42 columns in 6-degree zones, from wgs84, sk42, gk or gpx</source>
        <translation>только со столбцами СК-42 в 6-градусных зонах, из WGS84, СК-42, её плоскости или GPX</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="51"/>
        <source>only with the delimiter &apos;;&apos;, &apos;,&apos; or tab</source>
        <translation>только с разделителем «;», «,» или табуляцией</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="52"/>
        <source>only with --header and --columns</source>
        <translation>только когда первая строка называет столбцы</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="53"/>
        <source>dxf needs --zone and a plane among the outputs</source>
        <translation>для dxf нужны --zone и плоская система среди выходных</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="54"/>
        <source>not with --format gpkg, whose points are numbers</source>
        <translation>не с --format gpkg, где точки — числа</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="55"/>
        <source>not with --format shp, whose points are numbers</source>
        <translation>не с --format shp, где точки — числа</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="56"/>
        <source>not with --format tab, whose points are numbers</source>
        <translation>не с --format tab, где точки — числа</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="57"/>
        <source>not with --format mif, whose points are numbers</source>
        <translation>не с --format mif, где точки — числа</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="58"/>
        <source>not with --format dxf, whose points are numbers</source>
        <translation>не с --format dxf, где точки — числа</translation>
    </message>
</context>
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
        <source>Height: not a number</source>
        <translation>Высота: не число</translation>
    </message>
    <message>
        <source>Height: outside -12 km to +100 km</source>
        <translation>Высота: вне пределов от -12 до +100 км</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="38"/>
        <source>No zone chosen</source>
        <translation>Зона не выбрана</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="39"/>
        <source>X is in no zone</source>
        <translation>X не относится ни к одной зоне</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="40"/>
        <source>X is in zone %1, not zone %2</source>
        <translation>X относится к зоне %1, а не к зоне %2</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="41"/>
        <source>More than %2 degrees from the central meridian of zone %1: are X and Y swapped?</source>
        <translation>Дальше %2° от осевого меридиана зоны %1: не перепутаны ли X и Y?</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="44"/>
        <source>More than %1 degrees from the central meridian of the plane: are X and Y swapped?</source>
        <translation>Дальше %1° от осевого меридиана плоскости: не перепутаны ли X и Y?</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="47"/>
        <source>X is beyond zone %1: %2-degree zones here have %3 m on the central meridian, not %4 m</source>
        <translation>X вне зоны %1: у %2-градусных зон здесь %3 м на осевом меридиане, а не %4 м</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="47"/>
        <source>Not a point of zone %1: the result does not map back to X and Y</source>
        <translation>Не точка зоны %1: результат не переводится обратно в X и Y</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="48"/>
        <source>Y is south of the equator, but North is ticked</source>
        <translation>Y южнее экватора, а «Север» отмечен</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="49"/>
        <source>Y is north of the equator, but North is not ticked</source>
        <translation>Y севернее экватора, а «Север» не отмечен</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="50"/>
        <source>PROJ could not convert the point</source>
        <translation>PROJ не смог преобразовать точку</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="51"/>
        <source>No sheet at this scale has a frame for the point</source>
        <translation>Ни один лист этого масштаба не даёт рамки для точки</translation>
    </message>
    <message>
        <location filename="../WindowReasons.cpp" line="52"/>
        <source>PROJ could not convert the corners of the sheet</source>
        <translation>PROJ не смогла пересчитать углы листа</translation>
    </message>
</context>
<context>
    <name>TfrmFit</name>
    <message>
        <location filename="../frm_Fit.ui" line="6"/>
        <source>Fit a local system</source>
        <translation>Местная система по общим точкам</translation>
    </message>
    <message>
        <location filename="../frm_Fit.ui" line="10"/>
        <source>Common points</source>
        <translation>Общие точки</translation>
    </message>
    <message>
        <location filename="../frm_Fit.ui" line="14"/>
        <location filename="../frm_Fit.cpp" line="114"/>
        <source>Paste the points here, one a line (cells copied from a spreadsheet too): name, local easting and northing, known easting and northing</source>
        <translation>Вставьте точки сюда, по точке в строке (и ячейки из электронной таблицы): название, восток и север в местной системе, восток и север в известной</translation>
    </message>
    <message>
        <location filename="../frm_Fit.ui" line="21"/>
        <source>Open points...</source>
        <translation>Открыть точки...</translation>
    </message>
    <message>
        <location filename="../frm_Fit.ui" line="29"/>
        <source>Known system:</source>
        <translation>Известная система:</translation>
    </message>
    <message>
        <location filename="../frm_Fit.ui" line="32"/>
        <source>Zone:</source>
        <translation>Зона:</translation>
    </message>
    <message>
        <location filename="../frm_Fit.ui" line="35"/>
        <source>from the eastings</source>
        <translation>по восточным координатам</translation>
    </message>
    <message>
        <location filename="../frm_Fit.ui" line="39"/>
        <source>South</source>
        <translation>Юг</translation>
    </message>
    <message>
        <location filename="../frm_Fit.ui" line="40"/>
        <source>Model:</source>
        <translation>Модель:</translation>
    </message>
    <message>
        <location filename="../frm_Fit.ui" line="42"/>
        <source>Local ellipsoid:</source>
        <translation>Местный эллипсоид:</translation>
    </message>
    <message>
        <location filename="../frm_Fit.ui" line="49"/>
        <source>Untick a point to leave it out of the fit; its residual is still shown</source>
        <translation>Снимите отметку, чтобы исключить точку из уравнивания; её невязка по-прежнему показана</translation>
    </message>
    <message>
        <location filename="../frm_Fit.ui" line="60"/>
        <source>Name:</source>
        <translation>Название:</translation>
    </message>
    <message>
        <location filename="../frm_Fit.ui" line="62"/>
        <location filename="../frm_Fit.cpp" line="253"/>
        <source>Save the system</source>
        <translation>Сохранить систему</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="47"/>
        <source>similarity (4 parameters)</source>
        <translation>подобие (4 параметра)</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="47"/>
        <source>affine (6 parameters)</source>
        <translation>аффинное (6 параметров)</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="48"/>
        <source>seven-parameter shift (helmert7)</source>
        <translation>семь параметров (helmert7)</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="49"/>
        <source>transverse Mercator (tmerc, 4 parameters)</source>
        <translation>поперечная проекция Меркатора (tmerc, 4 параметра)</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="52"/>
        <source>Local system</source>
        <translation>Местная система</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="108"/>
        <source>Paste the points here, one a line (cells copied from a spreadsheet too): name, local lat, lon and height, known lat, lon and height</source>
        <translation>Вставьте точки сюда, по точке в строке (и ячейки из электронной таблицы): название, широта, долгота и высота в местной системе, широта, долгота и высота в известной</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="111"/>
        <source>Paste the points here, one a line (cells copied from a spreadsheet too): name, local easting and northing, known lat and lon (or a known plane&apos;s easting and northing)</source>
        <translation>Вставьте точки сюда, по точке в строке (и ячейки из электронной таблицы): название, восток и север в местной системе, широта и долгота в известной (или восток и север на известной плоскости)</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="116"/>
        <source>Point</source>
        <translation>Точка</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="116"/>
        <source>dE, m</source>
        <translation>dE, м</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="116"/>
        <source>dN, m</source>
        <translation>dN, м</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="117"/>
        <source>dU, m</source>
        <translation>dU, м</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="118"/>
        <source>Length, m</source>
        <translation>Длина, м</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="118"/>
        <source>Left out, m</source>
        <translation>Без точки, м</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="118"/>
        <source>Mark</source>
        <translation>Отметка</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="164"/>
        <source>Translation %1, %2, %3 m; rotations %4&quot;, %5&quot;, %6&quot; (coordinate frame); scale %7 ppm</source>
        <translation>Смещение %1, %2, %3 м; повороты %4&quot;, %5&quot;, %6&quot; (coordinate frame); масштаб %7 ppm</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="170"/>
        <source>Central meridian %1°, scale %2 (%3 ppm), false easting %4 m, false northing %5 m</source>
        <translation>Осевой меридиан %1°, масштаб %2 (%3 ppm), ложный восток %4 м, ложный север %5 м</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="178"/>
        <source>Scale %1 (%2 ppm), rotation %3° (%4&quot;)</source>
        <translation>Масштаб %1 (%2 ppm), поворот %3° (%4&quot;)</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="182"/>
        <source>; RMS %1 m over %2 points</source>
        <translation>; СКО %1 м по %2 точкам</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="183"/>
        <source>; standard error %1 m, %2 degrees of freedom</source>
        <translation>; стандартная ошибка %1 м, степеней свободы: %2</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="186"/>
        <source>; no degree of freedom</source>
        <translation>; степеней свободы нет</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="187"/>
        <source>; largest residual %1</source>
        <translation>; наибольшая невязка у %1</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="189"/>
        <source>; %1 correlates with the other parameters by %2: the points fix them only together, so that one by one they mean little</source>
        <translation>; параметр %1 коррелирован с остальными (%2): точки определяют их только вместе, по отдельности они мало что значат</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="209"/>
        <source>left out</source>
        <translation>исключена</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="210"/>
        <source>blunder</source>
        <translation>грубая ошибка</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="232"/>
        <source>Open points</source>
        <translation>Открыть точки</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="232"/>
        <source>Points (*.csv *.txt *.tsv);;All files (*)</source>
        <translation>Точки (*.csv *.txt *.tsv);;Все файлы (*)</translation>
    </message>
    <message>
        <location filename="../frm_Fit.cpp" line="254"/>
        <source>System files (*.sys);;All files (*)</source>
        <translation>Файлы систем (*.sys);;Все файлы (*)</translation>
    </message>
</context>
<context>
    <name>TfrmLists</name>
    <message>
        <location filename="../frm_Lists.ui" line="6"/>
        <source>Lists and files</source>
        <translation>Списки и файлы</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="10"/>
        <source>Points</source>
        <translation>Точки</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="14"/>
        <source>Paste or type points here, one a line (cells copied from a spreadsheet too), or open or drop files</source>
        <translation>Вставьте или введите точки, по одной в строке (можно ячейки из электронной таблицы), или откройте либо перетащите файлы</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="21"/>
        <source>Open files...</source>
        <translation>Открыть файлы...</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="22"/>
        <source>CSV and text files in UTF-8, UTF-16 or code page 1251, or GPX files</source>
        <translation>Файлы CSV и текстовые в UTF-8, UTF-16 или кодировке 1251, либо файлы GPX</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="27"/>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="40"/>
        <source>Preview</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="46"/>
        <source>Delimiter:</source>
        <translation>Разделитель:</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="49"/>
        <source>The first row names the columns</source>
        <translation>Первая строка — названия столбцов</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="65"/>
        <source>Name:</source>
        <translation>Название:</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="81"/>
        <source>Conversion</source>
        <translation>Пересчёт</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="83"/>
        <source>From:</source>
        <translation>Из:</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="87"/>
        <source>Zone width:</source>
        <translation>Ширина зоны:</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="89"/>
        <source>Zone:</source>
        <translation>Зона:</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="92"/>
        <source>South of the equator</source>
        <translation>К югу от экватора</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="97"/>
        <source>To:</source>
        <translation>В:</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="104"/>
        <source>The systems of the output after WGS84; none: SK-42 and its plane, the columns sk42batch writes by default</source>
        <translation>Системы результата после WGS84; если ни одна не выбрана — СК-42 и её плоскость, как sk42batch пишет по умолчанию</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="108"/>
        <source>Shift:</source>
        <translation>Сдвиг:</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="109"/>
        <source>The shift between SK-42 and WGS84</source>
        <translation>Параметры перехода между СК-42 и WGS84</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="110"/>
        <source>Map sheets:</source>
        <translation>Листы карты:</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="122"/>
        <source>Degrees, minutes, seconds</source>
        <translation>Градусы, минуты, секунды</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="123"/>
        <source>Decimal comma</source>
        <translation>Десятичная запятая</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="125"/>
        <source>Carry the other columns</source>
        <translation>Переносить остальные столбцы</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="135"/>
        <source>Convert</source>
        <translation>Пересчитать</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="136"/>
        <source>Cancel</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="143"/>
        <source>Results</source>
        <translation>Результаты</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="147"/>
        <source>Failed rows only</source>
        <translation>Только ошибочные строки</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="148"/>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="148"/>
        <source>Copy the selected rows as tab-separated text, which spreadsheets paste into cells</source>
        <translation>Копировать выбранные строки текстом с табуляциями, который электронные таблицы вставляют по ячейкам</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="150"/>
        <source>Files for GIS programs beside a CSV</source>
        <translation>Файлы для ГИС рядом с CSV</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="150"/>
        <source>Also write FILE.csvt, FILE.vrt and, with a zone, FILE.prj beside the CSV file</source>
        <translation>Записать рядом с файлом CSV также ФАЙЛ.csvt, ФАЙЛ.vrt и, при заданной зоне, ФАЙЛ.prj</translation>
    </message>
    <message>
        <location filename="../frm_Lists.ui" line="152"/>
        <source>Save as...</source>
        <translation>Сохранить как...</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="33"/>
        <source>; semicolon</source>
        <translation>; точка с запятой</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="34"/>
        <source>Tab</source>
        <translation>Табуляция</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="35"/>
        <source>, comma</source>
        <translation>, запятая</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="36"/>
        <source>| bar</source>
        <translation>| черта</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="37"/>
        <source>: colon</source>
        <translation>: двоеточие</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="162"/>
        <source>GPX (WGS84)</source>
        <translation>GPX (WGS84)</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="223"/>
        <source>SK-42 and its plane (the default columns)</source>
        <translation>СК-42 и её плоскость (столбцы по умолчанию)</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="224"/>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="238"/>
        <source>each point&apos;s own</source>
        <translation>своя у каждой точки</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="247"/>
        <source>Open points</source>
        <translation>Открыть точки</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="248"/>
        <source>Points (*.csv *.txt *.tsv *.gpx *.xlsx *.xls *.ods *.gpkg *.shp *.tab *.mif *.dxf *.kml *.geojson *.fgb);;All files (*)</source>
        <translation>Точки (*.csv *.txt *.tsv *.gpx *.xlsx *.xls *.ods *.gpkg *.shp *.tab *.mif *.dxf *.kml *.geojson *.fgb);;Все файлы (*)</translation>
    </message>
    <message numerus="yes">
        <location filename="../frm_Lists.cpp" line="270"/>
        <source>Pasted text: %n line(s)</source>
        <translation>
            <numerusform>Вставленный текст: %n строка</numerusform>
            <numerusform>Вставленный текст: %n строки</numerusform>
            <numerusform>Вставленный текст: %n строк</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../frm_Lists.cpp" line="279"/>
        <source>%n file(s): %1</source>
        <translation>
            <numerusform>%n файл: %1</numerusform>
            <numerusform>%n файла: %1</numerusform>
            <numerusform>%n файлов: %1</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="308"/>
        <source>GPX</source>
        <translation>GPX</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="309"/>
        <source>decimal comma</source>
        <translation>десятичная запятая</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="310"/>
        <source>header row</source>
        <translation>строка названий</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="311"/>
        <source>No points yet</source>
        <translation>Точек пока нет</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="312"/>
        <source>Found: %1</source>
        <translation>Найдено: %1</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="329"/>
        <source>Column %1</source>
        <translation>Столбец %1</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="345"/>
        <source>(none)</source>
        <translation>(нет)</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="378"/>
        <source>No two columns hold numbers: choose the columns.</source>
        <translation>Нет двух столбцов с числами: выберите столбцы.</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="381"/>
        <source>The columns are guessed from the header&apos;s names: check them.</source>
        <translation>Столбцы угаданы по их названиям: проверьте их.</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="384"/>
        <source>The columns are guessed from the values of the first rows: check them.</source>
        <translation>Столбцы угаданы по значениям первых строк: проверьте их.</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="387"/>
        <source>The first two columns that hold numbers were taken: check them.</source>
        <translation>Взяты первые два столбца с числами: проверьте их.</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="392"/>
        <source>Which column is the northing? The values fit either order (X and Y are written either way round): choose the easting and the northing.</source>
        <translation>Какой столбец — север? Значения подходят в обоих порядках (X и Y пишут и так, и так): выберите восток и север.</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="403"/>
        <source>Easting:</source>
        <translation>Восток:</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="403"/>
        <source>Latitude:</source>
        <translation>Широта:</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="404"/>
        <source>Northing:</source>
        <translation>Север:</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="404"/>
        <source>Longitude:</source>
        <translation>Долгота:</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="508"/>
        <source>Paste points or open files first.</source>
        <translation>Сначала вставьте точки или откройте файлы.</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="514"/>
        <source>GPX is read from GPX files only.</source>
        <translation>GPX читается только из файлов GPX.</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="514"/>
        <source>A GPX file is read as GPX (WGS84).</source>
        <translation>Файл GPX читается как GPX (WGS84).</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="520"/>
        <source>Choose two different columns for the coordinates.</source>
        <translation>Выберите два разных столбца координат.</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="525"/>
        <source>Mend the choice marked in red first.</source>
        <translation>Сначала исправьте выбор, отмеченный красным.</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="534"/>
        <source>pasted text</source>
        <translation>вставленный текст</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="549"/>
        <source>Converting</source>
        <translation>Пересчёт</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="554"/>
        <source>Save the points</source>
        <translation>Сохранить точки</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="555"/>
        <source>CSV (*.csv);;GPX (*.gpx);;KML (*.kml);;GeoJSON (*.geojson);;Excel (*.xlsx);;OpenDocument (*.ods);;GeoPackage (*.gpkg);;Shapefile (*.shp);;MapInfo TAB (*.tab);;MapInfo MIF (*.mif);;DXF (*.dxf)</source>
        <translation>CSV (*.csv);;GPX (*.gpx);;KML (*.kml);;GeoJSON (*.geojson);;Excel (*.xlsx);;OpenDocument (*.ods);;GeoPackage (*.gpkg);;Shapefile (*.shp);;MapInfo TAB (*.tab);;MapInfo MIF (*.mif);;DXF (*.dxf)</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="568"/>
        <source>Save as .csv, .gpx, .kml, .geojson, .xlsx, .ods, .gpkg, .shp, .tab, .mif or .dxf</source>
        <translation>Сохраните как .csv, .gpx, .kml, .geojson, .xlsx, .ods, .gpkg, .shp, .tab, .mif или .dxf</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="574"/>
        <source>Cannot save %1: %2</source>
        <translation>Нельзя сохранить %1: %2</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="590"/>
        <source>Cannot save over the input file %1</source>
        <translation>Нельзя сохранить поверх входного файла %1</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="599"/>
        <source>Saving %1</source>
        <translation>Сохранение %1</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="623"/>
        <source>%L1 points, %L2 a second</source>
        <translation>точек: %L1, %L2 в секунду</translation>
    </message>
    <message numerus="yes">
        <location filename="../frm_Lists.cpp" line="625"/>
        <source>, about %n second(s) left</source>
        <translation>
            <numerusform>, осталось около %n секунды</numerusform>
            <numerusform>, осталось около %n секунд</numerusform>
            <numerusform>, осталось около %n секунд</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="634"/>
        <source>Cancelled</source>
        <translation>Отменено</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="635"/>
        <source>Cancelled: nothing was written</source>
        <translation>Отменено: ничего не записано</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="641"/>
        <source>%L1 points, %L2 failed</source>
        <translation>точек: %L1, ошибок: %L2</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="642"/>
        <source>%1: saved, %2</source>
        <translation>%1 сохранён, %2</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="580"/>
        <source>%1 has changed since it was previewed: check the columns and start again</source>
        <translation>%1 изменился после просмотра: проверьте столбцы и начните снова</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="592"/>
        <source>%1 has changed since it was converted: convert it again before saving</source>
        <translation>%1 изменился после пересчёта: пересчитайте его снова перед сохранением</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <location filename="../frm_Main.cpp" line="211"/>
        <source>Another system: its fields were cleared, convert the point again</source>
        <translation>Другая система: её поля очищены, пересчитайте точку</translation>
    </message>
    <message>
        <location filename="../frm_Main.cpp" line="222"/>
        <source>Another zone width: the plane fields were cleared, convert the point again</source>
        <translation>Другая ширина зон: поля плоских координат очищены, пересчитайте точку</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="9"/>
        <source>WGS84 &lt;-&gt; SK42</source>
        <translation>WGS84 &lt;-&gt; СК-42</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="217"/>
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
        <location filename="../frm_Main.ui" line="91"/>
        <source>Latitude (-90..+90):</source>
        <translation>Широта (-90..+90):</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="52"/>
        <location filename="../frm_Main.ui" line="101"/>
        <source>Longitude (-180..+180):</source>
        <translation>Долгота (-180..+180):</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="62"/>
        <location filename="../frm_Main.ui" line="111"/>
        <source>Height (m), optional:</source>
        <translation>Высота (м), необязательно:</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="68"/>
        <location filename="../frm_Main.ui" line="117"/>
        <source>The height above the ellipsoid of the group&apos;s system, in metres; left empty, the point has none</source>
        <translation>Высота над эллипсоидом системы группы, в метрах; если поле пусто, у точки высоты нет</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="82"/>
        <location filename="../frm_Main.cpp" line="52"/>
        <source>SK-42 (Geodetic)</source>
        <translation>СК-42 (геодезические)</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="131"/>
        <location filename="../frm_Main.cpp" line="53"/>
        <source>SK-42 (Gauss-Kruger)</source>
        <translation>СК-42 (Гаусс-Крюгер)</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="140"/>
        <source>X (Proj4) / Y(Gauss-Kruger):</source>
        <translation>X (Proj4) / Y (ГК), восток:</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="150"/>
        <source>Y (Proj4) / X (Gauss-Kruger):</source>
        <translation>Y (Proj4) / X (ГК), север:</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="175"/>
        <source>From WGS84</source>
        <translation>Из WGS84</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="250"/>
        <source>Lists and files...</source>
        <translation>Списки и файлы...</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="251"/>
        <source>Convert a list of points or whole files (Ctrl+O); files dropped onto the window open there too</source>
        <translation>Пересчитать список точек или целые файлы (Ctrl+O); файлы, перетащенные на окно, тоже открываются там</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="269"/>
        <source>Projected Info</source>
        <translation>Проекция</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="306"/>
        <source>Zone:</source>
        <translation>Зона:</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="339"/>
        <source>North</source>
        <translation>Север</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="350"/>
        <source>Sheet</source>
        <translation>Лист</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="351"/>
        <source>Where the point lies on its paper map sheet</source>
        <translation>Где точка лежит на бумажном листе карты</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="238"/>
        <source>Degrees, minutes, seconds</source>
        <translation>Градусы, минуты, секунды</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="239"/>
        <source>Show the latitudes and longitudes in degrees, minutes and seconds</source>
        <translation>Показывать широты и долготы в градусах, минутах и секундах</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="360"/>
        <source>The 1:100,000 map sheet of the point in the chosen system</source>
        <translation>Лист карты масштаба 1:100 000 с точкой в выбранной системе</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="416"/>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="196"/>
        <location filename="../frm_Main.cpp" line="54"/>
        <source>From SK-42</source>
        <translation>Из СК-42</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="372"/>
        <source>Auto clear log</source>
        <translation>Очищать журнал</translation>
    </message>
    <message>
        <location filename="../frm_Main.cpp" line="51"/>
        <source>SK-42</source>
        <translation>СК-42</translation>
    </message>
    <message>
        <location filename="../frm_Main.cpp" line="55"/>
        <source>SK-95</source>
        <translation>СК-95</translation>
    </message>
    <message>
        <location filename="../frm_Main.cpp" line="59"/>
        <source>GSK-2011</source>
        <translation>ГСК-2011</translation>
    </message>
    <message>
        <location filename="../frm_Main.cpp" line="56"/>
        <source>SK-95 (Geodetic)</source>
        <translation>СК-95 (геодезические)</translation>
    </message>
    <message>
        <location filename="../frm_Main.cpp" line="57"/>
        <source>SK-95 (Gauss-Kruger)</source>
        <translation>СК-95 (Гаусс-Крюгер)</translation>
    </message>
    <message>
        <location filename="../frm_Main.cpp" line="58"/>
        <source>From SK-95</source>
        <translation>Из СК-95</translation>
    </message>
    <message>
        <location filename="../frm_Main.cpp" line="60"/>
        <source>GSK-2011 (Geodetic)</source>
        <translation>ГСК-2011 (геодезические)</translation>
    </message>
    <message>
        <location filename="../frm_Main.cpp" line="61"/>
        <source>GSK-2011 (Gauss-Kruger)</source>
        <translation>ГСК-2011 (Гаусс-Крюгер)</translation>
    </message>
    <message>
        <location filename="../frm_Main.cpp" line="62"/>
        <source>From GSK-2011</source>
        <translation>Из ГСК-2011</translation>
    </message>
    <message>
        <location filename="../frm_Main.cpp" line="114"/>
        <source>Open a system...</source>
        <translation>Открыть систему...</translation>
    </message>
    <message>
        <location filename="../frm_Main.cpp" line="115"/>
        <source>Fit a local system...</source>
        <translation>Местная система по точкам...</translation>
    </message>
    <message>
        <location filename="../frm_Main.cpp" line="166"/>
        <source>Open a system</source>
        <translation>Открыть систему</translation>
    </message>
    <message>
        <location filename="../frm_Main.cpp" line="166"/>
        <source>System files (*.sys *.txt);;All files (*)</source>
        <translation>Файлы систем (*.sys *.txt);;Все файлы (*)</translation>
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
        <location filename="../frm_MainPairs.cpp" line="190"/>
        <source>Copy the pair</source>
        <translation>Копировать пару</translation>
    </message>
    <message>
        <location filename="../frm_MainPairs.cpp" line="203"/>
        <source>Copy the transformation</source>
        <translation>Копировать преобразование</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="284"/>
        <source>System</source>
        <translation>Система</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="291"/>
        <source>Zone width</source>
        <translation>Ширина зоны</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="285"/>
        <source>The system of the two groups to the left</source>
        <translation>Система двух групп слева</translation>
    </message>
    <message>
        <location filename="../frm_Main.ui" line="292"/>
        <source>The width of the Gauss-Kruger zones</source>
        <translation>Ширина зон Гаусса-Крюгера</translation>
    </message>
    <message>
        <location filename="../frm_Lists.cpp" line="59"/>
        <source>PZ-90.11 (Geodetic)</source>
        <translation>ПЗ-90.11 (геодезические)</translation>
    </message>
    <message>
        <location filename="../SystemCaptions.cpp" line="22"/>
        <source>%1 (Geodetic)</source>
        <translation>%1 (геодезические)</translation>
    </message>
    <message>
        <location filename="../SystemCaptions.cpp" line="28"/>
        <source>%1 (Gauss-Kruger)</source>
        <translation>%1 (Гаусс-Крюгер)</translation>
    </message>
    <message>
        <location filename="../SystemCaptions.cpp" line="34"/>
        <source>From %1</source>
        <translation>Из %1</translation>
    </message>
</context>
<context>
    <name>TfrmSheetCard</name>
    <message>
        <location filename="../frm_SheetCard.cpp" line="150"/>
        <source>Convert a point to see its sheet.</source>
        <translation>Пересчитайте точку, чтобы увидеть её лист.</translation>
    </message>
    <message>
        <location filename="../frm_SheetCard.cpp" line="204"/>
        <source>True bearing: %1</source>
        <translation>Истинный азимут: %1</translation>
    </message>
    <message>
        <location filename="../frm_SheetCard.cpp" line="242"/>
        <source>SVG drawing (*.svg)</source>
        <translation>Рисунок SVG (*.svg)</translation>
    </message>
    <message>
        <location filename="../frm_SheetCard.cpp" line="242"/>
        <source>PNG image (*.png)</source>
        <translation>Изображение PNG (*.png)</translation>
    </message>
    <message>
        <location filename="../frm_SheetCard.cpp" line="244"/>
        <source>Save the drawing</source>
        <translation>Сохранить рисунок</translation>
    </message>
    <message>
        <location filename="../frm_SheetCard.cpp" line="249"/>
        <source>Could not write %1: %2</source>
        <translation>Не удалось записать %1: %2</translation>
    </message>
    <message>
        <location filename="../frm_SheetCard.cpp" line="260"/>
        <location filename="../SheetCardText.cpp" line="187"/>
        <source>Sheet</source>
        <translation>Лист</translation>
    </message>
    <message>
        <location filename="../frm_SheetCard.cpp" line="263"/>
        <source>Scale</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <location filename="../frm_SheetCard.cpp" line="264"/>
        <source>&amp;Date:</source>
        <translation>&amp;Дата:</translation>
    </message>
    <message>
        <location filename="../frm_SheetCard.cpp" line="265"/>
        <source>&amp;Grid bearing:</source>
        <translation>&amp;Дирекционный угол:</translation>
    </message>
    <message>
        <location filename="../frm_SheetCard.cpp" line="266"/>
        <source>&amp;Compass bearing:</source>
        <translation>&amp;Магнитный азимут:</translation>
    </message>
    <message>
        <location filename="../frm_SheetCard.cpp" line="267"/>
        <source>Save PNG...</source>
        <translation>Сохранить PNG...</translation>
    </message>
    <message>
        <location filename="../frm_SheetCard.cpp" line="268"/>
        <source>Save SVG...</source>
        <translation>Сохранить SVG...</translation>
    </message>
    <message>
        <location filename="../frm_SheetCard.cpp" line="269"/>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="28"/>
        <source>X %1 Y %2</source>
        <translation>X %1 Y %2</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="33"/>
        <source>%1 %2 (X %3 km, Y %4 km; lines every %5 km)</source>
        <translation>%1 %2 (X %3 км, Y %4 км; линии через %5 км)</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="51"/>
        <source>%1 west</source>
        <translation>западное %1</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="52"/>
        <source>%1 east</source>
        <translation>восточное %1</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="64"/>
        <source>%1 (%2 to %3)</source>
        <translation>%1 (с %2 по %3)</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="73"/>
        <location filename="../SheetCardText.cpp" line="76"/>
        <source>Magnetic declination</source>
        <translation>Склонение магнитной стрелки</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="79"/>
        <source>Yearly change of the declination</source>
        <translation>Годовое изменение склонения</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="81"/>
        <source>Direction correction</source>
        <translation>Поправка направления</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="82"/>
        <source>%1 (the declination less the convergence)</source>
        <translation>%1 (склонение минус сближение меридианов)</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="86"/>
        <source>Magnetic model</source>
        <translation>Магнитная модель</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="88"/>
        <source>none, for %1</source>
        <translation>нет, на %1</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="89"/>
        <source>%1, for %2</source>
        <translation>%1, на %2</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="102"/>
        <source>%1, %2-degree zone %3</source>
        <translation>%1, %2-градусная зона %3</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="110"/>
        <source>1:1,000,000</source>
        <translation>1:1 000 000</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="111"/>
        <source>1:500,000</source>
        <translation>1:500 000</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="112"/>
        <source>1:200,000</source>
        <translation>1:200 000</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="113"/>
        <source>1:100,000</source>
        <translation>1:100 000</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="114"/>
        <source>1:50,000</source>
        <translation>1:50 000</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="115"/>
        <source>1:25,000</source>
        <translation>1:25 000</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="116"/>
        <source>1:10,000</source>
        <translation>1:10 000</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="117"/>
        <source>1:5,000</source>
        <translation>1:5 000</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="118"/>
        <source>1:2,000</source>
        <translation>1:2 000</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="147"/>
        <source>%1 is outside the years of the magnetic model %2</source>
        <translation>%1 вне лет действия магнитной модели %2</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="152"/>
        <source>The magnetic model could not be read: %1</source>
        <translation>Не удалось прочитать магнитную модель: %1</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="171"/>
        <source>T</source>
        <comment>true north</comment>
        <translation>И</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="173"/>
        <source>G</source>
        <comment>grid north</comment>
        <translation>С</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="176"/>
        <source>M</source>
        <comment>magnetic north</comment>
        <translation>М</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="188"/>
        <source>Grid</source>
        <translation>Сетка</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="189"/>
        <source>North-west corner</source>
        <translation>Северо-западный угол</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="191"/>
        <source>North-east corner</source>
        <translation>Северо-восточный угол</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="193"/>
        <source>South-west corner</source>
        <translation>Юго-западный угол</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="195"/>
        <source>South-east corner</source>
        <translation>Юго-восточный угол</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="197"/>
        <source>Point</source>
        <translation>Точка</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="198"/>
        <source>%1, zone %2</source>
        <translation>%1, зона %2</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="206"/>
        <location filename="../SheetCardText.cpp" line="214"/>
        <source>Kilometre square</source>
        <translation>Километровый квадрат</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="209"/>
        <source>From the square&apos;s lines</source>
        <translation>От линий квадрата</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="210"/>
        <source>north %1 m (%2 mm), east %3 m (%4 mm)</source>
        <translation>к северу %1 м (%2 мм), к востоку %3 м (%4 мм)</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="215"/>
        <source>no grid lines are printed at this scale</source>
        <translation>на картах этого масштаба сетка не печатается</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="218"/>
        <source>From the south-west corner</source>
        <translation>От юго-западного угла</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="219"/>
        <source>east %1 mm, north %2 mm</source>
        <translation>к востоку %1 мм, к северу %2 мм</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="221"/>
        <source>Meridian convergence</source>
        <translation>Сближение меридианов</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="226"/>
        <source>Zone %1 grid</source>
        <translation>Сетка зоны %1</translation>
    </message>
    <message>
        <location filename="../SheetCardText.cpp" line="227"/>
        <source>%1, square %2 %3</source>
        <translation>%1, квадрат %2 %3</translation>
    </message>
</context>
</TS>

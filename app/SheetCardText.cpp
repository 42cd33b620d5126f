#include "SheetCardText.h"

#include <QCoreApplication>
#include <cmath>

#include "DmsFormat.h"
#include "SystemCaptions.h"
#include "Systems.h"
#include "Zones.h"
#include "u_CoordFromStr.h"

namespace {

// The card's texts are in the card's translation context.
constexpr const char* kContext = "TfrmSheetCard";

// A number with the user's decimal separator.
QString Fixed(double value, int decimals) {
    return QString::number(value, 'f', decimals).replace('.', QChar(DecimalSeparator()));
}

QString Metres(double value) { return Fixed(value, 2); }
QString Millimetres(double value) { return Fixed(value, 1); }

int KilometreDecimals(double spacing) { return spacing < 1000 ? 1 : 0; }

QString Plane(TGridPoint point) {
    return QCoreApplication::translate("TfrmSheetCard", "X %1 Y %2")
        .arg(Metres(point.northing), Metres(point.easting));
}

QString Square(const TGridSquare& square) {
    return QCoreApplication::translate("TfrmSheetCard",
                                       "%1 %2 (X %3 km, Y %4 km; lines every %5 km)")
        .arg(
            GridLineLabel(square.south, square.spacing), GridLineLabel(square.west, square.spacing),
            GridLineValue(square.south, square.spacing), GridLineValue(square.west, square.spacing),
            Fixed(square.spacing / 1000, KilometreDecimals(square.spacing)));
}

// The size of an angle in degrees and minutes to a tenth: "2°24.0′".
QString DegreesMinutes(double degrees) {
    const long long tenths = std::llround(std::fabs(degrees) * 600);
    const QString minutes = Fixed(static_cast<double>(tenths % 600) / 10, 1);
    return QString("%1°%2′").arg(tenths / 600).arg(minutes, 4, QChar('0'));
}

// The angle and the side of true north it turns to.
QString EastOrWest(double degrees) {
    const QString angle = DegreesMinutes(degrees);
    return (degrees < 0 ? QCoreApplication::translate("TfrmSheetCard", "%1 west")
                        : QCoreApplication::translate("TfrmSheetCard", "%1 east"))
        .arg(angle);
}

// As the sheets print the direction correction: with its sign, plus where the compass
// bearing is the smaller.
QString SignedAngle(double degrees) {
    const bool negative = degrees < 0 && std::llround(std::fabs(degrees) * 600) > 0;
    return QString(negative ? "−" : "+") + DegreesMinutes(degrees);
}

QString ModelYears(const TMagneticModelInfo& model) {
    return QCoreApplication::translate("TfrmSheetCard", "%1 (%2 to %3)")
        .arg(QString::fromStdString(model.name), Fixed(model.firstYear, 1),
             Fixed(model.lastYear, 1));
}

// The declination, its yearly change and the direction correction; or why there are none.
void AddCompassLines(const TSheetCompass& compass, QList<TCardLine>& lines) {
    const QString date = QString::fromStdString(IsoDate(compass.date));
    if (!compass.Known()) {
        lines.append({QCoreApplication::translate("TfrmSheetCard", "Magnetic declination"),
                      CompassRefusal(compass)});
    } else {
        lines.append({QCoreApplication::translate("TfrmSheetCard", "Magnetic declination"),
                      EastOrWest(compass.magnetic.value.declination)});
        lines.append(
            {QCoreApplication::translate("TfrmSheetCard", "Yearly change of the declination"),
             EastOrWest(compass.magnetic.value.yearlyChange)});
        lines.append({QCoreApplication::translate("TfrmSheetCard", "Direction correction"),
                      QCoreApplication::translate("TfrmSheetCard",
                                                  "%1 (the declination less the convergence)")
                          .arg(SignedAngle(compass.correction))});
    }
    lines.append({QCoreApplication::translate("TfrmSheetCard", "Magnetic model"),
                  compass.magnetic.refusal == TDeclinationRefusal::NoModel
                      ? QCoreApplication::translate("TfrmSheetCard", "none, for %1").arg(date)
                      : QCoreApplication::translate("TfrmSheetCard", "%1, for %2")
                            .arg(ModelYears(compass.magnetic.model), date)});
}

QString Corner(const TSheetCard& card, int corner, double lat, double lon) {
    return QString("%1 %2 · %3")
        .arg(CornerAngle(lat, true), CornerAngle(lon, false), Plane(card.corners[corner]));
}

}  // namespace

QString SheetGridCaption(const TSheetCard& card) {
    // The system's captions are the main window's.
    return QCoreApplication::translate("TfrmSheetCard", "%1, %2-degree zone %3")
        .arg(PlaneCaption(*card.point.system))
        .arg(WidthDegrees(card.point.width))
        .arg(card.zone);
}

QString SheetScaleCaption(TSheetScale scale) {
    static const char* const kCaptions[SheetScaleCount] = {
        QT_TRANSLATE_NOOP("TfrmSheetCard", "1:1,000,000"),
        QT_TRANSLATE_NOOP("TfrmSheetCard", "1:500,000"),
        QT_TRANSLATE_NOOP("TfrmSheetCard", "1:200,000"),
        QT_TRANSLATE_NOOP("TfrmSheetCard", "1:100,000"),
        QT_TRANSLATE_NOOP("TfrmSheetCard", "1:50,000"),
        QT_TRANSLATE_NOOP("TfrmSheetCard", "1:25,000"),
        QT_TRANSLATE_NOOP("TfrmSheetCard", "1:10,000"),
        QT_TRANSLATE_NOOP("TfrmSheetCard", "1:5,000"),
        QT_TRANSLATE_NOOP("TfrmSheetCard", "1:2,000")};
    return QCoreApplication::translate(kContext, kCaptions[static_cast<int>(scale)]);
}

QString GridLineLabel(double metres, double spacing) {
    const double kilometres = std::fmod(metres / 1000, 100);
    const int decimals = KilometreDecimals(spacing);
    return Fixed(kilometres, decimals).rightJustified(decimals ? 4 : 2, QChar('0'));
}

QString GridLineValue(double metres, double spacing) {
    const long long hundreds = static_cast<long long>(std::floor(metres / 100000));
    const QString rest = GridLineLabel(metres, spacing);
    return hundreds == 0 ? rest : QString("%1 %2").arg(hundreds).arg(rest);
}

QString CornerAngle(double degrees, bool isLatitude) {
    const QChar separator(DecimalSeparator());
    QString text = QString::fromUtf8(FormatDmsMarks(degrees, isLatitude, 2, DecimalSeparator()));
    const qsizetype fraction = text.indexOf(separator), mark = text.indexOf(QString("″"));
    qsizetype end = mark;
    while (end > fraction + 1 && text[end - 1] == '0') --end;
    if (end == fraction + 1) end = fraction;
    return text.remove(end, mark - end);
}

QString CompassRefusal(const TSheetCompass& compass) {
    switch (compass.magnetic.refusal) {
        case TDeclinationRefusal::OutsideModelYears:
            return QCoreApplication::translate("TfrmSheetCard",
                                               "%1 is outside the years of the magnetic model %2")
                .arg(QString::fromStdString(IsoDate(compass.date)),
                     ModelYears(compass.magnetic.model));
        case TDeclinationRefusal::NoModel:
            return QCoreApplication::translate("TfrmSheetCard",
                                               "The magnetic model could not be read: %1")
                .arg(QString::fromStdString(compass.magnetic.detail));
        case TDeclinationRefusal::None:
            break;
    }
    return QString();
}

QString NorthArrowLabel(TNorthArrow arrow, const TSheetCompass& compass) {
    const auto withAngle = [](const QString& letter, double degrees) {
        const long long minutes = std::llround(std::fabs(degrees) * 60);
        return QString("%1 %2%3°%4′")
            .arg(letter, degrees < 0 && minutes > 0 ? QString("−") : QString())
            .arg(minutes / 60)
            .arg(minutes % 60, 2, 10, QChar('0'));
    };
    switch (arrow) {
        case TNorthArrow::True:
            return QCoreApplication::translate("TfrmSheetCard", "T", "true north");
        case TNorthArrow::Grid:
            return withAngle(QCoreApplication::translate("TfrmSheetCard", "G", "grid north"),
                             compass.convergence);
        case TNorthArrow::Magnetic:
            return withAngle(QCoreApplication::translate("TfrmSheetCard", "M", "magnetic north"),
                             compass.magnetic.value.declination);
    }
    return QString();
}

QString BearingText(double degrees) { return Fixed(degrees, 1) + "°"; }

QList<TCardLine> SheetCardLines(const TSheetCard& card) {
    const TSheetBounds& b = card.bounds;
    QList<TCardLine> lines = {
        {QCoreApplication::translate("TfrmSheetCard", "Sheet"), QString::fromStdString(card.sheet)},
        {QCoreApplication::translate("TfrmSheetCard", "Grid"), SheetGridCaption(card)},
        {QCoreApplication::translate("TfrmSheetCard", "North-west corner"),
         Corner(card, 1, b.north, b.west)},
        {QCoreApplication::translate("TfrmSheetCard", "North-east corner"),
         Corner(card, 2, b.north, b.east)},
        {QCoreApplication::translate("TfrmSheetCard", "South-west corner"),
         Corner(card, 0, b.south, b.west)},
        {QCoreApplication::translate("TfrmSheetCard", "South-east corner"),
         Corner(card, 3, b.south, b.east)},
        {QCoreApplication::translate("TfrmSheetCard", "Point"),
         QCoreApplication::translate("TfrmSheetCard", "%1, zone %2")
             .arg(Plane(card.plane))
             .arg(card.zone)},
    };
    const TPaperPoint paper = PaperPoint(card, card.plane);
    if (card.square) {
        const double north = card.plane.northing - card.square->south;
        const double east = card.plane.easting - card.square->west;
        lines.append({QCoreApplication::translate("TfrmSheetCard", "Kilometre square"),
                      Square(*card.square)});
        lines.append(
            {QCoreApplication::translate("TfrmSheetCard", "From the square's lines"),
             QCoreApplication::translate("TfrmSheetCard", "north %1 m (%2 mm), east %3 m (%4 mm)")
                 .arg(Metres(north), Millimetres(PaperMillimetres(card, north)), Metres(east),
                      Millimetres(PaperMillimetres(card, east)))});
    } else {
        lines.append({QCoreApplication::translate("TfrmSheetCard", "Kilometre square"),
                      QCoreApplication::translate("TfrmSheetCard",
                                                  "no grid lines are printed at this scale")});
    }
    lines.append({QCoreApplication::translate("TfrmSheetCard", "From the south-west corner"),
                  QCoreApplication::translate("TfrmSheetCard", "east %1 mm, north %2 mm")
                      .arg(Millimetres(paper.east), Millimetres(paper.north))});
    lines.append({QCoreApplication::translate("TfrmSheetCard", "Meridian convergence"),
                  EastOrWest(card.convergence)});
    if (card.compass) AddCompassLines(*card.compass, lines);
    if (card.neighbour)
        lines.append(
            {QCoreApplication::translate("TfrmSheetCard", "Zone %1 grid").arg(card.neighbour->zone),
             QCoreApplication::translate("TfrmSheetCard", "%1, square %2 %3")
                 .arg(Plane(card.neighbour->point),
                      GridLineLabel(card.neighbour->square.south, card.neighbour->square.spacing),
                      GridLineLabel(card.neighbour->square.west, card.neighbour->square.spacing))});
    return lines;
}

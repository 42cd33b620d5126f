#include "WindowReasons.h"

#include <QCoreApplication>
#include <QStringList>

#include "ConversionWorkflows.h"

namespace {

constexpr const char* kContext = "Reason";

// Every wording a press may show, with its numbers as %1, %2, ...
constexpr const char* kWordings[] = {
    QT_TRANSLATE_NOOP("Reason", "Latitude: %1"),
    QT_TRANSLATE_NOOP("Reason", "Longitude: %1"),
    QT_TRANSLATE_NOOP("Reason", "empty"),
    QT_TRANSLATE_NOOP("Reason", "no digit"),
    QT_TRANSLATE_NOOP("Reason", "a word that is no hemisphere"),
    QT_TRANSLATE_NOOP("Reason", "east or west in a latitude"),
    QT_TRANSLATE_NOOP("Reason", "north or south in a longitude"),
    QT_TRANSLATE_NOOP("Reason", "two opposite hemispheres"),
    QT_TRANSLATE_NOOP("Reason", "a sign inside the angle"),
    QT_TRANSLATE_NOOP("Reason", "more than degrees, minutes and seconds"),
    QT_TRANSLATE_NOOP("Reason", "a number after a decimal fraction"),
    QT_TRANSLATE_NOOP("Reason", "a number beyond the double range"),
    QT_TRANSLATE_NOOP("Reason", "not a number: %1"),
    QT_TRANSLATE_NOOP("Reason", "%1 degrees > %2"),
    QT_TRANSLATE_NOOP("Reason", "%1 minutes > %2"),
    QT_TRANSLATE_NOOP("Reason", "%1 seconds > %2"),
    QT_TRANSLATE_NOOP("Reason", "%1 degrees in all > %2"),
    QT_TRANSLATE_NOOP("Reason", "minutes after minutes"),
    QT_TRANSLATE_NOOP("Reason", "minutes after seconds"),
    QT_TRANSLATE_NOOP("Reason", "seconds after seconds"),
    QT_TRANSLATE_NOOP("Reason", "a number after seconds"),
    QT_TRANSLATE_NOOP("Reason", "X: not a number"),
    QT_TRANSLATE_NOOP("Reason", "Y: not a number"),
    QT_TRANSLATE_NOOP("Reason", "Height: not a number"),
    QT_TRANSLATE_NOOP("Reason", "Height: outside -12 km to +100 km"),
    QT_TRANSLATE_NOOP("Reason", "No zone chosen"),
    QT_TRANSLATE_NOOP("Reason", "X is in no zone"),
    QT_TRANSLATE_NOOP("Reason", "X is in zone %1, not zone %2"),
    QT_TRANSLATE_NOOP("Reason",
                      "More than %2 degrees from the central meridian of zone %1: are X and Y "
                      "swapped?"),
    QT_TRANSLATE_NOOP("Reason",
                      "More than %1 degrees from the central meridian of the plane: are X and "
                      "Y swapped?"),
    QT_TRANSLATE_NOOP("Reason",
                      "X is beyond zone %1: %2-degree zones here have %3 m on the central "
                      "meridian, not %4 m"),
    QT_TRANSLATE_NOOP("Reason", "Not a point of zone %1: the result does not map back to X and Y"),
    QT_TRANSLATE_NOOP("Reason", "Y is south of the equator, but North is ticked"),
    QT_TRANSLATE_NOOP("Reason", "Y is north of the equator, but North is not ticked"),
    QT_TRANSLATE_NOOP("Reason", "PROJ could not convert the point"),
    QT_TRANSLATE_NOOP("Reason", "No sheet at this scale has a frame for the point"),
    QT_TRANSLATE_NOOP("Reason", "PROJ could not convert the corners of the sheet"),
};

QString Translated(const QString& wording, const QStringList& arguments) {
    bool known = false;
    for (const char* w : kWordings) known |= wording == QLatin1String(w);
    QString text =
        known ? QCoreApplication::translate(kContext, wording.toLatin1().constData()) : wording;
    // All at once, so that an argument holding "%1" is left as it is; a wording that
    // shows fewer arguments than the reason has takes only those.
    qsizetype shown = 0;
    while (shown < arguments.size() && shown < 4 &&
           wording.contains(QLatin1Char('%') + QString::number(shown + 1)))
        ++shown;
    const QStringList& a = arguments;
    switch (shown) {
        case 0:
            return text;
        case 1:
            return text.arg(a[0]);
        case 2:
            return text.arg(a[0], a[1]);
        case 3:
            return text.arg(a[0], a[1], a[2]);
        default:
            return text.arg(a[0], a[1], a[2], a[3]);
    }
}

// An angle reader's reason: its rule's wording translated, its numbers or text filled in.
QString TranslatedAngleReason(const TAngleRefusal& refusal) {
    const std::string_view wording = AngleWording(refusal.rule);
    return Translated(
        QString::fromUtf8(wording.data(), static_cast<qsizetype>(wording.size())),
        {QString::fromStdString(refusal.first), QString::fromStdString(refusal.second)});
}

}  // namespace

QString TranslatedReason(const TReason& reason) {
    if (!reason.Failed()) return {};
    QStringList arguments;
    for (const std::string& argument : reason.arguments)
        arguments << QString::fromStdString(argument);
    if (reason.angle.rule != TAngleRule::None) arguments = {TranslatedAngleReason(reason.angle)};
    return Translated(QString::fromStdString(WindowWording(reason)), arguments);
}

QString TranslatedReason(const std::string& english) {
    return Translated(QString::fromStdString(english), {});
}

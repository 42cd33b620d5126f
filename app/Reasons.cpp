#include "Reasons.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace {

constexpr const char* kContext = "Reason";

// Every wording a press may show, with its numbers as %1, %2, ...
constexpr const char* kWordings[] = {
    QT_TRANSLATE_NOOP("Reason", "Latitude"),
    QT_TRANSLATE_NOOP("Reason", "Longitude"),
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
    QT_TRANSLATE_NOOP("Reason", "No zone chosen"),
    QT_TRANSLATE_NOOP("Reason", "X is in no zone"),
    QT_TRANSLATE_NOOP("Reason", "X is in zone %1, not zone %2"),
    QT_TRANSLATE_NOOP("Reason",
                      "More than %1 degrees from the central meridian of zone %2: are X and Y "
                      "swapped?"),
    QT_TRANSLATE_NOOP("Reason", "Not a point of zone %1: the result does not map back to X and Y"),
    QT_TRANSLATE_NOOP("Reason", "PROJ could not convert the point"),
    QT_TRANSLATE_NOOP("Reason", "No sheet at this scale has a frame for the point"),
    QT_TRANSLATE_NOOP("Reason", "PROJ could not convert the corners of the sheet"),
};

QString Translated(const QString& wording, const QStringList& arguments) {
    bool known = false;
    for (const char* w : kWordings) known |= wording == QLatin1String(w);
    QString text =
        known ? QCoreApplication::translate(kContext, wording.toLatin1().constData()) : wording;
    for (const QString& argument : arguments) text = text.arg(argument);
    return text;
}

}  // namespace

QString TranslatedReason(const std::string& english) {
    QString rest = QString::fromStdString(english);
    QString field;
    for (const char* name : {"Latitude", "Longitude"}) {
        const QString prefix = QLatin1String(name) + QLatin1String(": ");
        if (!rest.startsWith(prefix)) continue;
        field = QCoreApplication::translate(kContext, name) + QLatin1String(": ");
        rest = rest.mid(prefix.size());
    }
    const QString quoted = QStringLiteral("not a number: ");
    if (rest.startsWith(quoted))
        return field + Translated(quoted + "%1", {rest.mid(quoted.size())});

    static const QRegularExpression number(QStringLiteral("\\d+(?:\\.\\d+)?(?:e[+-]?\\d+)?"));
    QStringList numbers;
    QString wording;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& match : number.globalMatch(rest)) {
        numbers << match.captured();
        wording +=
            rest.mid(from, match.capturedStart() - from) + '%' + QString::number(numbers.size());
        from = match.capturedEnd();
    }
    wording += rest.mid(from);
    return field + Translated(wording, numbers);
}

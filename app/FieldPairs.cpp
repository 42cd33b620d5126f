#include "FieldPairs.h"

#include <string>
#include <vector>

#include "Cp1251.h"
#include "DmsFormat.h"
#include "u_CoordFromStr.h"

QString PairText(const QString& first, const QString& second) {
    if (first.contains(QChar(0x00B0)) || second.contains(QChar(0x00B0)))
        return first + " " + second;
    return first + (DecimalSeparator() == ',' ? "; " : ", ") + second;
}

// The text in the code page the readers take, one byte per character, with the position
// in the text of each byte, so that the values are cut from the text as pasted.
std::optional<std::pair<QString, QString>> SplitPastedPair(const QString& text, TPairKind kind) {
    std::string bytes;
    std::vector<qsizetype> starts;
    for (qsizetype at = 0; at < text.size();) {
        starts.push_back(at);
        const char32_t codePoint = text.at(at).isHighSurrogate() && at + 1 < text.size()
                                       ? QChar::surrogateToUcs4(text[at], text[at + 1])
                                       : text[at].unicode();
        bytes += Cp1251FromCodePoint(codePoint);
        at += codePoint > 0xFFFF ? 2 : 1;
    }
    starts.push_back(text.size());
    const std::optional<TPairSplit> split = SplitCoordPair(bytes, kind);
    if (!split) return std::nullopt;
    const auto cut = [&](std::size_t begin, std::size_t end) {
        return text.mid(starts[begin], starts[end] - starts[begin]);
    };
    return std::pair{cut(split->firstBegin, split->firstEnd),
                     cut(split->secondBegin, split->secondEnd)};
}

QString DmsDisplay(const QString& degrees, bool isLatitude) {
    double value;
    if (!CoordFromStr(Cp1251FromUtf16(degrees.toStdU16String()), isLatitude, value)) return degrees;
    return QString::fromUtf8(FormatDmsMarks(value, isLatitude, 4, DecimalSeparator()));
}

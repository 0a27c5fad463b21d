/*
 * Reads a help text in one pass and answers lookups from a map keyed by context number. Loading
 * collects lines until the next heading, then stores them as the text of the topic before it. A
 * failure at any point gives nothing rather than a partly filled object, so the lookups need no
 * error path of their own.
 */
#include "platform/storage/HelpFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

namespace qb {

namespace {

QString withoutSurroundingBlankLines(QStringList lines) {
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty()) {
        lines.removeFirst();
    }
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) {
        lines.removeLast();
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

std::optional<HelpFile> HelpFile::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder decode(QStringDecoder::Utf8);
    const QString content = decode(bytes);
    if (decode.hasError()) {
        return std::nullopt;
    }

    // For "[130] The theme list  " the groups are 130 and "The theme list": the lazy second group
    // leaves trailing blanks to the final \s*.
    static const QRegularExpression heading(QStringLiteral("^\\[(\\d+)\\]\\s*(.*?)\\s*$"));
    HelpFile help;
    std::optional<int> current;
    QStringList lines;
    // Runs at each heading and once after the loop, since no heading follows the last topic.
    // Before the first heading current is empty, so the lines gathered so far are dropped.
    const auto finishTopic = [&] {
        if (current) {
            help.topics_[*current].text = withoutSurroundingBlankLines(lines);
        }
        lines.clear();
    };
    for (QString line : content.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
        const QRegularExpressionMatch match = heading.match(line);
        if (!match.hasMatch()) {
            lines.append(line);
            continue;
        }
        finishTopic();
        bool isNumber = false;
        const int number = match.captured(1).toInt(&isNumber);
        // A number too large for int is refused here too, as the pattern limits only the kind of
        // characters, not their count.
        if (!isNumber || help.topics_.contains(number)) {
            return std::nullopt;
        }
        help.topics_[number].title = match.captured(2);
        current = number;
    }
    finishTopic();
    if (!help.hasTopic(generalTopic)) {
        return std::nullopt;
    }
    return help;
}

bool HelpFile::hasTopic(int contextNumber) const {
    return topics_.contains(contextNumber);
}

QString HelpFile::topicTitle(int contextNumber) const {
    return topics_.value(contextNumber).title;
}

QString HelpFile::topicText(int contextNumber) const {
    return topics_.value(contextNumber).text;
}

} // namespace qb

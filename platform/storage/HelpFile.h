#pragma once

#include <QMap>
#include <QString>

#include <optional>

namespace qb {

// The program's help file: topics found by their context number.
//
// The file is UTF-8 text. A line "[130] The theme list" begins topic 130 with its title; the lines
// after it, up to the next such line, are its text. Lines before the first topic describe the file
// and belong to no topic. In a text a blank line separates paragraphs and a line beginning with
// "- " is an item of a list.
class HelpFile {
public:
    // The overview, shown when the help asked for has no topic of its own.
    static constexpr int generalTopic = 100;

    // Nothing when the file cannot be read, is not UTF-8, names a topic twice or has no general
    // topic: the help viewer must always have a topic to fall back on.
    static std::optional<HelpFile> load(const QString& path);

    bool hasTopic(int contextNumber) const;
    // Empty for a number without a topic.
    QString topicTitle(int contextNumber) const;
    // The text without the blank lines around it; empty for a number without a topic.
    QString topicText(int contextNumber) const;

private:
    struct Topic {
        QString title;
        QString text;
    };

    QMap<int, Topic> topics_;
};

} // namespace qb

// The help file reader: a help file it takes always has the general topic to fall back on, and a
// topic's text never begins or ends with a blank line.
#include "fuzz/FuzzSupport.h"
#include "platform/storage/HelpFile.h"

#include <QStringList>

using namespace qb;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const std::optional<HelpFile> help = HelpFile::parse(fuzz::bytesOf(data, size));
    if (!help) {
        return 0;
    }
    fuzz::check(help->hasTopic(HelpFile::generalTopic), "the general topic");
    const QString text = help->topicText(HelpFile::generalTopic);
    const QStringList lines = text.split('\n');
    fuzz::check(text.isEmpty() ||
                    (!lines.first().trimmed().isEmpty() && !lines.last().trimmed().isEmpty()),
                "no blank line around a text");
    return 0;
}

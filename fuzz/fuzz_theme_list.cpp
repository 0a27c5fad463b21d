// The theme list reader: never more wordings than the count announces (nor than a theme count can
// be), and a list it writes reads back as written.
#include "fuzz/FuzzSupport.h"
#include "themes/ThemeListFile.h"

#include <algorithm>
#include <limits>

using namespace qb;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const std::optional<ThemeListFile> list = ThemeListFile::parse(fuzz::bytesOf(data, size));
    if (!list) {
        return 0;
    }
    const qint64 most = std::clamp<qint64>(list->count, 0, std::numeric_limits<qint16>::max());
    fuzz::check(list->wordings.size() <= most, "no more wordings than counted");

    const auto count = qint16(list->wordings.size());
    const std::optional<ThemeListFile> again =
        ThemeListFile::parse(ThemeListFile::serialize(count, list->wordings));
    fuzz::check(again && again->count == count && again->wordings == list->wordings, "round trip");
    return 0;
}

// The line format reader: any bytes decode and split into items; the leading items are the items
// of the whole file; every item a writer writes reads back as itself; numbers never overflow.
#include "fuzz/FuzzSupport.h"
#include "platform/storage/LineFormat.h"

#include <QStringDecoder>

using namespace qb;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString text = lines::decode(bytes);
    const QStringList all = lines::items(text);
    lines::rawLines(bytes);

    // When the whole file is UTF-8 so is any start of it, and the leading items are exactly
    // those of the whole file. The decoder only finds out by decoding.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString asUtf8 = utf8.decode(bytes);
    if (!utf8.hasError()) {
        for (const qsizetype n : {qsizetype(1), qsizetype(2), qsizetype(7), all.size()}) {
            fuzz::check(lines::leadingItems(bytes, n) == all.mid(0, n), "leading items");
        }
    }

    for (const QString& item : all.mid(0, 64)) {
        lines::Writer w;
        w.text(item);
        fuzz::check(lines::items(lines::decode(w.bytes())) == QStringList{item}, "round trip");
        const std::optional<qint64> exact = lines::exactNumber(item);
        fuzz::check(!exact || lines::exactNumber(lines::withSign(*exact)) == exact, "number");
        lines::leadingNumber(item);
    }
    return 0;
}

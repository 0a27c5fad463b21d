// The Like pattern matcher: any pattern and text, with or without an escape character, match in
// bounded time (libFuzzer's timeout), and the UTF-8 and the QString forms agree.
#include "fuzz/FuzzSupport.h"
#include "platform/storage/LikePattern.h"

#include <QStringDecoder>

#include <string_view>

using namespace qb;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    // First byte: the escape character (0 for none); then the pattern, a NUL, the text.
    const char32_t escape = data[0] < 0x80 ? char32_t(data[0]) : 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t split = rest.find('\0');
    const std::string_view pattern = rest.substr(0, split);
    const std::string_view text = split == std::string_view::npos ? "" : rest.substr(split + 1);

    const LikePattern compiled = LikePattern::fromUtf8(pattern, escape);
    const bool matched = compiled.matchesUtf8(text);

    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decodedText = utf8(QByteArrayView(text.data(), qsizetype(text.size())));
    const QString decodedPattern = utf8(QByteArrayView(pattern.data(), qsizetype(pattern.size())));
    if (escape == 0 && !utf8.hasError() && !decodedText.contains(QChar(0xFFFD)) &&
        !decodedPattern.contains(QChar(0xFFFD))) {
        fuzz::check(LikePattern(decodedPattern).matches(decodedText) == matched, "forms agree");
    }
    return 0;
}

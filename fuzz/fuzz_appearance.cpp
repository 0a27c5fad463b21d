// The appearance reader: any bytes either give the ten settings or none, and settings that were
// read are written back so that they read the same.
#include "core/Appearance.h"
#include "core/ProgramState.h"
#include "fuzz/FuzzSupport.h"

using namespace qb;

namespace {

bool same(const AppearanceSettings& a, const AppearanceSettings& b) {
    const auto style = [](const AppearanceSettings::Style& x, const AppearanceSettings::Style& y) {
        return x.value == y.value && x.text == y.text;
    };
    return style(a.bold, b.bold) && style(a.italic, b.italic) && style(a.underline, b.underline) &&
           style(a.strikethru, b.strikethru) && a.fontName == b.fontName &&
           a.fontSize == b.fontSize && a.foreColor == b.foreColor && a.backColor == b.backColor &&
           a.selForeColor == b.selForeColor && a.selBackColor == b.selBackColor;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    AppearanceSettings read;
    if (!Appearance::parse(fuzz::bytesOf(data, size), read)) {
        return 0;
    }
    AppearanceSettings again;
    fuzz::check(Appearance::parse(Appearance::serialize(read), again), "written file reads");
    fuzz::check(same(read, again), "round trip");
    return 0;
}

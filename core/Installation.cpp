#include "core/Installation.h"

#include "core/Appearance.h"
#include "core/FolderFiles.h"
#include "core/FolderNameRule.h"
#include "core/ProgramState.h"
#include "core/Registry.h"
#include "core/ThemeSchema.h"
#include "platform/storage/Files.h"
#include "platform/storage/LineFormat.h"

#include <QDir>

namespace qb {
namespace {

// The editor's design look: Arial 8.25, yellow on navy, selected text white on navy.
QByteArray templateAppearance() {
    AppearanceSettings s;
    s.foreColor = 65535;
    s.backColor = 8388608;
    s.selForeColor = 16777215;
    s.selBackColor = 8388608;
    return Appearance::serialize(s);
}

QByteArray templateRegistry() {
    lines::Writer w;
    w.text(FolderNameRule::reservedFolder).text("0").text("").text("");
    return w.bytes();
}

} // namespace

bool installShippedFiles(const ProgramState& state, Files& files) {
    // A directory in use holds its registry; only without one is it looked into, since a full
    // directory holds tens of thousands of notes.
    QDir dir(state.baseDir);
    if (files.exists(state.path(Registry::fileName)) ||
        (dir.exists() && !dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))) {
        return true;
    }
    if (!QDir().mkpath(state.baseDir)) {
        return false;
    }
    const auto missing = [&](const char* name) { return !files.exists(state.path(name)); };
    bool ok = true;
    if (missing(Registry::fileName)) {
        ok = files.replace(state.path(Registry::fileName), templateRegistry()) && ok;
    }
    if (missing(Appearance::templateName)) {
        ok = files.replace(state.path(Appearance::templateName), templateAppearance()) && ok;
    }
    if (missing(FolderFiles::templateDatabase)) {
        const std::optional<QByteArray> database = themefiles::templateDatabase();
        ok = database && files.replace(state.path(FolderFiles::templateDatabase), *database) && ok;
    }
    if (missing(FolderFiles::templateLock)) {
        ok = files.replace(state.path(FolderFiles::templateLock), {}) && ok;
    }
    return ok;
}

} // namespace qb

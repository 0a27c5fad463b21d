#include "core/Registry.h"

#include "core/BackedUpReplace.h"
#include "core/FolderNameRule.h"
#include "core/ProgramState.h"
#include "platform/storage/Files.h"
#include "platform/storage/LineFormat.h"

#include <limits>

namespace qb {
namespace {

struct Parsed {
    QString folder;
    QString counterText;
    qint32 counter = 0;
    QByteArray carried;
    QString importDir;
};

// Line 3 is kept as raw bytes, so whatever it holds is written back exactly; the other lines are
// taken as items. The counter must be a number: taking a damaged one as 0 would hand out note
// numbers that name existing notes. The folder is held to the rules of a typed name, so that a
// registry written by hand cannot make the program open or write files outside its directory.
std::optional<Parsed> parse(const QByteArray& bytes) {
    const QList<QByteArray> raw = lines::rawLines(bytes);
    if (raw.size() < 2) {
        return std::nullopt;
    }
    Parsed p;
    p.folder = lines::item(lines::decode(raw[0]));
    p.counterText = lines::item(lines::decode(raw[1]));
    const std::optional<qint64> counter = lines::exactNumber(p.counterText);
    const bool reserved =
        p.folder.compare(FolderNameRule::reservedFolder, Qt::CaseInsensitive) == 0;
    if ((!reserved && !FolderNameRule::isUsable(p.folder)) || !counter || *counter < 0 ||
        *counter > std::numeric_limits<qint32>::max()) {
        return std::nullopt;
    }
    p.counter = qint32(*counter);
    if (raw.size() > 2) {
        p.carried = raw[2];
    }
    if (raw.size() > 3) {
        p.importDir = lines::item(lines::decode(raw[3]));
    }
    return p;
}

} // namespace

Registry::Registry(ProgramState& state, Files& files) : state_(state), files_(files) {}

bool Registry::isValid(const QByteArray& bytes) {
    return parse(bytes).has_value();
}

bool Registry::read() {
    const std::optional<QByteArray> bytes = files_.read(state_.path(fileName));
    if (!bytes) {
        return false;
    }
    const std::optional<Parsed> p = parse(*bytes);
    if (!p) {
        return false;
    }
    state_.currentFolder = p->folder;
    state_.counterText = p->counterText;
    state_.counter = p->counter;
    state_.carried = p->carried;
    state_.importDir = p->importDir;
    return true;
}

bool Registry::rewrite(const QString& name) {
    lines::Writer w;
    w.text(state_.currentFolder)
        .text(state_.counterText)
        .raw(state_.carried)
        .text(state_.importDir);
    return replaceWithBackup(files_, state_.path(name), state_.path(backupName), w.bytes());
}

bool Registry::allocateNoteNumber() {
    if (state_.counter == std::numeric_limits<qint32>::max()) {
        return false;
    }
    const qint32 oldCounter = state_.counter;
    const QString oldText = state_.counterText;
    state_.counter = oldCounter + 1;
    state_.counterText = lines::digits(state_.counter);
    if (!rewrite()) {
        state_.counter = oldCounter;
        state_.counterText = oldText;
        return false;
    }
    return true;
}

} // namespace qb

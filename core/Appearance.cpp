/*
 * Keeps the look of the note editor in step between a folder's file, the shared settings in
 * ProgramState and the editor itself. Loading goes from bytes through parse() into
 * state_.appearance, and applyTo() then pushes those settings to the editor. A change runs the
 * other way: the dialog starts from what the editor shows, its result goes to both editor and
 * settings, and rewrite() serializes the settings to the open folder's file. parse() and
 * serialize() share one fixed order of values, so they must be altered together.
 */
#include "core/Appearance.h"

#include "core/BackedUpReplace.h"
#include "core/ProgramState.h"
#include "platform/storage/Files.h"
#include "platform/storage/LineFormat.h"
#include "platform/widgets/ColorNumber.h"
#include "platform/widgets/CommonDialog.h"
#include "platform/widgets/EditorControl.h"

#include <QRegularExpression>
#include <QWidget>

namespace qb {
namespace {

// parse() reads indexes 0 to 9 unchecked once this many lines are known to be there.
constexpr int valueCount = 10;

// Only the exact word "False" is off; other text, even empty or "false", counts as on. The text is
// kept beside the number so that serialize() writes back the word that was read.
AppearanceSettings::Style styleOf(const QString& text) {
    return {text == "False" ? 0 : -1, text};
}

AppearanceSettings::Style styleOf(bool on) {
    return {on ? -1 : 0, on ? QStringLiteral("True") : QStringLiteral("False")};
}

qint32 colourOf(const QString& text) {
    return qint32(lines::leadingNumber(text));
}

// Sizes are written as the user reads them: "12", "9.75".
QString sizeText(double points) {
    // Two decimals are always produced first, so the pattern stops at the point and spares the
    // zeros of whole numbers: 10 becomes "10.00", then "10"; 9.5 becomes "9.50", then "9.5".
    return QString::number(points, 'f', 2).remove(QRegularExpression("\\.?0+$"));
}

void setBackground(QWidget& widget, const QColor& color) {
    QPalette p = widget.palette();
    p.setColor(QPalette::Window, color);
    widget.setPalette(p);
    // Without this a child widget would not fill itself with its own palette's Window colour.
    widget.setAutoFillBackground(true);
}

} // namespace

Appearance::Appearance(ProgramState& state, Files& files) : state_(state), files_(files) {}

bool Appearance::parse(const QByteArray& bytes, AppearanceSettings& settings) {
    const QList<QByteArray> raw = lines::rawLines(bytes);
    // Lines after the tenth are ignored. With fewer, the caller's settings stay untouched, since
    // they are assigned only at the end.
    if (raw.size() < valueCount) {
        return false;
    }
    QStringList v;
    for (int i = 0; i < valueCount; ++i) {
        v << lines::item(lines::decode(raw[i]));
    }
    AppearanceSettings s;
    s.bold = styleOf(v[0]);
    s.italic = styleOf(v[1]);
    s.underline = styleOf(v[2]);
    s.strikethru = styleOf(v[3]);
    s.fontName = v[4];
    s.fontSize = v[5];
    s.foreColor = colourOf(v[6]);
    s.backColor = colourOf(v[7]);
    s.selForeColor = colourOf(v[8]);
    s.selBackColor = colourOf(v[9]);
    settings = s;
    return true;
}

QByteArray Appearance::serialize(const AppearanceSettings& s) {
    lines::Writer w;
    // The styles are written from their text, not their number, in the order parse() indexes them.
    w.text(s.bold.text).text(s.italic.text).text(s.underline.text).text(s.strikethru.text);
    w.text(s.fontName).text(s.fontSize);
    for (qint32 colour : {s.foreColor, s.backColor, s.selForeColor, s.selBackColor}) {
        w.raw(lines::encode(lines::withSign(colour)));
    }
    return w.bytes();
}

bool Appearance::read(const QString& folder) {
    const std::optional<QByteArray> bytes = files_.read(state_.path(folder + extension));
    return bytes && parse(*bytes, state_.appearance);
}

void Appearance::applyTo(EditorControl& editor) {
    const AppearanceSettings& s = state_.appearance;
    const double size = lines::leadingNumber(s.fontSize) > 0 ? s.fontSize.toDouble() : 0;
    if (size > 0) {
        state_.noteFontSize = size;
    }
    editor.setFontBold(s.bold.value != 0);
    editor.setFontItalic(s.italic.value != 0);
    editor.setFontName(s.fontName);
    editor.setFontSize(size);
    editor.setFontStrikethru(s.strikethru.value != 0);
    editor.setFontUnderline(s.underline.value != 0);
    editor.setForeColor(fromColorNumber(s.foreColor));
    editor.setBackColor(fromColorNumber(s.backColor));
    editor.setSelForeColor(fromColorNumber(s.selForeColor));
    editor.setSelBackColor(fromColorNumber(s.selBackColor));
}

bool Appearance::change(Kind kind, CommonDialog& dialog, EditorControl& editor, QWidget& backdrop) {
    // The file must be there to be rewritten; a folder whose file has gone keeps its editor as is.
    if (!files_.exists(state_.folderFile(extension))) {
        return false;
    }
    // A reference to the shared settings: what is assigned below is what rewrite() serializes.
    AppearanceSettings& s = state_.appearance;
    if (kind == Kind::Characters) {
        // Every property the dialog hands back is seeded from the editor first, because all of
        // them are copied back afterwards without asking whether the user cancelled.
        const QFont f = editor.font();
        dialog.setFontName(f.family());
        dialog.setFontSize(f.pointSizeF());
        dialog.setFontBold(f.bold());
        dialog.setFontItalic(f.italic());
        dialog.setFontStrikethru(f.strikeOut());
        dialog.setFontUnderline(f.underline());
        dialog.setColor(editor.foreColor());
        dialog.setFlags(0x8103);
        dialog.showFont();
        editor.setFontName(dialog.fontName());
        editor.setFontSize(dialog.fontSize());
        editor.setFontBold(dialog.fontBold());
        editor.setFontItalic(dialog.fontItalic());
        editor.setFontStrikethru(dialog.fontStrikethru());
        editor.setFontUnderline(dialog.fontUnderline());
        editor.setForeColor(dialog.color());
        s.fontName = dialog.fontName();
        s.fontSize = sizeText(dialog.fontSize());
        if (dialog.fontSize() > 0) {
            state_.noteFontSize = dialog.fontSize();
        }
        s.bold = styleOf(dialog.fontBold());
        s.italic = styleOf(dialog.fontItalic());
        s.underline = styleOf(dialog.fontUnderline());
        s.strikethru = styleOf(dialog.fontStrikethru());
        s.foreColor = toColorNumber(dialog.color());
    } else {
        dialog.setColor(editor.backColor());
        dialog.setFlags(1);
        dialog.showColor();
        editor.setBackColor(dialog.color());
        // The backdrop takes the same colour as the editor; applyTo() does not touch it.
        setBackground(backdrop, dialog.color());
        s.backColor = toColorNumber(dialog.color());
    }
    return rewrite();
}

// The backup has one name whichever folder is open, while the target follows the open folder.
bool Appearance::rewrite() {
    return replaceWithBackup(files_, state_.folderFile(extension), state_.path(backupName),
                             serialize(state_.appearance));
}

} // namespace qb

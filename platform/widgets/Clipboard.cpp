/*
 * Carries the two clipboards: the system one passes everything to Qt and lets the dataChanged
 * signal report its own writes too, while the memory one has to emit changed() itself.
 */
#include "platform/widgets/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace qb {

SystemClipboard::SystemClipboard(QObject* parent)
    : Clipboard(parent), system_(*QGuiApplication::clipboard()) {
    connect(&system_, &QClipboard::dataChanged, this, &Clipboard::changed);
}

bool SystemClipboard::hasText() const {
    const QMimeData* data = system_.mimeData();
    return data != nullptr && data->hasText();
}

QString SystemClipboard::text() const {
    return system_.text();
}

void SystemClipboard::setText(const QString& text) {
    system_.setText(text);
}

void SystemClipboard::clear() {
    system_.clear();
}

void MemoryClipboard::setText(const QString& text) {
    // Kept apart from the text, so a clipboard given an empty text still counts as holding one.
    held_ = true;
    text_ = text;
    emit changed();
}

void MemoryClipboard::clear() {
    held_ = false;
    text_.clear();
    emit changed();
}

} // namespace qb

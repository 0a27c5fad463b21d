#pragma once

#include "core/ThemeSchema.h"

#include <QFile>
#include <QString>

namespace qb::test {

// An empty folder database, as the program ships it, at path (not replacing a file there).
inline bool writeTemplateDatabase(const QString& path) {
    const std::optional<QByteArray> bytes = themefiles::templateDatabase();
    QFile file(path);
    return bytes && !file.exists() && file.open(QIODevice::NewOnly) &&
           file.write(*bytes) == bytes->size();
}

} // namespace qb::test

#pragma once

#include "platform/storage/Database.h"

#include <QByteArray>

#include <optional>

namespace qb::themefiles {

// The table of a new folder's database: the three fields of ThemeFiles.h, nothing more.
inline constexpr char schema[] =
    "CREATE TABLE THEMES (Id TEXT, Commentaires TEXT, Fichier INTEGER);";

// The bytes of the template database a new folder's database is copied from.
inline std::optional<QByteArray> templateDatabase() {
    return Database::build(schema);
}

} // namespace qb::themefiles

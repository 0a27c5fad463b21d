#pragma once

#include "platform/storage/LineFormat.h"

#include <QString>

namespace qb::themefiles {

// The table of a folder's database and its three fields.
inline constexpr char table[] = "THEMES";
inline constexpr char wordingField[] = "Id";
inline constexpr char abstractField[] = "Commentaires";
inline constexpr char noteField[] = "Fichier";

// Every theme's note and spoken comment are named after its note number: "nt" + number + ext.
inline constexpr char notePrefix[] = "nt";
inline constexpr char noteExtension[] = ".bnt";
inline constexpr char vocalExtension[] = ".wav";

inline QString noteFileName(qint64 number) {
    return notePrefix + lines::digits(number) + noteExtension;
}

inline QString vocalFileName(qint64 number) {
    return notePrefix + lines::digits(number) + vocalExtension;
}

inline bool isNoteFileName(const QString& name) {
    return name.startsWith(notePrefix) && name.endsWith(noteExtension);
}

} // namespace qb::themefiles

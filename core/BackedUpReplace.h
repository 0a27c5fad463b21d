#pragma once

#include <QByteArray>
#include <QString>

namespace qb {

class Files;

// Replaces a small file while a copy of its previous content stands under the backup name; the
// copy is gone once the rewrite has ended, whether or not it succeeded, since the target is
// always left whole.
bool replaceWithBackup(Files& files, const QString& target, const QString& backup,
                       const QByteArray& bytes);

} // namespace qb

/*
 * Cuts the typed text into a fixed array of terms and joins one Like clause per term with And,
 * behind a Select on THEMES.
 */
#include "search/AbstractQuery.h"

#include "platform/storage/Database.h"
#include "themes/WordingFilter.h"

#include <QStringList>

namespace qb {

AbstractQuery::AbstractQuery(const QString& typed) {
    qsizetype at = 0;
    // "a b//c" gives "a b", "", "c" and three terms left empty; "a/b/c/d/e/f/g" fills all six and
    // g is never read.
    for (QString& term : terms_) {
        const qsizetype slash = typed.indexOf(u'/', at);
        if (slash < 0) {
            term = typed.mid(at);
            break;
        }
        term = typed.mid(at, slash - at);
        at = slash + 1;
    }
}

QString AbstractQuery::condition() const {
    QStringList clauses;
    for (const QString& term : terms_) {
        clauses << QStringLiteral("(Commentaires Like %1)").arg(sqlQuote('*' + term + '*'));
    }
    return clauses.join(QStringLiteral(" And "));
}

QString AbstractQuery::recordSource() const {
    return QStringLiteral("Select * from THEMES where ") + condition();
}

bool AbstractQuery::acceptsCharacter(QChar c) {
    return c == u'/' || acceptsWordingCharacter(c);
}

} // namespace qb

#pragma once

#include <QChar>
#include <QString>

#include <array>

namespace qb {

// What the user typed into the query box, as the folder database is asked about it: up to six
// terms, each of which the abstract must contain.
class AbstractQuery {
public:
    static constexpr int maxTerms = 6;
    using Terms = std::array<QString, maxTerms>;

    // The terms are cut at each "/"; blanks belong to the term they are in, two "/" in a row give
    // an empty term, and what follows the sixth term is left out.
    explicit AbstractQuery(const QString& typed);

    const Terms& terms() const { return terms_; }

    // Six clauses, always all six: an empty term asks only that the abstract has a value.
    QString condition() const;
    QString recordSource() const;

    // The characters the query box takes: those of a wording, and "/" between the terms. Quotes
    // and the pattern characters * ? # [ ] never get in.
    static bool acceptsCharacter(QChar c);

private:
    Terms terms_;
};

} // namespace qb

#include "themes/ThemeList.h"

#include "platform/storage/CaseFold.h"
#include "platform/storage/LineFormat.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qb {
namespace {

TEST(ThemeList, OrdersAndComparesAsTheDatabaseDoes) {
    struct Case {
        QString a;
        QString b;
        int sign;
    };
    const Case cases[] = {
        {"apple", "APPLE", 0},
        {QString::fromUtf8("École"), QString::fromUtf8("école"), 0},
        // Accents are kept, e acute is not e, but an accented letter sorts beside its plain one:
        // the letters decide first, the accents only between texts alike by their letters.
        {QString::fromUtf8("école"), "ecole", 1},
        {QString::fromUtf8("école"), "Ecoles", -1},
        {QString::fromUtf8("ÉCOLE"), QString::fromUtf8("écolé"), -1},
        {QString::fromUtf8("ézard"), "zebra", -1},
        {QString::fromUtf8("éléphant"), QString::fromUtf8("Zèbre"), -1},
        {QString::fromUtf8("éléphant"), "elan", 1},
        {QString::fromUtf8("Ça"), "cb", -1},
        {QString::fromUtf8("Ñu"), "nv", -1},
        {QString::fromUtf8("Øre"), "ost", -1},
        {QString::fromUtf8("ÿ"), "z", -1},
        // Two letters written as one sort as the two.
        {QString::fromUtf8("Æther"), "aether", 1},
        {QString::fromUtf8("Æther"), "afar", -1},
        {QString::fromUtf8("Straße"), "strasse", 1},
        {QString::fromUtf8("Straße"), "strast", -1},
        // Thorn and the signs of Latin-1 keep their place after the letters.
        {QString::fromUtf8("þorn"), "zz", 1},
        {QString::fromUtf8("a×"), QString::fromUtf8("A×"), 0},
        {"Apple", "apple pie", -1},
        {"a", "B", -1},
        {"", "a", -1},
        {QString("nul") + QChar(0) + "x", "nul", 1},
    };
    // A text of stored bytes cut inside a character compares as it reads, the stray byte above
    // every character, however long the beginning it shares with the other one.
    for (const std::string begin : {"n", "Theme n", "Theme number n"}) {
        SCOPED_TRACE(begin);
        EXPECT_LT(CaseFold::compare(begin + "\xC3\xA9", begin + "\xC3"), 0);
        EXPECT_GT(CaseFold::compare(begin + "\xC3", begin + "\xC3\xA9x"), 0);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.toStdString() + " / " + c.b.toStdString());
        const int got = ThemeList::compare(c.a, c.b);
        EXPECT_EQ((got > 0) - (got < 0), c.sign);
        EXPECT_EQ(ThemeList::compare(c.b, c.a), -got);
        // The database's comparison reads the same texts as UTF-8.
        const int database = CaseFold::compare(c.a.toStdString(), c.b.toStdString());
        EXPECT_EQ((database > 0) - (database < 0), c.sign);
    }
}

// Every short text over a few characters, plain and accented, capital and small, set against an
// order worked out here the long way: first the letters with case and accents aside, then the
// letters with case folded alone. Texts alike on a plain start and apart only further on, or apart
// by their length, are all among them. They are compared as they are and after long plain
// beginnings that are alike with case folded, which the comparison passes several units at a time,
// so that the accents and the differences fall at every place of those units.
TEST(ThemeList, PlainAndAccentedWordingsOrderAsTheirLettersThenTheirFoldedCase) {
    struct Letter {
        QChar c;
        char16_t letter;
        char16_t folded;
    };
    const Letter alphabet[] = {{u'a', u'a', u'a'},           {u'A', u'a', u'a'},
                               {u'b', u'b', u'b'},           {u'e', u'e', u'e'},
                               {u'\u00E9', u'e', u'\u00E9'}, {u'\u00C9', u'e', u'\u00E9'},
                               {u' ', u' ', u' '},           {u'\u00BF', u'\u00BF', u'\u00BF'}};
    struct Text {
        QString text;
        QString letters;
        QString folded;
    };
    std::vector<Text> texts{{}};
    std::size_t from = 0;
    for (int length = 1; length <= 3; ++length) {
        const std::size_t to = texts.size();
        for (std::size_t i = from; i < to; ++i) {
            for (const Letter& l : alphabet) {
                texts.push_back({texts[i].text + l.c, texts[i].letters + QChar(l.letter),
                                 texts[i].folded + QChar(l.folded)});
            }
        }
        from = to;
    }
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    const std::pair<QString, QString> beginnings[] = {
        {"", ""}, {"Theme n", "THEME N"}, {"Theme nu", "Theme nu"}, {"Theme num", "tHEME NUM"}};
    for (const auto& [beginA, beginB] : beginnings) {
        std::vector<std::pair<QString, std::string>> withA;
        std::vector<std::pair<QString, std::string>> withB;
        for (const Text& t : texts) {
            withA.emplace_back(beginA + t.text, (beginA + t.text).toStdString());
            withB.emplace_back(beginB + t.text, (beginB + t.text).toStdString());
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            for (std::size_t j = 0; j < texts.size(); ++j) {
                const int letters = QString::compare(texts[i].letters, texts[j].letters);
                const int expected = sign(
                    letters != 0 ? letters : QString::compare(texts[i].folded, texts[j].folded));
                const int got = sign(ThemeList::compare(withA[i].first, withB[j].first));
                const int database = sign(CaseFold::compare(withA[i].second, withB[j].second));
                if (got != expected || database != expected) {
                    ADD_FAILURE() << withA[i].second << " / " << withB[j].second << ": " << got
                                  << ", " << database << " instead of " << expected;
                    return;
                }
            }
        }
    }
}

TEST(ThemeList, FindsInsertsRemovesAndRenamesInOrder) {
    ThemeList list;
    list.assign({"Cherry", "apple", "Banana"});
    EXPECT_EQ(list.wordings(), QStringList({"apple", "Banana", "Cherry"}));
    EXPECT_EQ(list.find("APPLE"), 0);
    EXPECT_EQ(list.find("cherry"), 2);
    EXPECT_EQ(list.find("Cherr"), -1);
    EXPECT_EQ(list.find("Date"), -1);
    EXPECT_EQ(list.insert("date"), 3);
    EXPECT_EQ(list.insert("Avocado"), 1);
    EXPECT_EQ(list.wordings(), QStringList({"apple", "Avocado", "Banana", "Cherry", "date"}));
    // A renamed entry moves to its new place; the others keep theirs.
    EXPECT_EQ(list.rename(0, "Zucchini"), 4);
    EXPECT_EQ(list.rename(3, "Aubergine"), 0);
    EXPECT_EQ(list.wordings(),
              QStringList({"Aubergine", "Avocado", "Banana", "Cherry", "Zucchini"}));
    list.remove(2);
    EXPECT_EQ(list.wordings(), QStringList({"Aubergine", "Avocado", "Cherry", "Zucchini"}));
    EXPECT_EQ(list.find("banana"), -1);
}

TEST(ThemeList, EqualWordingsFromAFileKeepTheirOrderAndFindGivesTheFirst) {
    ThemeList list;
    list.assign({"b", "Same", "a", "SAME", "same"});
    EXPECT_EQ(list.wordings(), QStringList({"a", "b", "Same", "SAME", "same"}));
    EXPECT_EQ(list.find("same"), 2);
    EXPECT_EQ(list.insert("sAME"), 5);
}

TEST(ThemeList, TellsTheViewOfEachChange) {
    ThemeList list;
    list.assign({"a", "c"});
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
    list.insert("b");
    list.remove(0);
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 1);
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.data(list.index(0), Qt::DisplayRole).toString(), "b");
}

TEST(ThemeList, SerializesTheListFileAsItIsReadBack) {
    ThemeList list;
    EXPECT_EQ(list.serialize(), " 0\r\n");
    list.assign({"Zebra", QString::fromUtf8("école"), "Apple"});
    EXPECT_EQ(list.serialize(), QByteArray(" 3\r\nApple\r\n\xc3\xa9"
                                           "cole\r\nZebra\r\n"));
    // A line written once is kept; a renamed entry is written anew, quoted where it must be.
    list.rename(2, " padded ");
    list.insert("a,b");
    EXPECT_EQ(list.serialize(), QByteArray(" 4\r\n\" padded \"\r\n\"a,b\"\r\nApple\r\n\xc3\xa9"
                                           "cole\r\n"));
    const QStringList back = lines::items(lines::decode(list.serialize()));
    EXPECT_EQ(back, QStringList({"4", " padded ", "a,b", "Apple", QString::fromUtf8("école")}));
}

// The list file is changed line by line once written; it must always read as if written whole.
TEST(ThemeList, AListFileChangedLineByLineEqualsOneWrittenWhole) {
    ThemeList list;
    QStringList start;
    for (int i = 0; i < 50; ++i) {
        start << QString("w%1").arg(i * 37 % 101);
    }
    list.assign(start);
    list.serialize();
    unsigned seed = 7;
    const auto next = [&seed](int below) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % unsigned(below));
    };
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        const QString wording = QString(next(3) == 0 ? " w%1" : "W,%1").arg(next(200));
        switch (list.count() == 0 ? 0 : next(3)) {
        case 0:
            list.insert(wording);
            break;
        case 1:
            list.remove(next(list.count()));
            break;
        default:
            list.rename(next(list.count()), wording);
            break;
        }
        ThemeList whole;
        whole.assign(list.wordings());
        ASSERT_EQ(list.serialize(), whole.serialize());
    }
}

TEST(ThemeList, FindsTheFirstEntryBeginningWithATypedText) {
    ThemeList list;
    list.assign({"0ad", "0ad-data", "apache2", "apache2-bin", "Apt", "zsh"});
    const std::pair<QString, int> cases[] = {
        {"a", 2},  {"APACHE2", 2}, {"apache2-", 3}, {"apt", 4}, {"ap", 2},
        {"b", -1}, {"zz", -1},     {"", -1},        {"0", 0},   {"zsh and more", -1},
    };
    for (const auto& [prefix, at] : cases) {
        SCOPED_TRACE(prefix.toStdString());
        EXPECT_EQ(list.firstWithPrefix(prefix), at);
    }
}

// Typing looks where the list puts a wording: the entries that begin with the typed letters,
// accents and case aside, stand together.
TEST(ThemeList, TypedLettersFindTheirAccentedEntries) {
    ThemeList list;
    list.assign({QString::fromUtf8("Zèbre"), QString::fromUtf8("éléphant"), "Eau", "Ferme",
                 QString::fromUtf8("Élan"), QString::fromUtf8("Æther"), "adder"});
    EXPECT_EQ(list.wordings(),
              QStringList({"adder", QString::fromUtf8("Æther"), "Eau", QString::fromUtf8("Élan"),
                           QString::fromUtf8("éléphant"), "Ferme", QString::fromUtf8("Zèbre")}));
    const std::pair<QString, int> cases[] = {
        {"e", 2},   {QString::fromUtf8("É"), 2},
        {"ele", 4}, {QString::fromUtf8("élé"), 4},
        {"EL", 3},  {"ae", 1},
        {"z", 6},   {QString::fromUtf8("zè"), 6},
        {"ze", 6},  {"elephants", -1},
        {"g", -1},  {QString::fromUtf8("ß"), -1},
    };
    for (const auto& [prefix, at] : cases) {
        SCOPED_TRACE(prefix.toStdString());
        EXPECT_EQ(list.firstWithPrefix(prefix), at);
    }
    EXPECT_EQ(list.find(QString::fromUtf8("ÉLÉPHANT")), 4);
    EXPECT_EQ(list.find("elephant"), -1);
}

TEST(ThemeList, AListAlreadyInOrderIsTakenAsItComes) {
    QStringList sorted;
    for (int i = 0; i < 32767; ++i) {
        sorted << QString("Theme %1").arg(i, 5, 10, QChar('0'));
    }
    ThemeList list;
    list.assign(sorted);
    EXPECT_EQ(list.count(), 32767);
    EXPECT_EQ(list.find("theme 20000"), 20000);
    EXPECT_EQ(list.firstWithPrefix("THEME 3276"), 32760);
}

} // namespace
} // namespace qb

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qb::test {

// Note files in a test's directory, written and read as a user's files would be, apart from the
// program's own writes.
class NoteFiles {
public:
    explicit NoteFiles(const QTemporaryDir& dir) : dir_(dir) {}

    QString write(const QString& name, const QByteArray& bytes) const {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

private:
    const QTemporaryDir& dir_;
};

} // namespace qb::test

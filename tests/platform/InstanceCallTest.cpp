#include "platform/storage/InstanceCall.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace qb {
namespace {

class InstanceCallTest : public testing::Test {
protected:
    QString directory() const { return base_.filePath("quillbox.call"); }
    // Sends bytes to the socket as any process of this user could.
    void send(const QByteArray& bytes) const {
        const int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(directory() + "/call");
        std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
        EXPECT_EQ(::sendto(fd, bytes.constData(), static_cast<size_t>(bytes.size()), 0,
                           reinterpret_cast<const sockaddr*>(&address), sizeof(address)),
                  bytes.size());
        ::close(fd);
    }

    QTemporaryDir base_;
};

TEST_F(InstanceCallTest, ACallReachesTheListeningProgramOnce) {
    InstanceCall listening(directory());
    int calls = 0;
    QObject::connect(&listening, &InstanceCall::called, [&] { ++calls; });
    EXPECT_FALSE(InstanceCall::call(directory())) << "no program listens yet";
    ASSERT_TRUE(listening.listen());
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(directory()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    EXPECT_TRUE(InstanceCall::call(directory()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls == 1; }, 5000));
    EXPECT_TRUE(InstanceCall::call(directory()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls == 2; }, 5000));
}

// Only the one message is taken; anything else sent there is dropped, and the next call is
// still heard.
TEST_F(InstanceCallTest, AnyOtherMessageIsIgnored) {
    InstanceCall listening(directory());
    int calls = 0;
    QObject::connect(&listening, &InstanceCall::called, [&] { ++calls; });
    ASSERT_TRUE(listening.listen());
    for (const QByteArray& other :
         {QByteArray("forwardforward"), QByteArray("forwar"), QByteArray("quit"), QByteArray(""),
          QByteArray("forward\n"), QByteArray(4096, 'x')}) {
        send(other);
    }
    EXPECT_TRUE(InstanceCall::call(directory()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
}

// A socket left by a program that ended is replaced by the next one's; a program that ends takes
// its socket away.
TEST_F(InstanceCallTest, ALeftoverSocketIsReplacedAndAnEndTakesItAway) {
    {
        InstanceCall ended(directory());
        ASSERT_TRUE(ended.listen());
    }
    EXPECT_FALSE(QFile::exists(directory() + "/call"));
    ASSERT_EQ(::mkdir(QFile::encodeName(directory()).constData(), 0700) == 0 || errno == EEXIST,
              true);
    QFile leftover(directory() + "/call");
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    InstanceCall listening(directory());
    int calls = 0;
    QObject::connect(&listening, &InstanceCall::called, [&] { ++calls; });
    ASSERT_TRUE(listening.listen());
    EXPECT_TRUE(InstanceCall::call(directory()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls == 1; }, 5000));
}

// A directory others may enter could hold anyone's socket: the program neither listens nor calls
// there.
TEST_F(InstanceCallTest, ADirectoryOthersMayEnterIsRefused) {
    ASSERT_EQ(::mkdir(QFile::encodeName(directory()).constData(), 0755), 0);
    InstanceCall listening(directory());
    EXPECT_FALSE(listening.listen());
    EXPECT_FALSE(InstanceCall::call(directory()));

    ASSERT_EQ(::rmdir(QFile::encodeName(directory()).constData()), 0);
    ASSERT_TRUE(QFile::link(base_.path(), directory()));
    EXPECT_FALSE(listening.listen()) << "a link to a directory is not the directory";
}

} // namespace
} // namespace qb

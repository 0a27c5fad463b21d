#pragma once

#include <QObject>
#include <QString>

class QClipboard;

namespace qb {

// The clipboard the commands read and fill: whether it holds text, the text, a new text, emptied;
// changed() tells whenever what it holds changes, whoever changed it. The program works on the
// system's clipboard (SystemClipboard), tests on one of their own (MemoryClipboard).
class Clipboard : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool hasText() const = 0;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    virtual void clear() = 0;

signals:
    void changed();
};

// The desktop's clipboard, shared with the other programs.
class SystemClipboard : public Clipboard {
    Q_OBJECT
public:
    explicit SystemClipboard(QObject* parent = nullptr);

    bool hasText() const override;
    QString text() const override;
    void setText(const QString& text) override;
    void clear() override;

private:
    QClipboard& system_;
};

// A clipboard held in memory, which no other program sees.
class MemoryClipboard : public Clipboard {
    Q_OBJECT
public:
    using Clipboard::Clipboard;

    bool hasText() const override { return held_; }
    QString text() const override { return text_; }
    void setText(const QString& text) override;
    void clear() override;

private:
    bool held_ = false;
    QString text_;
};

} // namespace qb

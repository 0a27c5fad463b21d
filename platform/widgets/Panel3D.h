#pragma once

#include <QLabel>

namespace qb {

// A raised 3-D panel with a centred caption.
class Panel3D : public QLabel {
    Q_OBJECT
public:
    explicit Panel3D(const QString& caption = {}, QWidget* parent = nullptr);
};

// A 3-D frame: a sunken border with its caption at the top.
class Frame3D : public QFrame {
    Q_OBJECT
public:
    explicit Frame3D(const QString& caption, QWidget* parent = nullptr);
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

} // namespace qb

#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace veldan {

// The mark of a choice row: a picture stretched over the control (the unselected or the selected
// mark) with an optional letter centred on it in black. A left click emits clicked(row), and so
// do Space and Enter while it has the focus (shown by a ring). Screen readers see a radio button
// whose checked state is SetChecked's.
class OptionMark : public QWidget {
    Q_OBJECT
public:
    OptionMark(int row, QWidget* parent = nullptr);

    int Row() const { return row_; }
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }
    void SetLetter(const QString& letter);
    const QString& Letter() const { return letter_; }
    void SetChecked(bool checked);
    bool IsChecked() const { return checked_; }

    // The built-in mark pictures, used when the document names none: a light round button and
    // the same button filled, drawn at `size` pixels.
    static QImage BuiltInPicture(bool selected, int size = 64);

signals:
    void clicked(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    static QImage DrawBuiltInPicture(bool selected, int size);

    int row_;
    QImage picture_;
    QString letter_;
    bool checked_ = false;
};

}  // namespace veldan

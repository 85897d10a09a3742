#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QPixmap;
class QScrollArea;

namespace veldan {

class SkinForm;
class SkinFrame;

// A larger skinned panel: one skin control (EasyMove on), two inner skin frames placed by the
// owner, and a borderless scrolling picture area ScrollBox1, hidden at creation, holding Image1
// (the guide slides, help pictures and formulary pages).
class MultipleSkinFrame : public QWidget {
    Q_OBJECT
public:
    explicit MultipleSkinFrame(QWidget* parent = nullptr);
    ~MultipleSkinFrame() override;

    void LoadSkin(const QString& fileName);
    void SetValidButtons(const QStringList& ids);
    // The skin control's SetAreaText (1 sets TEXTO, 2 TEXTO2), which repaints.
    void SetAreaText(const QString& id, int which, const QString& text);

    quint32 SkinTolerance() const;
    void SetSkinTolerance(quint32 tolerance);

    // Shows `picture` in Image1 and gives Image1 the picture's size (the scroll area scrolls when
    // the picture is larger than the area).
    void SetPicture(const QPixmap& picture);

    SkinForm* Skin() const { return skin_; }
    SkinFrame* SubSkinFrame1() const { return sub1_; }
    SkinFrame* SubSkinFrame2() const { return sub2_; }
    QScrollArea* ScrollBox1() const { return scrollBox_; }
    QLabel* Image1() const { return image1_; }

private:
    SkinForm* skin_;
    SkinFrame* sub1_;
    SkinFrame* sub2_;
    QScrollArea* scrollBox_;
    QLabel* image1_;
};

}  // namespace veldan

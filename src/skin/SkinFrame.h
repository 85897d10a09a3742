#pragma once

#include <QStringList>
#include <QWidget>
#include <array>

class QLabel;

namespace veldan {

class SkinForm;

// A skinned panel: one skin control that fills the frame (EasyMove on) plus hidden controls its
// owner may use: a stretched picture Image1 and seven labels Label1 to Label7 (white, bold,
// 20-pixel Arial). The frame adds no behaviour; owners reach the skin control through Skin().
class SkinFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr quint32 kBackgroundColor = 2697513;  // $292929

    explicit SkinFrame(QWidget* parent = nullptr);
    ~SkinFrame() override;

    // The skin control's LoadSkin: the frame takes the size and shape of the skin.
    void LoadSkin(const QString& fileName);
    void SetValidButtons(const QStringList& ids);
    const QStringList& ValidButtons() const;

    // The skin control's Tolerance (a colour number); it takes effect at the next LoadSkin.
    quint32 SkinTolerance() const;
    void SetSkinTolerance(quint32 tolerance);

    SkinForm* Skin() const { return skin_; }
    QLabel* Image1() const { return image1_; }
    // n from 1 to 7.
    QLabel* Label(int n) const { return labels_.at(std::size_t(n - 1)); }
    QLabel* Label1() const { return Label(1); }
    QLabel* Label2() const { return Label(2); }
    QLabel* Label3() const { return Label(3); }
    QLabel* Label4() const { return Label(4); }
    QLabel* Label5() const { return Label(5); }
    QLabel* Label6() const { return Label(6); }
    QLabel* Label7() const { return Label(7); }

private:
    SkinForm* skin_;
    QLabel* image1_;
    std::array<QLabel*, 7> labels_{};
};

}  // namespace veldan

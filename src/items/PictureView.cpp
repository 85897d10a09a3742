#include "items/PictureView.h"

#include <QCache>
#include <QPainter>

namespace veldan {
namespace {

// At most this many kilobytes of stretched pictures are kept (some twenty backgrounds).
constexpr int kStretchedCacheKilobytes = 24 * 1024;

}  // namespace

QImage StretchedPicture(const QImage& picture, const QSize& size, qreal ratio) {
    if (picture.isNull() || size.isEmpty()) return {};
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    if (picture.size() == pixels && qFuzzyCompare(picture.devicePixelRatio(), ratio)) return picture;
    static QCache<QString, QImage> cache(kStretchedCacheKilobytes);
    const QString key = QStringLiteral("%1/%2x%3@%4").arg(picture.cacheKey()).arg(size.width()).arg(size.height()).arg(ratio);
    if (const QImage* kept = cache.object(key)) return *kept;
    // Drawn on a transparent (or, for an opaque picture, any) ground with the same painter call
    // as a direct draw: the same pixels, without stretching the picture again at every paint.
    QImage stretched(pixels, picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    stretched.setDevicePixelRatio(ratio);
    stretched.fill(Qt::transparent);
    {
        QPainter painter(&stretched);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), size), picture);
    }
    cache.insert(key, new QImage(stretched), std::max<qsizetype>(1, stretched.sizeInBytes() / 1024));
    return stretched;
}

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void PictureView::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PictureView::paintEvent(QPaintEvent* /*event*/) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), StretchedPicture(picture_, size(), devicePixelRatioF()));
}

}  // namespace veldan

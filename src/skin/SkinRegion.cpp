/*
 * Scans the mask row by row, turns each run of opaque pixels into a rectangle, and gathers the
 * rectangles in a block that is merged into the result whenever it is full and once more at the
 * end.
 */
#include "skin/SkinRegion.h"

#include <algorithm>
#include <vector>

namespace veldan {
namespace {

constexpr int kRectsPerRegion = 2000;
constexpr int kRectGrowth = 100;

struct ChannelBounds {
    int low, high;
    bool Holds(int value) const { return value >= low && value <= high; }
};

// The shift picks the channel: 0 red, 8 green, 16 blue. A key value of 240 with tolerance 32 gives
// 240 to 255, since 272 is capped; tolerance 0 matches the key value alone.
ChannelBounds Bounds(quint32 key, quint32 tolerance, int shift)
{
    const int low = int((key >> shift) & 0xFF);
    return {low, std::min(255, low + int((tolerance >> shift) & 0xFF))};
}

}  // namespace

QRegion BuildRegion(const QImage& mask, quint32 keyColor, quint32 tolerance)
{
    QRegion result;
    if (mask.isNull())
        return result;
    const ChannelBounds red = Bounds(keyColor, tolerance, 0);
    const ChannelBounds green = Bounds(keyColor, tolerance, 8);
    const ChannelBounds blue = Bounds(keyColor, tolerance, 16);
    // Gives every pixel the 32-bit QRgb layout that the row pointer below relies on, whatever
    // format the mask came in.
    const QImage pixels = mask.convertToFormat(QImage::Format_RGB32);

    std::vector<QRect> block;
    block.reserve(kRectGrowth);
    const auto flush = [&] {
        if (block.empty())
            return;
        // Runs of one row never touch or overlap and come sorted by row, then column: the
        // banded form that setRects expects.
        QRegion part;
        part.setRects(block.data(), int(block.size()));
        result += part;
        block.clear();
    };

    const int width = pixels.width();
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        int x = 0;
        // In a row 6 wide with opaque pixels 1, 2 and 5, this yields (1, y, 2, 1) and (5, y, 1,
        // 1).
        while (x < width) {
            while (x < width && red.Holds(qRed(row[x])) && green.Holds(qGreen(row[x])) && blue.Holds(qBlue(row[x])))
                ++x;
            const int start = x;
            while (x < width && !(red.Holds(qRed(row[x])) && green.Holds(qGreen(row[x])) && blue.Holds(qBlue(row[x]))))
                ++x;
            // A row that ends in transparent pixels leaves start at width, with no run to add.
            if (x > start) {
                if (block.size() == block.capacity())
                    block.reserve(block.size() + kRectGrowth);
                block.emplace_back(start, y, x - start, 1);
                if (int(block.size()) == kRectsPerRegion)
                    flush();
            }
        }
    }
    flush();
    return result;
}

}  // namespace veldan

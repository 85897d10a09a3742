/*
 * Picks one scale factor for the whole process and passes it to Qt through the environment, which
 * is why ApplyZoom has to finish before the real application object is created.
 */
#include "app/ScreenZoom.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace veldan {
namespace {

constexpr double kMinZoom = 0.5;
constexpr double kMaxZoom = 4.0;
constexpr char kScaleVariable[] = "QT_SCALE_FACTOR";

}  // namespace

double FitZoom(const QSize& screen) {
    if (screen.width() <= 0 || screen.height() <= 0) return 1.0;
    // The tighter side decides: 1920 by 1080 gives 2.4 and 1.8, so 1.8. The 1e-9 keeps a product
    // like 127.9999999999 from being floored to 1.27.
    const double fit = std::min(double(screen.width()) / kDesignSize.width(), double(screen.height()) / kDesignSize.height());
    // Hundredths, rounded down: the scaled design must never be a pixel larger than the screen.
    return std::clamp(std::floor(fit * 100.0 + 1e-9) / 100.0, kMinZoom, kMaxZoom);
}

double ApplyZoom(double zoom, int& argc, char** argv) {
    if (zoom <= 0) {
        if (qEnvironmentVariableIsSet(kScaleVariable)) {
            bool ok = false;
            const double set = qEnvironmentVariable(kScaleVariable).toDouble(&ok);
            return ok && set > 0 ? set : 1.0;
        }
        QSize screen;
        {
            // The inner block destroys the probe before the factor is set, leaving room for the
            // real application object.
            QGuiApplication probe(argc, argv);
            if (const QScreen* primary = QGuiApplication::primaryScreen()) screen = primary->geometry().size();
        }
        zoom = FitZoom(screen);
    }
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    qputenv(kScaleVariable, QByteArray::number(zoom, 'g', 4));
    return zoom;
}

}  // namespace veldan

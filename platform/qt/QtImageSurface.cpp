/*
 * Makes in-memory pictures that the program draws on through a Qt device context and then turns
 * into its own image type. CreateQtImageSurface checks the request, makes a black 32-bit QImage
 * scaled by the device pixel ratio and records its resolution. The surface opens a QtDC on that
 * image at once, and Finish closes it before the pixels are converted.
 */
#include "platform/qt/QtImageSurface.h"

#include "platform/qt/QtDC.h"

#include <QImage>

#include <cmath>
#include <optional>

namespace {

// 1000 / 25.4 is about 39.37, so 96 pixels per inch is stored as lround(3779.5...) = 3780 dots per
// metre.
constexpr double kInchesPerMetre = 1000.0 / 25.4;

class QtImageSurface final : public ImageSurface {
public:
    explicit QtImageSurface(QImage image) : image_(std::move(image)) { dc_.emplace(image_); }

    gdi::DC& Context() override { return *dc_; }

    gdi::Image Finish() override
    {
        dc_.reset();  // the painter ends before the pixels are read
        return gdi::FromQImage(image_);
    }

private:
    QImage image_;
    std::optional<gdi::QtDC> dc_;
};

}  // namespace

std::unique_ptr<ImageSurface> CreateQtImageSurface(int width, int height, int pixelsPerInchX, int pixelsPerInchY,
                                                   double devicePixelRatio)
{
    const double ratio = devicePixelRatio >= 1.0 ? devicePixelRatio : 1.0;
    // A ratio below 1 counts as 1. For example, 100 × 50 at ratio 1.5 gives 150 × 75 pixels. The
    // product is checked as a double before any int conversion, so an oversized request returns
    // nullptr.
    const double pixelsX = std::ceil(width * ratio);
    const double pixelsY = std::ceil(height * ratio);
    if (width <= 0 || height <= 0 || pixelsPerInchX <= 0 || pixelsPerInchY <= 0
        || pixelsX * pixelsY > static_cast<double>(kMaxImageSurfacePixels))
        return nullptr;
    QImage image(static_cast<int>(pixelsX), static_cast<int>(pixelsY), QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;
    image.fill(Qt::black);
    // The context draws at the given resolution; the painter spreads it over the ratio's pixels.
    image.setDevicePixelRatio(ratio);
    image.setDotsPerMeterX(static_cast<int>(std::lround(pixelsPerInchX * kInchesPerMetre)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(pixelsPerInchY * kInchesPerMetre)));
    return std::make_unique<QtImageSurface>(std::move(image));
}

void InstallQtImageSurface()
{
    SetImageSurfaceFactory(&CreateQtImageSurface);
}

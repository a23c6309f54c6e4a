/*
 * Keeps one process-wide surface factory in a function-local static and routes every surface
 * request through it.
 */
#include "platform/ImageSurface.h"

#include <utility>

namespace {

ImageSurfaceFactory& Factory()
{
    static ImageSurfaceFactory factory;
    return factory;
}

}  // namespace

std::unique_ptr<ImageSurface> CreateImageSurface(int width, int height, int pixelsPerInchX, int pixelsPerInchY,
                                                 double devicePixelRatio)
{
    if (width <= 0 || height <= 0 || !Factory())
        return nullptr;
    // A ratio below 1, zero or negative included, is raised to 1.
    return Factory()(width, height, pixelsPerInchX, pixelsPerInchY, devicePixelRatio >= 1.0 ? devicePixelRatio : 1.0);
}

ImageSurfaceFactory SetImageSurfaceFactory(ImageSurfaceFactory factory)
{
    return std::exchange(Factory(), std::move(factory));
}

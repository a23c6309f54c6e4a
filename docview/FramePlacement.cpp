/*
 * Locates a dial's frames on the page in device coordinates and finds an empty place for a new
 * frame. The hit test, the repaint rectangle and the drawn rectangle all go through FrameDrawRect,
 * which resolves a frame's position against the anchor and the page rectangle before sizing it at
 * the dial's scale, so clicks and repaints match what is drawn. FreePlace works on a pixel picture
 * of the page. It takes the area's most common colour as background, builds a summed-area table of
 * the other pixels, and scores positions on a 4-pixel grid by the drawn pixels each would cover.
 */
#include "docview/FramePlacement.h"

#include "docview/CObjetCadre.h"
#include "model/CCadran.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

namespace {

// The hit test reaches 2 pixels outside the frame; one more covers the dotted outline.
constexpr int kRepaintMargin = 3;

}  // namespace

gdi::Rect FrameDrawRect(const CCadran& dial, const CObjetCadre& frame, const gdi::DC& dc, gdi::Point anchor,
                        const gdi::Rect& pageRect)
{
    // The position is resolved first because the drawn rectangle depends on it.
    const gdi::Point resolved = dial.ResolveFramePosition(frame, anchor, pageRect, dc);
    return frame.GetDrawRect(dc, anchor, resolved, dial.scale);
}

FrameHit HitTestFramesOnPage(CCadran& dial, const gdi::DC& dc, gdi::Point anchor, const gdi::Rect& pageRect,
                             gdi::Point point)
{
    // Frames are tried in the dial's order and the first hit wins, so where frames overlap an
    // earlier one takes the click.
    for (const auto& frame : dial.frames) {
        const gdi::Rect drawn = FrameDrawRect(dial, *frame, dc, anchor, pageRect);
        if (const int zone = CObjetCadre::HitTestRect(drawn, point); zone != 0)
            return {frame.get(), zone, drawn};
    }
    return {};
}

gdi::Rect FrameRepaintRect(const CCadran& dial, const CObjetCadre& frame, const gdi::DC& dc, gdi::Point anchor,
                           const gdi::Rect& pageRect)
{
    // Normalized first, so that inflating grows the rectangle outward even when its edges come
    // inverted.
    gdi::Rect r = FrameDrawRect(dial, frame, dc, anchor, pageRect).Normalized();
    r.Inflate(kRepaintMargin, kRepaintMargin);
    return r;
}

namespace {

// The positions tried are this many pixels apart (and the last one against each edge).
constexpr int kStep = 4;

std::uint32_t MostCommonColour(const gdi::Image& picture, const gdi::Rect& area)
{
    std::unordered_map<std::uint32_t, long long> counts;
    std::uint32_t best = 0;
    long long bestCount = -1;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const std::uint32_t colour = picture.pixels[static_cast<std::size_t>(y) * picture.width + x] & 0xFFFFFFu;
            // Only the low 24 bits count. On a tie the colour that reached the top count first
            // stays: with A and B once each A wins, until B reaches 2.
            if (const long long n = ++counts[colour]; n > bestCount) {
                bestCount = n;
                best = colour;
            }
        }
    return best;
}

std::vector<int> Positions(int from, int last)
{
    std::vector<int> positions;
    // From 0 to 18 gives 0, 4, 8, 12, 16, 18. With a last of 0 the loop adds nothing and only 0 is
    // returned.
    for (int p = from; p < last; p += kStep)
        positions.push_back(p);
    positions.push_back(last);
    return positions;
}

}  // namespace

gdi::Point FreePlace(const gdi::Image& picture, gdi::Size size, const gdi::Rect& requested)
{
    // Clipped to the picture; the early return below still gives the requested, unclipped corner.
    gdi::Rect area = requested;
    area.left = std::max(area.left, 0);
    area.top = std::max(area.top, 0);
    area.right = std::min(area.right, picture.width);
    area.bottom = std::min(area.bottom, picture.height);
    if (picture.IsNull() || picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height ||
        size.cx <= 0 || size.cy <= 0 || size.cx > area.Width() || size.cy > area.Height())
        return {requested.left, requested.top};

    // Drawn pixels summed over every rectangle from area's top-left corner.
    const std::uint32_t background = MostCommonColour(picture, area);
    const int w = area.Width();
    const int h = area.Height();
    // One extra row and column of zeros, so that lookups at x or y of 0 need no bounds tests.
    std::vector<long long> sums(static_cast<std::size_t>(w + 1) * (h + 1), 0);
    const auto at = [&](int x, int y) -> long long& { return sums[static_cast<std::size_t>(y) * (w + 1) + x]; };
    for (int y = 0; y < h; ++y) {
        long long row = 0;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t colour =
                picture.pixels[static_cast<std::size_t>(area.top + y) * picture.width + area.left + x] & 0xFFFFFFu;
            row += colour != background;
            // The cell above plus this row's running count: the drawn pixels in the rectangle from
            // the area's corner up to, but not including, (x + 1, y + 1).
            at(x + 1, y + 1) = at(x + 1, y) + row;
        }
    }

    gdi::Point best{area.left, area.top};
    long long bestDrawn = std::numeric_limits<long long>::max();
    long long bestDistance = std::numeric_limits<long long>::max();
    const int lastX = w - size.cx;
    const int lastY = h - size.cy;
    for (const int y : Positions(0, lastY))
        for (const int x : Positions(0, lastX)) {
            // Four lookups give the drawn pixels under the candidate rectangle in constant time.
            const long long drawn = at(x + size.cx, y + size.cy) - at(x, y + size.cy) - at(x + size.cx, y) + at(x, y);
            // Manhattan distance from the candidate to the nearest of the four extreme positions,
            // which is 0 at each corner.
            const long long distance = std::min({x + y, lastX - x + y, x + lastY - y, lastX - x + lastY - y});
            // The strict comparisons keep the first of equal candidates. Rows are scanned from the
            // top and positions from the left, so the top-left corner wins a tie.
            if (drawn < bestDrawn || (drawn == bestDrawn && distance < bestDistance)) {
                bestDrawn = drawn;
                bestDistance = distance;
                best = {area.left + x, area.top + y};
            }
        }
    return best;
}

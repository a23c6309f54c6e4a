/*
 * Maps each display mode to its page-drawing function through a fixed table of mode and function
 * pairs, searched in order, so a mode missing from the table gets null. The view looks up a
 * renderer, checks whether a mode draws anything, and asks how many sheets its page spans.
 */
#include "docview/PageRenderers.h"

#include "app/Accessors.h"
#include "docview/CHoravelView.h"
#include "docview/CoordinateTables.h"
#include "docview/EotPages.h"
#include "docview/EphemeridesPage.h"
#include "docview/StyleDrawings.h"
#include "docview/SunPathPages.h"
#include "docview/TechnicalSheet.h"
#include "docview/TracingTools.h"

#include <array>

namespace {

// Mode 1: the dial at scale, placed by the view.
void DrawDialAtScalePage(gdi::DC& dc, const gdi::Rect& rect)
{
    // With no view, the page stays blank.
    if (CHoravelView* view = GetView())
        view->DrawDialAtScale(dc, rect);
}

// Pairs a mode number with its renderer; being constexpr, the table is built at compile time.
struct Registration {
    int mode;
    PageRenderer renderer;
};

// One line per renderer that exists.
constexpr std::array kRenderers = {
    Registration{1, DrawDialAtScalePage},
    Registration{3, DrawStylePlan},
    Registration{4, DrawEotAnnualGraph},
    Registration{5, DrawEotTable},
    Registration{7, DrawTechnicalSheet},
    Registration{8, DrawHourCoordinatePage},
    Registration{9, DrawDateCoordinatePage},
    Registration{10, DrawProtractor},
    Registration{11, DrawEotDeclinationCurve},
    Registration{12, DrawStyleAtScale},
    Registration{13, DrawEphemeridesPage},
    Registration{14, DrawEquinoctialTable},
    Registration{15, DrawAzimuthAltitudeGraph},
    Registration{16, DrawAzimuthCircle},
    Registration{17, DrawEquinoctialRule},
    Registration{18, DrawNoonMarkTable},
    Registration{19, DrawEotMonthlyGraph},
    Registration{20, DrawStereographicDiagram},
};

}  // namespace

PageRenderer GetPageRenderer(int mode)
{
    // The first matching entry wins, so a second entry for the same mode would never be reached.
    for (const Registration& r : kRenderers)
        if (r.mode == mode)
            return r.renderer;
    return nullptr;
}

bool HasPageRenderer(int mode)
{
    // Mode 6 has no entry of its own, so GetPageRenderer(6) stays null even when this returns
    // true.
    if (mode == 6)
        return GetPageRenderer(4) && GetPageRenderer(5);
    return GetPageRenderer(mode) != nullptr;
}

int PageSheetCount(int mode)
{
    switch (mode) {
    case 8: return HourCoordinatePageCount();
    case 9: return DateCoordinatePageCount();
    // Every other mode takes one sheet, including a mode with no renderer.
    default: return 1;
    }
}

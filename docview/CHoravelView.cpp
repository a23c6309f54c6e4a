/*
 * Shows the document's pages in a window and on printers. Each display mode has a command that
 * switches to it, and a page renderer draws the page. RecalcLayout computes the drawing, sheet and
 * dial sizes and stores them in the document and the dial. Layouts and toolbar changes asked for
 * while a paint runs (painting_ above zero) wait in pendingLayout_ and pendingToolBar_, and
 * RunDeferred does them when the window calls it. OnDraw builds drawing tools for the device,
 * publishes them in the application context and calls DrawPage. Printing tiles the drawing over
 * sheets, one page per sheet, through OnPrepareDC.
 */
#include "docview/CHoravelView.h"

#include "app/Accessors.h"
#include "app/Translation.h"
#include "docview/CDrawingTools.h"
#include "docview/CHoravelDoc.h"
#include "docview/ColorTable.h"
#include "docview/Exports.h"
#include "docview/PageRenderers.h"
#include "docview/ViewWindow.h"
#include "model/Astronomy.h"
#include "model/CCadran.h"
#include "model/Rounding.h"
#include "platform/Profile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace {

// The command of each display mode, mode 1 first; mode 2 has none.
constexpr std::array<int, CHoravelView::kModeCount> kModeCommands = {
    32813, 0,     32815, 32816, 32846, 32849, 32817, 32850, 32851, 32863,
    32867, 32874, 32879, 32898, 32939, 32942, 32954, 32981, 32987, 32992,
};

constexpr const char* kGeneralSection = "Options\\General";

// The table modes show what the dial has: hour lines or hour points, date arcs or the
// positions of a movable style. Bifilar dials (40 and above) keep the menu's own texts.
std::optional<std::string> TableCommandText(int mode, const CCadran* dial)
{
    // Only modes 8 and 9 of dials with a type code under 40 get a text; nullopt keeps the menu's
    // own.
    if (!dial || dial->typeCode >= 40 || (mode != 8 && mode != 9))
        return std::nullopt;
    // HasHourPoints chooses between the two texts of each of the two modes.
    const bool points = dial->HasHourPoints();
    if (mode == 8)
        return GetTranslatedString(points ? 214 : 213);
    return GetTranslatedString(points ? 215 : 216);
}

// A length in screen pixels of the document's reference resolution, on the device.
int ScaleToDevice(int v, int devicePixelsPerInch, int screenPixelsPerInch)
{
    // A missing resolution leaves the length unscaled. Example: 10 reference pixels at 96 on a 600
    // dpi device give MulDiv(10, 600, 96), about 62.
    if (screenPixelsPerInch <= 0 || devicePixelsPerInch <= 0)
        return v;
    return gdi::MulDiv(v, devicePixelsPerInch, screenPixelsPerInch);
}

}  // namespace

CHoravelView::CHoravelView(ViewWindow* window) : window_(window)
{
    // Colours are loaded before the palette is built from them, and the settings are read before
    // the margins default is published below.
    LoadPaletteColours();
    palette_ = BuildPalette();
    LoadViewSettings(GetProfile());
    InstallCommands();
    AppContext& context = GetAppContext();
    // Code without a pointer to the view reaches it through the context.
    context.view = this;
    context.defaultSymmetricMargins = defaultSymmetricMargins_;
}

CHoravelView::~CHoravelView()
{
    SaveViewSettings(GetProfile());
    AppContext& context = GetAppContext();
    // Cleared only if the pointers still refer to this view and its tools, so another view's are
    // kept.
    if (context.view == this)
        context.view = nullptr;
    if (tools_ && context.drawingTools == tools_.get())
        context.drawingTools = nullptr;
}

int CHoravelView::ModeCommand(int mode)
{
    // Modes are 1-based; an out-of-range mode gives 0, as mode 2 does, since it has no command.
    if (mode < 1 || mode > kModeCount)
        return 0;
    return kModeCommands[static_cast<size_t>(mode - 1)];
}

int CHoravelView::CommandMode(int command)
{
    // Zero means no mode, not mode 2.
    if (command == 0)
        return 0;
    for (size_t i = 0; i < kModeCommands.size(); ++i)
        if (kModeCommands[i] == command)
            return static_cast<int>(i) + 1;
    return 0;
}

void CHoravelView::InstallCommands()
{
    for (int mode = 1; mode <= kModeCount; ++mode) {
        const int id = ModeCommand(mode);
        // Modes without a command get no handlers.
        if (id == 0)
            continue;
        // Switches the mode, lays out from one page (RecalcLayout adds further sheets itself), and
        // repaints.
        commands_.OnCommand(id, [this, mode] {
            SetDisplayMode(mode);
            RecalcLayout(1);
            Invalidate(true);
        });
        // A mode whose page is not drawn by anything yet is not offered.
        commands_.OnUpdate(id, [this, mode](CmdUI& ui) {
            // The text is set only for table modes; the others keep the menu's text.
            ui.Enable(HasPageRenderer(mode));
            if (std::optional<std::string> text = TableCommandText(mode, Dial()))
                ui.SetText(*text);
        });
    }

    using viewlayout::kFirstZoomCommand;
    using viewlayout::kZoomFactors;
    // Zoom commands are consecutive ids, one per factor, so id - kFirstZoomCommand indexes
    // kZoomFactors.
    const int lastZoom = kFirstZoomCommand + static_cast<int>(kZoomFactors.size()) - 1;
    commands_.OnCommandRange(kFirstZoomCommand, lastZoom, [this](int id) {
        SetZoom(kZoomFactors[static_cast<size_t>(id - kFirstZoomCommand)]);
        Invalidate(true);
    });
    commands_.OnUpdateRange(kFirstZoomCommand, lastZoom, [this](CmdUI& ui) {
        ui.Enable();
        // Compared with a tolerance because the zoom is a double.
        ui.SetCheck(NearlyEqual(zoom_, kZoomFactors[static_cast<size_t>(ui.Id() - kFirstZoomCommand)]) ? 1 : 0);
    });
    commands_.OnCommand(viewlayout::kFullFrameCommand, [this] {
        const CHoravelDoc* doc = GetDocument();
        if (!doc)
            return;
        // The zoom that fits the sheet into the client area.
        SetZoom(viewlayout::FullFrameZoom(doc->GetSheetSizePx(), ClientSize()));
        Invalidate(true);
    });

    commands_.OnCommand(kPrintCommand, [this] {
        // The window may be absent, as in drawing for exports; then printing does nothing.
        if (window_)
            window_->Print();
    });
    commands_.OnCommand(kPrintPreviewCommand, [this] {
        if (window_)
            window_->PrintPreview();
    });

    InstallDrawingCommands();
    InstallFrameCommands();
    InstallDialogCommands();
    InstallHelpCommands();
    InstallUpdateHandlers();
    // Export commands go last, into the same command table.
    exports::InstallExportCommands(*this, commands_);
}

bool CHoravelView::SetDisplayMode(int mode)
{
    // Out-of-range modes are refused and leave the mode unchanged.
    if (mode < 1 || mode > kModeCount)
        return false;
    // A page opens at its top, not where the previous one was left.
    if (mode != mode_)
        ScrollToTopLeft();
    mode_ = mode;
    return true;
}

void CHoravelView::SetZoom(double zoom)
{
    // Clamped, then the scroll sizes are recomputed for it.
    zoom_ = viewlayout::ClampZoom(zoom);
    RecalcLayout(1);
}

void CHoravelView::SetDefaultSymmetricMargins(int on)
{
    // Normalised to 0 or 1 and mirrored into the context, where code without the view reads it.
    defaultSymmetricMargins_ = on ? 1 : 0;
    GetAppContext().defaultSymmetricMargins = defaultSymmetricMargins_;
}

void CHoravelView::Invalidate(bool erase)
{
    // Without a window there is nothing to invalidate.
    if (window_)
        window_->Invalidate(erase);
}

gdi::Size CHoravelView::ClientSize() const
{
    // A zero size without a window.
    return window_ ? window_->ClientSize() : gdi::Size{};
}

void CHoravelView::ScrollToTopLeft()
{
    if (window_)
        window_->Scroll(ScrollStep::Start, ScrollStep::Start);
}

// ------------------------------------------------------------------------------- layout

void CHoravelView::RecalcLayout(int pages)
{
    // While painting, only the latest request is kept, and a single deferred run is scheduled
    // however many requests arrive.
    if (painting_ > 0) {
        // Scroll sizes must not change under the paint that is using them.
        pendingLayout_ = pages;
        if (window_ && !deferredScheduled_) {
            deferredScheduled_ = true;
            window_->ScheduleDeferred();
        }
        return;
    }
    CHoravelDoc* doc = GetDocument();
    if (!doc)
        return;

    // The layout uses the printer sheet and the document's reference resolution, not the screen's
    // current one.
    viewlayout::LayoutRequest request;
    request.mode = mode_;
    request.pages = pages;
    request.sheetMm = doc->GetPrinterPageSizeMm();
    request.pixelsPerInchX = doc->GetScreenPixelsPerInchX();
    request.pixelsPerInchY = doc->GetScreenPixelsPerInchY();
    CCadran* dial = doc->GetDial();
    if (dial) {
        // The style length follows the dial's truncation setting.
        bool truncate = dial->styleTruncation != 0;
        double endHeight = 0.0;
        request.dial = viewlayout::DialExtent{dial->width,         dial->height,
                                              dial->scale,         dial->symmetricMargins != 0,
                                              dial->GetStyleLength(truncate, endHeight), dial->styleHeight};
    }
    // No layout leaves every size as it was.
    const std::optional<viewlayout::Layout> layout = viewlayout::ComputeLayout(request);
    if (!layout)
        return;

    // The document refuses sizes of zero or less, and SetPageCount turns counts under 1 into 1.
    doc->SetDrawingSizeMm(layout->drawingMm);
    doc->SetDrawingSizePx(layout->drawingPx);
    doc->SetSheetSizePx(layout->sheetPx);
    doc->SetPageCount(layout->pageCount);
    // A table of several sheets is laid out whole from the start, not from its first paint:
    // every sheet can be scrolled to, copied and printed at once. (Its count depends on the
    // sheet size just set.)
    if (mode_ != kScaleDrawing) {
        // Lays out again with the sheet count; the nested call stops recursing once the count no
        // longer exceeds the pages it was given.
        if (const int sheets = PageSheetCount(mode_); sheets > pages) {
            RecalcLayout(sheets);
            return;
        }
    }
    // The dial rectangle and pixel densities are stored only for the final layout.
    dialRect_ = layout->dialRect;
    if (dial) {
        dial->pixelsPerMmX = layout->pixelsPerMmX;
        dial->pixelsPerMmY = layout->pixelsPerMmY;
        // Only the scale drawing places the dial on the page.
        if (mode_ == kScaleDrawing)
            dial->SetDialRect(dialRect_.left, dialRect_.top, dialRect_.right, dialRect_.bottom);
    }

    if (window_) {
        const gdi::Size client = ClientSize();
        // The scroll range is the zoomed drawing; a page step is half the client area and a line
        // step a fiftieth. An 800 x 600 client gives 400 x 300 and 16 x 12.
        window_->SetScrollSizes(viewlayout::Zoomed(layout->drawingPx, zoom_), {client.cx / 2, client.cy / 2},
                                {client.cx / 50, client.cy / 50});
    }
}

void CHoravelView::OnInitialUpdate()
{
    // The palette is built again if it was empty.
    if (palette_.empty())
        palette_ = BuildPalette();
    RecalcLayout(1);
    // A new document opens at its top left; the same one saved stays where it is.
    if (const CHoravelDoc* doc = GetDocument(); doc && doc->GetGeneration() != shownGeneration_) {
        shownGeneration_ = doc->GetGeneration();
        ScrollToTopLeft();
    }
    Invalidate(false);
}

void CHoravelView::OnUpdate() { Invalidate(false); }

void CHoravelView::RunDeferred()
{
    // Cleared first, so that a request made during this run schedules a new one.
    deferredScheduled_ = false;
    // Still painting: the pending work waits here until another request schedules a run.
    if (painting_ > 0)
        return;
    if (pendingLayout_) {
        const int pages = *pendingLayout_;
        pendingLayout_.reset();
        const CHoravelDoc* doc = GetDocument();
        // Drawing size and page count before the layout, compared afterwards; with no document,
        // nothing is compared.
        const auto before = doc ? std::make_optional(std::make_tuple(doc->GetDrawingSizePx(), doc->GetPageCount()))
                                : std::nullopt;
        const gdi::Rect dialBefore = dialRect_;
        RecalcLayout(pages);
        // Repaint only what changed, or a renderer asking for its layout at every paint
        // would repaint forever.
        if (doc && (before != std::make_tuple(doc->GetDrawingSizePx(), doc->GetPageCount()) || dialBefore != dialRect_))
            Invalidate(false);
    }
    // Runs after the layout, so the toolbar follows the final mode.
    if (pendingToolBar_) {
        pendingToolBar_ = false;
        ShowEphemerisToolBarForMode();
    }
}

void CHoravelView::ShowEphemerisToolBarForMode()
{
    // Nothing to do when the toolbar already matches: shown for the ephemerides mode, hidden for
    // all others.
    if (!window_ || (mode_ == kEphemerides) == window_->IsEphemerisToolBarShown())
        return;
    if (painting_ > 0) {
        // Showing a toolbar changes the client area under the paint.
        pendingToolBar_ = true;
        if (!deferredScheduled_) {
            deferredScheduled_ = true;
            window_->ScheduleDeferred();
        }
        return;
    }
    window_->ToggleEphemerisToolBar();
}

// ------------------------------------------------------------------------------ drawing

void CHoravelView::ResetDrawingTools()
{
    // The context pointer is cleared only if it is this view's tools.
    if (tools_ && GetAppContext().drawingTools == tools_.get())
        GetAppContext().drawingTools = nullptr;
    tools_.reset();
}

void CHoravelView::OnDraw(gdi::DC& dc, const gdi::Rect& clipBox)
{
    // Pens and fonts depend on the resolution as well as on printing; a preview and a print
    // on printers of different resolutions must not share them.
    const bool printing = dc.IsPrinting();
    const int dpiX = dc.GetDeviceCaps(gdi::LOGPIXELSX);
    const int dpiY = dc.GetDeviceCaps(gdi::LOGPIXELSY);
    // Tools are rebuilt whenever the printing state or either resolution differs from the ones
    // they were made for.
    if (!tools_ || toolsPrinting_ != printing || toolsPixelsPerInchX != dpiX || toolsPixelsPerInchY != dpiY) {
        ResetDrawingTools();
        const CHoravelDoc* doc = GetDocument();
        // With a document, the tools also know its reference resolution.
        tools_ = doc ? std::make_unique<CDrawingTools>(dc, doc->GetScreenPixelsPerInchX(), doc->GetScreenPixelsPerInchY())
                     : std::make_unique<CDrawingTools>(dc);
        toolsPrinting_ = printing;
        toolsPixelsPerInchX = dpiX;
        toolsPixelsPerInchY = dpiY;
    }

    AppContext& context = GetAppContext();
    // The previous tools are put back afterwards, so a nested draw leaves the outer one's tools in
    // place.
    CDrawingTools* const previousTools = context.drawingTools;
    context.drawingTools = tools_.get();
    // OnDraw and DrawPage each add one; a DrawPage called directly runs at one and can finish a
    // deferred layout at its end.
    ++painting_;
    DrawPage(dc, clipBox, false);
    --painting_;
    context.drawingTools = previousTools;
}

void CHoravelView::DrawPage(gdi::DC& dc, const gdi::Rect& rect, bool noBackground)
{
    ++painting_;
    const int oldMode = dc.SetBkMode(gdi::TRANSPARENT);
    // Rebuilt at every draw, so colour changes show at once.
    palette_ = BuildPalette();
    dc.SetPalette(palette_);

    const bool printing = dc.IsPrinting();
    // White on paper, palette entry 0 on screen.
    const gdi::COLORREF background = printing ? gdi::RGB(255, 255, 255) : gdi::PALETTEINDEX(0);
    const gdi::COLORREF oldBackground = dc.SetBkColor(background);
    if (!noBackground)
        dc.FillRect(rect, gdi::Brush{gdi::BS_SOLID, background});
    // Sheet boundaries are drawn only on screen, and not into a metafile.
    if (!printing && !noBackground && !metafile_)
        DrawSheetBoundaries(dc);

    const CHoravelDoc* doc = GetDocument();
    gdi::Rect target = rect;
    // With a background and a dial, a renderer without page rectangles draws into the dial
    // rectangle instead of the clip box.
    if (!noBackground && doc && doc->GetDial())
        target = dialRect_;

    const gdi::Size sheetPx = doc ? doc->GetSheetSizePx() : gdi::Size{};
    const std::optional<viewlayout::PageRects> pageRects = viewlayout::PageRectsForMode(mode_, sheetPx);
    // Mode 6 draws mode 4's page in the first rectangle and mode 5's page in the second.
    if (mode_ == 6) {
        if (PageRenderer graph = GetPageRenderer(4))
            graph(dc, pageRects->first);
        if (PageRenderer table = GetPageRenderer(5))
            table(dc, *pageRects->second);
    } else if (PageRenderer renderer = GetPageRenderer(mode_)) {
        // Other modes draw into the mode's page rectangle when it has one, otherwise into target.
        renderer(dc, pageRects ? pageRects->first : target);
    }

    // Page marks go only on printed sheets, and not into a metafile.
    if (printing && !noBackground && !metafile_)
        DrawPageMarks(dc);
    // painting_ is above zero here, so a toolbar change is deferred.
    ShowEphemerisToolBarForMode();

    dc.SetBkColor(oldBackground);
    dc.SetBkMode(oldMode);
    --painting_;
    // A layout asked for by a renderer of a drawing that is not a paint (an export) is done
    // at once.
    if (painting_ == 0 && pendingLayout_ && !window_)
        RunDeferred();
}

void CHoravelView::DrawDialAtScale(gdi::DC& dc, const gdi::Rect& rect)
{
    const CHoravelDoc* doc = GetDocument();
    CCadran* dial = doc ? doc->GetDial() : nullptr;
    // Nothing is drawn until the dial's tables are valid.
    if (!dial || !dial->tablesValid)
        return;

    const int saved = dc.SaveDC();
    const int dpiX = dc.GetDeviceCaps(gdi::LOGPIXELSX);
    const int dpiY = dc.GetDeviceCaps(gdi::LOGPIXELSY);
    // The device's own densities at 25.4 mm per inch; 600 dpi gives about 23.6 pixels per
    // millimetre.
    dial->pixelsPerMmX = dpiX / 25.4;
    dial->pixelsPerMmY = dpiY / 25.4;

    int marginX = 0;
    int marginY = 0;
    if (dial->prefs.doubleFrame) {
        // Frame thickness times dpi x 10 x scale / 254: thickness 5 at 96 dpi and scale 1 gives
        // MulDiv(5, 960, 254), about 19. Negative results become 0.
        marginX = std::max(gdi::MulDiv(dial->prefs.frameThickness, RoundToInt(dpiX * 10 * dial->scale), 254), 0);
        marginY = std::max(gdi::MulDiv(dial->prefs.frameThickness, RoundToInt(dpiY * 10 * dial->scale), 254), 0);
    }
    dial->marginX = marginX;
    dial->marginY = marginY;

    gdi::Rect outer = rect;
    // The rectangle is in reference screen pixels, so on a printer it is scaled to the device.
    if (dc.IsPrinting()) {
        const int screenX = doc->GetScreenPixelsPerInchX();
        const int screenY = doc->GetScreenPixelsPerInchY();
        outer = {ScaleToDevice(rect.left, dpiX, screenX), ScaleToDevice(rect.top, dpiY, screenY),
                 ScaleToDevice(rect.right, dpiX, screenX), ScaleToDevice(rect.bottom, dpiY, screenY)};
    }
    dc.IntersectClipRect(outer);
    // The border is not drawn into a metafile.
    if (!metafile_)
        dial->DrawBorder(dc, outer);

    gdi::Rect inner = outer;
    inner.Deflate(marginX, marginY);
    gdi::Point anchor;
    // The style anchor is taken from the area inside the margins.
    dial->GetStyleAnchorPoint(inner.left, inner.top, inner.right, inner.bottom, anchor.x, anchor.y);
    // Frame objects are drawn in two passes, 0 before the dial and 1 after it; both are clipped
    // only to the outer rectangle.
    dial->DrawFrameObjects(dc, anchor, outer, 0);

    // The dial's lines are clipped to the inner area, and the clip is restored before the second
    // pass.
    const int lines = dc.SaveDC();
    dc.IntersectClipRect(inner);
    dial->Draw(dc, inner);
    dc.RestoreDC(lines);

    dial->DrawFrameObjects(dc, anchor, outer, 1);
    dc.RestoreDC(saved);
}

void CHoravelView::DrawSheetBoundaries(gdi::DC& dc)
{
    const CHoravelDoc* doc = GetDocument();
    if (!doc)
        return;
    const gdi::Size drawing = doc->GetDrawingSizePx();
    const gdi::Size sheet = doc->GetSheetSizePx();
    // A sheet of zero or less would never step forward, so nothing is drawn.
    if (sheet.cx <= 0 || sheet.cy <= 0)
        return;

    const gdi::Pen oldPen = dc.GetCurrentPen();
    // A boundary at the drawing's right or bottom edge is drawn too.
    for (std::int64_t x = sheet.cx; x <= drawing.cx; x += sheet.cx) {
        const int xi = static_cast<int>(x);
        dc.SelectStockPen(gdi::BLACK_PEN);
        // Each boundary is a black line on the last pixel of one sheet and a white line on the
        // first pixel of the next.
        dc.MoveTo(xi - 1, 0);
        dc.LineTo(xi - 1, drawing.cy);
        dc.SelectStockPen(gdi::WHITE_PEN);
        dc.MoveTo(xi, 0);
        dc.LineTo(xi, drawing.cy);
    }
    for (std::int64_t y = sheet.cy; y <= drawing.cy; y += sheet.cy) {
        const int yi = static_cast<int>(y);
        dc.SelectStockPen(gdi::BLACK_PEN);
        dc.MoveTo(0, yi - 1);
        dc.LineTo(drawing.cx, yi - 1);
        dc.SelectStockPen(gdi::WHITE_PEN);
        dc.MoveTo(0, yi);
        dc.LineTo(drawing.cx, yi);
    }
    dc.SelectPen(oldPen);
}

void CHoravelView::DrawPageMarks(gdi::DC& dc)
{
    const CHoravelDoc* doc = GetDocument();
    if (!doc)
        return;
    const viewlayout::SheetGrid grid = viewlayout::GridOf(doc->GetDrawingSizePx(), doc->GetSheetSizePx());
    // A drawing of one sheet, or of none, gets no marks.
    if (grid.columns <= 0 || grid.rows <= 0 || (grid.columns == 1 && grid.rows == 1))
        return;

    const int dpiX = dc.GetDeviceCaps(gdi::LOGPIXELSX);
    const int dpiY = dc.GetDeviceCaps(gdi::LOGPIXELSY);
    // Marks are 10 reference pixels long on the device, scaled by the vertical resolution for both
    // axes.
    const int mark = ScaleToDevice(10, dpiY, doc->GetScreenPixelsPerInchY());
    // On the edges of the printed sheets, where their tiles meet (kept clear of overflow
    // when the marks' size is added).
    const gdi::Size sheetMm = doc->GetPrinterPageSizeMm();
    // Edges are capped at 2^30, so adding the mark size cannot overflow an int.
    const auto x = [&](int j) { return std::min(viewlayout::SheetEdge(j, sheetMm.cx, dpiX), 1 << 30); };
    const auto y = [&](int i) { return std::min(viewlayout::SheetEdge(i, sheetMm.cy, dpiY), 1 << 30); };
    const int right = x(grid.columns);
    const int bottom = y(grid.rows);

    const gdi::Pen oldPen = dc.GetCurrentPen();
    const Profile& profile = GetProfile();
    // Both switches are read from the profile at every printed page.
    if (profile.GetInt(kGeneralSection, "bTraceLimitesPages", 0) != 0) {
        // A sheet keeps the pixels from its own left and top edges up to its neighbours': a
        // limit is drawn on the first pixel after an edge and on the last before it, so that
        // every sheet shows its four.
        dc.SelectPen(gdi::Pen{gdi::PS_DASH, 1, gdi::RGB(255, 0, 0)});
        const auto vertical = [&](int at) {
            dc.MoveTo(at, 0);
            dc.LineTo(at, bottom);
        };
        const auto horizontal = [&](int at) {
            dc.MoveTo(0, at);
            dc.LineTo(right, at);
        };
        // Example: two columns draw at x(0), x(1) - 1, x(1) and x(2) - 1.
        for (int j = 0; j <= grid.columns; ++j) {
            if (j > 0)
                vertical(x(j) - 1);
            if (j < grid.columns)
                vertical(x(j));
        }
        for (int i = 0; i <= grid.rows; ++i) {
            if (i > 0)
                horizontal(y(i) - 1);
            if (i < grid.rows)
                horizontal(y(i));
        }
    }
    if (profile.GetInt(kGeneralSection, "bTraceReperesCoupe", 0) != 0) {
        dc.SelectPen(gdi::Pen{gdi::PS_SOLID, 1, gdi::RGB(255, 0, 0)});
        for (int i = 0; i <= grid.rows; ++i) {
            for (int j = 0; j <= grid.columns; ++j) {
                const int cx = x(j);
                const int cy = y(i);
                // A square of half-side mark around each grid corner, closed back on its first
                // point, with both diagonals drawn after it.
                const gdi::Point square[5] = {{cx - mark, cy - mark}, {cx + mark, cy - mark}, {cx + mark, cy + mark},
                                              {cx - mark, cy + mark}, {cx - mark, cy - mark}};
                dc.Polyline(square, 5);
                dc.MoveTo(cx - mark, cy - mark);
                dc.LineTo(cx + mark, cy + mark);
                dc.MoveTo(cx + mark, cy - mark);
                dc.LineTo(cx - mark, cy + mark);
            }
        }
    }
    dc.SelectPen(oldPen);
}

// ----------------------------------------------------------------------------- printing

int CHoravelView::GetPrintPageCount() const
{
    const CHoravelDoc* doc = GetDocument();
    // At least one page, even without a document.
    return doc ? std::max(doc->GetPageCount(), 1) : 1;
}

bool CHoravelView::PreviewTwoPages() const
{
    const CHoravelDoc* doc = GetDocument();
    // Without a document, a single page is previewed.
    return doc && viewlayout::PreviewTwoPages(doc->GetDrawingSizeMm(), doc->GetPrinterPageSizeMm());
}

void CHoravelView::OnPrepareDC(gdi::DC& dc, int page) const
{
    const CHoravelDoc* doc = GetDocument();
    // Screen drawing keeps the window's own mapping.
    if (!dc.IsPrinting() || !doc)
        return;
    const gdi::Rect sheet = viewlayout::SheetRect(page, doc->GetDrawingSizeMm(), doc->GetPrinterPageSizeMm(),
                                                  dc.GetDeviceCaps(gdi::LOGPIXELSX), dc.GetDeviceCaps(gdi::LOGPIXELSY));
    // The sheet's top left becomes the device origin.
    dc.SetViewportOrg(-sheet.left, -sheet.top);
    // The paper may hold more than the sheet the layout divides by, and a preview page does
    // not clip at all: each page carries its own tile only, so that the tiles abut.
    dc.IntersectClipRect(sheet);
}

void CHoravelView::PrintPage(gdi::DC& dc, int page)
{
    OnPrepareDC(dc, page);
    // After OnPrepareDC, the clip box is the page's own sheet.
    OnDraw(dc, dc.GetClipBox());
}

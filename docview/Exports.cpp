/*
 * Renders the view into contexts other than the screen (an image surface, an enhanced-metafile
 * context or a screen-compatible one) and hands the result to the clipboard, a file or the dial's
 * own DXF writer. Each export follows the same path: measure, build the context, make drawing
 * tools for that context current with ExportTools, put the view or dial into the state the export
 * needs with a scoped guard, draw, and let the guards undo their changes before the result is
 * finished and written. The guards change shared state: the application context's drawing tools,
 * the dial's margins and shape-collecting flag, and the view's metafile mode. They therefore live
 * in inner scopes that close before the output is finished or written. InstallExportCommands binds
 * the five exports to their command ids and enable rules.
 */
#include "docview/Exports.h"

#include "app/Accessors.h"
#include "app/Trace.h"
#include "app/TextHelpers.h"
#include "app/Translation.h"
#include "docview/CDrawingTools.h"
#include "docview/CHoravelDoc.h"
#include "docview/CHoravelView.h"
#include "docview/ColorTable.h"
#include "docview/TablePage.h"
#include "model/CCadran.h"
#include "model/Rounding.h"
#include "platform/Commands.h"
#include "platform/ImageSurface.h"
#include "platform/Paths.h"
#include "platform/ScreenDC.h"
#include "platform/Services.h"
#include "platform/TextFile.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

namespace exports {

namespace {

// The screen a metafile is measured against when the desktop reports none.
constexpr gdi::Size kDefaultScreen{1280, 1024};

// A file that could not be written: said to the user and traced.
void ReportFileNotWritten(const std::filesystem::path& file, const std::string& what, const std::string& error)
{
    // Traced with the raw error text first, then shown to the user as the translated format filled
    // with the path and joined with the error.
    Trace("[ERROR] %s to %s: %s", what.c_str(), file.string().c_str(), error.c_str());
    GetServices().MessageBox(WithReason(FillFormat(GetTranslatedString(1460), {file.string()}), error), "",
                             MB_OK | MB_ICONEXCLAMATION);
}

// Null when there is no document or it has no dial; callers test this before they touch the dial.
CCadran* CurrentDial()
{
    const CHoravelDoc* doc = GetDocument();
    return doc ? doc->GetDial() : nullptr;
}

// Device pixels per logical pixel of the screen: the picture copy is as sharp as the view.
double ScreenPixelRatio()
{
    // A missing screen, or a ratio of 1 or below, counts as 1, so a picture never gets fewer
    // device pixels than logical ones.
    const ScreenInfo screen = GetServices().GetScreen();
    return screen.present && screen.devicePixelRatio > 1.0 ? screen.devicePixelRatio : 1.0;
}

gdi::Size ScreenResolution()
{
    // The document's screen resolution comes first; the application context's is used only when no
    // document is open.
    const CHoravelDoc* doc = GetDocument();
    if (doc)
        return {doc->GetScreenPixelsPerInchX(), doc->GetScreenPixelsPerInchY()};
    const AppContext& context = GetAppContext();
    return {context.screenPixelsPerInchX, context.screenPixelsPerInchY};
}

// The pens and fonts of the export's own context, current while it is drawn.
class ExportTools {
public:
    // Makes tools for dc at the screen resolution current and remembers the ones it replaced,
    // which the destructor puts back; instances therefore have to nest in scopes so that each
    // restores what the previous one set.
    explicit ExportTools(const gdi::DC& dc)
    {
        const gdi::Size ppi = ScreenResolution();
        tools_ = std::make_unique<CDrawingTools>(dc, ppi.cx, ppi.cy);
        previous_ = GetAppContext().drawingTools;
        GetAppContext().drawingTools = tools_.get();
    }
    ~ExportTools() { GetAppContext().drawingTools = previous_; }
    ExportTools(const ExportTools&) = delete;
    ExportTools& operator=(const ExportTools&) = delete;

private:
    // Owns the export's tools, which live exactly as long as they are current.
    std::unique_ptr<CDrawingTools> tools_;
    CDrawingTools* previous_ = nullptr;
};

// The dial laid out at the top left of the drawing for the life of the object, so that a
// copy of the view's size holds all of it.
class DialAtOrigin {
public:
    // With no dial nothing changes and the destructor does nothing. Otherwise the margins are
    // zeroed and the layout recalculated, and the destructor restores the saved value and
    // recalculates again, so the layout after the export is the one before it.
    explicit DialAtOrigin(CHoravelView& view) : view_(view), dial_(CurrentDial())
    {
        if (!dial_)
            return;
        saved_ = dial_->symmetricMargins;
        dial_->symmetricMargins = 0;
        view_.RecalcLayout(1);
    }
    ~DialAtOrigin()
    {
        if (!dial_)
            return;
        dial_->symmetricMargins = saved_;
        view_.RecalcLayout(1);
    }
    DialAtOrigin(const DialAtOrigin&) = delete;
    DialAtOrigin& operator=(const DialAtOrigin&) = delete;

private:
    CHoravelView& view_;
    CCadran* dial_;
    int saved_ = 0;
};

// Keeps the view in metafile mode for the life of the object; copying is deleted so that the mode
// is switched off exactly once.
class MetafileMode {
public:
    explicit MetafileMode(CHoravelView& view) : view_(view) { view_.SetMetafileMode(true); }
    ~MetafileMode() { view_.SetMetafileMode(false); }
    MetafileMode(const MetafileMode&) = delete;
    MetafileMode& operator=(const MetafileMode&) = delete;

private:
    CHoravelView& view_;
};

// Sets the dial's shape-collecting flag while the dial is drawn, and clears it on destruction,
// also when the drawing throws.
class CollectShapes {
public:
    explicit CollectShapes(CCadran& dial) : dial_(dial) { dial_.collectShapes = 1; }
    ~CollectShapes() { dial_.collectShapes = 0; }
    CollectShapes(const CollectShapes&) = delete;
    CollectShapes& operator=(const CollectShapes&) = delete;

private:
    CCadran& dial_;
};

// The frame of a picture of width x height pixels on the device, in 0.01 mm (the edges
// inclusive, so a picture of n pixels spans n - 1 of them).
gdi::Rect FrameOf(int widthPx, int heightPx, const gdi::EmfDevice& device)
{
    // The 64-bit product keeps wide pictures from overflowing int, and a zero resolution gives 0.
    // Example: 100 pixels on a 1280-pixel, 339 mm device give 99 * 339 * 100 / 1280 = 2621
    // hundredths of a millimetre, truncated.
    const auto scale = [](int px, int mm, int res) {
        return res > 0 ? static_cast<int>(std::int64_t{px} * mm * 100 / res) : 0;
    };
    return {0, 0, scale(widthPx - 1, device.millimetres.cx, device.pixels.cx),
            scale(heightPx - 1, device.millimetres.cy, device.pixels.cy)};
}

bool HasDialInScaleDrawing(const CHoravelView& view)
{
    return CurrentDial() && view.GetDisplayMode() == CHoravelView::kScaleDrawing;
}

bool IsTableMode(int mode)
{
    // The same five modes that TableFileName and DefaultTableExportName give a name for.
    return mode == 5 || mode == 6 || mode == 8 || mode == 9 || mode == 18;
}

std::optional<std::filesystem::path> AskSaveFile(std::string filter, const char* defaultExtension,
                                                 std::string initialName = {})
{
    // A cancelled dialog comes back empty, which every caller here turns into a quiet false.
    FileDialogRequest request;
    request.filter = std::move(filter);
    request.defaultExtension = defaultExtension;
    request.initialName = std::move(initialName);
    request.overwritePrompt = true;
    return GetServices().GetSaveFileName(request);
}

}  // namespace

gdi::Size ClipboardDrawingSize(const CHoravelView& view)
{
    // Only the size of the dial's rectangle is returned. With no document the size is 0 x 0, which
    // the copy builders treat as nothing to copy.
    if (HasDialInScaleDrawing(view)) {
        const gdi::Rect& r = view.GetDialRect();
        return {r.Width(), r.Height()};
    }
    const CHoravelDoc* doc = GetDocument();
    return doc ? doc->GetDrawingSizePx() : gdi::Size{};
}

gdi::EmfDevice ReferenceDevice(int pixelsPerInchX, int pixelsPerInchY)
{
    const ScreenInfo screen = GetServices().GetScreen();
    // The screen's own dimensions are used only when both of them are positive.
    const gdi::Size pixels =
        screen.present && screen.widthPx > 0 && screen.heightPx > 0 ? gdi::Size{screen.widthPx, screen.heightPx} : kDefaultScreen;
    // Millimetres from pixels at the given resolution, rounded: 1280 px at 96 ppi give 1280 * 25.4
    // / 96 = 338.67, so 339 mm. A non-positive resolution gives 0.
    const auto mm = [](int px, int ppi) { return ppi > 0 ? RoundToInt(px * 25.4 / ppi) : 0; };
    return {pixels, {mm(pixels.cx, pixelsPerInchX), mm(pixels.cy, pixelsPerInchY)}};
}

std::optional<gdi::Image> BuildClipboardBitmap(CHoravelView& view)
{
    const WaitCursor wait;
    const gdi::Size size = ClipboardDrawingSize(view);
    // Nothing to copy: there is no document, or the drawing is empty.
    if (size.cx <= 0 || size.cy <= 0)
        return std::nullopt;
    const double ratio = ScreenPixelRatio();
    // Device pixels of a side, rounded up. For example, 2100 logical pixels at a ratio of 1.5 make
    // 3150, above kLargeBitmapSide, so the user is asked first.
    const auto pixels = [ratio](int length) { return static_cast<long long>(std::ceil(length * ratio)); };
    if (pixels(size.cx) > kLargeBitmapSide || pixels(size.cy) > kLargeBitmapSide) {
        const std::string question = FillFormat(GetTranslatedString(471),
                                                {std::to_string(pixels(size.cx)), std::to_string(pixels(size.cy))});
        if (GetServices().MessageBox(question, "", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return std::nullopt;
    }
    const gdi::Size ppi = ScreenResolution();
    std::unique_ptr<ImageSurface> surface = CreateImageSurface(size.cx, size.cy, ppi.cx, ppi.cy, ratio);
    if (!surface) {
        // The failure is only traced; the user sees no message, and the command simply copies
        // nothing.
        Trace("[ERROR] The %d x %d picture of the view could not be made.", size.cx, size.cy);
        return std::nullopt;
    }
    {
        // These guards live in an inner scope so that the dial's margins and the drawing tools are
        // restored before Finish. They end in reverse order: the tools first, then the margins.
        const DialAtOrigin origin(view);
        gdi::DC& dc = surface->Context();
        const ExportTools tools(dc);
        // The page's background is laid here and the page drawn without its own, which also
        // leaves out the lines where printer sheets meet: a copy has no sheets.
        const std::vector<gdi::COLORREF> palette = BuildPalette();
        const gdi::Rect rect{0, 0, size.cx, size.cy};
        // The palette's first colour is the page background, or white when the palette is empty.
        dc.FillSolidRect(rect, palette.empty() ? gdi::RGB(255, 255, 255) : palette.front());
        view.DrawPage(dc, rect, true);
    }
    return surface->Finish();
}

std::optional<gdi::Image> RenderDialRect(CHoravelView& view)
{
    if (!HasDialInScaleDrawing(view))
        return std::nullopt;
    const gdi::Rect rect = view.GetDialRect();
    const gdi::Size ppi = ScreenResolution();
    std::unique_ptr<ImageSurface> surface = CreateImageSurface(rect.Width(), rect.Height(), ppi.cx, ppi.cy);
    if (!surface)
        return std::nullopt;
    {
        gdi::DC& dc = surface->Context();
        const ExportTools tools(dc);
        const std::vector<gdi::COLORREF> palette = BuildPalette();
        dc.FillSolidRect({0, 0, rect.Width(), rect.Height()}, palette.empty() ? gdi::RGB(255, 255, 255) : palette.front());
        // Moves the drawing so that the rectangle's top-left corner lands on the surface's origin.
        // The fill above comes first because it is given in surface coordinates.
        dc.SetViewportOrg(-rect.left, -rect.top);
        view.DrawPage(dc, rect, true);
    }
    return surface->Finish();
}

std::string BuildEnhMetafile(CHoravelView& view)
{
    const WaitCursor wait;
    // Made before the size is measured, so the size and the drawing both come from the layout with
    // zeroed margins; the margins stay zeroed until after Close.
    const DialAtOrigin origin(view);
    const gdi::Size size = ClipboardDrawingSize(view);
    if (size.cx <= 0 || size.cy <= 0)
        return {};
    const gdi::Size ppi = ScreenResolution();
    const std::unique_ptr<gdi::DC> reference = CreateScreenCompatibleDC(ppi.cx, ppi.cy);
    const gdi::EmfDevice device = ReferenceDevice(ppi.cx, ppi.cy);
    // The explicit length keeps the embedded nulls that a metafile description must hold; a view
    // built from the bare literal would stop at its first null.
    gdi::EmfDC emf(*reference, device, std::string_view("Horavel\0\0", 9), FrameOf(size.cx, size.cy, device));
    {
        const ExportTools tools(emf);
        const MetafileMode metafile(view);
        // Unlike the bitmap copy, no background is filled here and DrawPage gets false.
        view.DrawPage(emf, {0, 0, size.cx, size.cy}, false);
    }
    // Closed after the inner scope, once metafile mode is off and the tools are restored; empty
    // bytes mean failure and are passed on as such.
    std::string bytes = emf.Close();
    if (bytes.empty())
        Trace("[ERROR] The metafile of the view could not be made.");
    return bytes;
}

bool ExportEmfFile(CHoravelView& view)
{
    // Fetched before the check, which only passes with a dial present, so it is non-null wherever
    // it is used.
    CCadran* dial = CurrentDial();
    if (!HasDialInScaleDrawing(view))
        return false;
    const std::optional<std::filesystem::path> file = AskSaveFile(GetTranslatedString(565), "*.emf");
    if (!file)
        return false;

    const WaitCursor wait;
    const gdi::Size ppi = ScreenResolution();
    const std::unique_ptr<gdi::DC> reference = CreateScreenCompatibleDC(ppi.cx, ppi.cy);
    const gdi::EmfDevice device = ReferenceDevice(ppi.cx, ppi.cy);
    const gdi::Rect r = view.GetDialRect();
    // The edges are inclusive: a rectangle from 10 to 109 is 100 pixels wide, and FrameOf then
    // spans 99 of them.
    const int width = r.right - r.left + 1;
    const int height = r.bottom - r.top + 1;
    std::string typeName;
    dial->GetTypeName(typeName, true, false);
    // The application part, a null, the dial's type name, then two nulls, which is the layout of
    // an enhanced metafile's description; std::string keeps the nulls.
    std::string description = "Horavel";
    description += '\0';
    description += typeName;
    description += '\0';
    description += '\0';

    gdi::EmfDC emf(*reference, device, description, FrameOf(width, height, device));
    {
        // The dial's rectangle may lie away from the drawing's corner (centred margins):
        // the picture starts at its corner, where its frame starts.
        emf.SetWindowOrg(r.left, r.top);
        // Filled after SetWindowOrg, so the white rectangle is given in the dial's own coordinates
        // and covers exactly the inclusive width and height.
        emf.FillSolidRect({r.left, r.top, r.left + width, r.top + height}, gdi::RGB(255, 255, 255));
        const ExportTools tools(emf);
        const MetafileMode metafile(view);
        view.DrawDialAtScale(emf, r);
    }
    // Empty bytes are reported as a size failure; otherwise a failed write fills error, and in
    // either case the user is told.
    const std::string bytes = emf.Close();
    std::string error;
    if (bytes.empty())
        error = "the metafile grew too large";
    else if (textfile::WriteAtomic(*file, bytes, &error))
        return true;
    ReportFileNotWritten(*file, "EMF export", error);
    return false;
}

bool ExportDxfFile(CHoravelView& view)
{
    CCadran* dial = CurrentDial();
    if (!HasDialInScaleDrawing(view))
        return false;
    const std::optional<std::filesystem::path> file = AskSaveFile(GetTranslatedString(564), "*.dxf");
    if (!file)
        return false;

    const WaitCursor wait;
    const gdi::Size ppi = ScreenResolution();
    const std::unique_ptr<gdi::DC> dc = CreateScreenCompatibleDC(ppi.cx, ppi.cy);
    const gdi::Rect r = view.GetDialRect();
    // Shapes left from an earlier export are dropped first, so the file holds only the shapes of
    // this drawing.
    dial->ClearExportShapes();
    dc->FillSolidRect({0, 0, r.right - r.left + 1, r.bottom - r.top + 1}, gdi::RGB(255, 255, 255));
    {
        const ExportTools tools(*dc);
        const CollectShapes collect(*dial);
        view.DrawDialAtScale(*dc, r);
    }
    std::string error;
    // Written after the scope, once shape collection is switched off and the previous tools are
    // current again.
    if (dial->ExportDxf(*file, &error))
        return true;
    ReportFileNotWritten(*file, "DXF export", error);
    return false;
}

std::string TableFileName(const CHoravelView& view)
{
    const CCadran* dial = CurrentDial();
    // A missing dial counts as one without hour points.
    const bool points = dial && dial->HasHourPoints();
    switch (view.GetDisplayMode()) {
    case 5:
    case 6: return paths::kEotTableFile;
    // Mode 8 picks between its two tables on HasHourPoints, the same test the mode-8 page uses
    // when it draws.
    case 8: return points ? paths::kHourPointTableFile : paths::kHourLineTableFile;
    case 9: return points ? paths::kMobileStyleTableFile : paths::kDateArcTableFile;
    case 18: return paths::kNoonMarkTableFile;
    default: return {};
    }
}

std::string DefaultTableExportName(const CHoravelView& view)
{
    const CCadran* dial = CurrentDial();
    switch (view.GetDisplayMode()) {
    case 5:
    case 6: return GetTranslatedString(164);
    case 8: return GetTranslatedString(162);
    case 9: return dial && dial->HasHourPoints() ? GetTranslatedString(165) : GetTranslatedString(163);
    case 18: return GetTranslatedString(167);
    default: return {};
    }
}

bool ExportTableText(CHoravelView& view)
{
    if (!CurrentDial() || !IsTableMode(view.GetDisplayMode()))
        return false;
    // No default extension is given; the proposed name is the translated one for the current mode.
    const std::optional<std::filesystem::path> file = AskSaveFile(GetTranslatedString(61936), "", DefaultTableExportName(view));
    if (!file)
        return false;

    // The page is drawn again here and its rows kept in this copy's memory: the table files
    // of the data folder are shared with every other copy of the program, and may hold
    // another dial's table or, where they cannot be written, an older one.
    const std::string name = TableFileName(view);
    std::string bytes;
    {
        // The capture exists only while the page is drawn. Since rows points into it, its text is
        // copied into bytes before the scope ends.
        const tablepage::TableCapture capture;
        const gdi::Size ppi = ScreenResolution();
        const std::unique_ptr<gdi::DC> dc = CreateScreenCompatibleDC(ppi.cx, ppi.cy);
        const ExportTools tools(*dc);
        // The document is non-null here, because CurrentDial returned a dial above.
        const gdi::Size drawing = GetDocument()->GetDrawingSizePx();
        // Drawn into a throwaway screen-compatible context; only the captured rows are kept.
        view.DrawPage(*dc, {0, 0, drawing.cx, drawing.cy}, true);
        const std::string* rows = capture.Find(name);
        if (rows == nullptr) {
            // Nothing is created: a table that made no rows must not pass for an empty one.
            Trace("[ERROR] Table export: the page of mode %d made no %s", view.GetDisplayMode(), name.c_str());
            GetServices().MessageBox(GetTranslatedString(1461), "", MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        bytes = *rows;
    }
    std::string error;
    // Written only after the capture is gone; a failed write reports its reason through error.
    if (textfile::WriteAtomic(*file, bytes, &error))
        return true;
    ReportFileNotWritten(*file, "Table export", error);
    return false;
}

void InstallExportCommands(CHoravelView& view, CommandTable& table)
{
    // Lambdas without captures convert to these function pointers, which lets the command table be
    // static constexpr.
    struct ExportCommand {
        int id;
        bool (*enabled)(const CHoravelView&);
        void (*run)(CHoravelView&);
    };
    // Both copy commands are always enabled; with nothing to copy they produce nothing.
    static constexpr std::array kCommands = {
        ExportCommand{kCopyBitmapCommand, [](const CHoravelView&) { return true; },
                      [](CHoravelView& v) {
                          const std::optional<gdi::Image> image = BuildClipboardBitmap(v);
                          if (!image)
                              return;
                          // Its density keeps the drawing's size on paper wherever it is pasted.
                          const gdi::Size ppi = ScreenResolution();
                          const double ratio = ScreenPixelRatio();
                          // The density is the screen resolution times the pixel ratio, rounded:
                          // 96 ppi at a ratio of 1.5 give 144, matching the surface's denser
                          // pixels.
                          const gdi::Size density{static_cast<int>(std::lround(ppi.cx * ratio)),
                                                  static_cast<int>(std::lround(ppi.cy * ratio))};
                          if (!GetServices().SetClipboardImage(*image, density))
                              Trace("[ERROR] The picture of the view could not be put on the clipboard.");
                      }},
        ExportCommand{kCopyMetafileCommand, [](const CHoravelView&) { return true; },
                      [](CHoravelView& v) {
                          std::string bytes = BuildEnhMetafile(v);
                          // Empty bytes mean BuildEnhMetafile has already traced the failure, so
                          // nothing is put on the clipboard.
                          if (!bytes.empty() && !GetServices().SetClipboardMetafile(std::move(bytes)))
                              Trace("[ERROR] The metafile of the view could not be put on the clipboard.");
                      }},
        ExportCommand{kEmfFileCommand, HasDialInScaleDrawing, [](CHoravelView& v) { ExportEmfFile(v); }},
        ExportCommand{kDxfFileCommand, HasDialInScaleDrawing, [](CHoravelView& v) { ExportDxfFile(v); }},
        ExportCommand{kTableTextCommand,
                      [](const CHoravelView& v) { return CurrentDial() && IsTableMode(v.GetDisplayMode()); },
                      [](CHoravelView& v) { ExportTableText(v); }},
    };
    for (const ExportCommand& c : kCommands) {
        // Both handlers hold a reference to view, so the view must outlive the table's use of
        // them; the enable rule is evaluated again on every update.
        table.OnCommand(c.id, [&view, run = c.run] { run(view); });
        table.OnUpdate(c.id, [&view, enabled = c.enabled](CmdUI& ui) { ui.Enable(enabled(view)); });
    }
}

}  // namespace exports

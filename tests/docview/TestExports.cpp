// The view's exports end to end without a display: the commands and when they are offered,
// the clipboard copies (the question before a very large picture, no sheet lines, the dial
// at the picture's corner), the metafile and DXF files, and the table files.
#include "DocTestSupport.h"
#include "TableTestSupport.h"
#include "model/DialTestDials.h"

#include "app/Accessors.h"
#include "app/Trace.h"
#include "app/Translation.h"
#include "docview/CHoravelView.h"
#include "docview/ColorTable.h"
#include "docview/EotPages.h"
#include "docview/Exports.h"
#include "model/CCadranAnalemmatique.h"
#include "platform/Encoding.h"
#include "platform/ImageSurface.h"
#include "platform/Paths.h"
#include "platform/RecordingDC.h"
#include "support/EmfTestReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using gdi::RecordKind;

// Pictures in memory that record what is drawn on them (the pixels stay white).
struct SurfaceLog {
    // Counts every call to the fixture's surface factory, so a test can check that declining the
    // large-picture question leaves it at 0 and that one bitmap copy makes exactly one picture.
    int made = 0;
    // Holds the width and height asked of the last surface made, which a test compares with the
    // dial rectangle to show the copy is the dial's size and not the drawing's.
    gdi::Size lastSize;
    // Filled only when a surface finishes, and replaced by each later one, so it holds what was
    // drawn on the last finished picture.
    std::vector<gdi::Record> records;
};

// An ImageSurface whose drawing context records each call, writes those records into the shared
// log on Finish and returns an all-white image of the asked size, so tests check what was drawn
// rather than pixels.
class RecordingSurface : public ImageSurface {
public:
    RecordingSurface(int w, int h, int ppiX, int ppiY, SurfaceLog& log) : size_{w, h}, log_(log)
    {
        // Built from the constructor's arguments so the recording context reports the asked pixels
        // per inch and the picture's width and height to whatever draws on it.
        gdi::DeviceCaps caps;
        caps.logPixelsX = ppiX;
        caps.logPixelsY = ppiY;
        caps.horzRes = w;
        caps.vertRes = h;
        dc_ = std::make_unique<gdi::RecordingDC>(caps);
    }
    gdi::DC& Context() override { return *dc_; }
    gdi::Image Finish() override
    {
        // Copied at Finish, so calls made after Finish are not in the log.
        log_.records = dc_->Records();
        gdi::Image image;
        image.width = size_.cx;
        image.height = size_.cy;
        // The product is taken in std::size_t so a large picture cannot overflow int: 3001 x 100
        // gives 300100 pixels, each set to 0xFFFFFFFF.
        image.pixels.assign(static_cast<std::size_t>(size_.cx) * size_.cy, 0xFFFFFFFFu);
        return image;
    }

private:
    gdi::Size size_;
    // A reference, so the log must outlive the surface; here it is the fixture's surfaces_ member,
    // which lives for the whole test.
    SurfaceLog& log_;
    std::unique_ptr<gdi::RecordingDC> dc_;
};

class ExportTest : public DocumentTest {
protected:
    // The document is registered in the application context before the view is created, and the
    // 200 mm wide printer page makes the 250 mm dials used below wider than one sheet.
    void SetUp() override
    {
        DocumentTest::SetUp();
        ResetColorTable();
        GetAppContext().document = &Doc();
        Doc().SetPrinterPageSizeMm({200, 287});
        view_ = std::make_unique<CHoravelView>();
        // The previous factory is kept so TearDown can put it back, and each call adds to the
        // count and size log before handing out a recording surface.
        previousFactory_ = SetImageSurfaceFactory([this](int w, int h, int ppiX, int ppiY, double) {
            ++surfaces_.made;
            surfaces_.lastSize = {w, h};
            return std::make_unique<RecordingSurface>(w, h, ppiX, ppiY, surfaces_);
        });
        // Writes the trace header, so the trace file that TraceText reads exists before any export
        // logs an "[ERROR]" line to it.
        WriteTraceHeader(SystemFacts{});
    }
    // Undoes SetUp in reverse: the factory comes back and the view goes before the document
    // pointer is cleared and the base fixture tears down the document.
    void TearDown() override
    {
        SetImageSurfaceFactory(std::move(previousFactory_));
        view_.reset();
        GetAppContext().document = nullptr;
        DocumentTest::TearDown();
    }

    CHoravelView& View() { return *view_; }

    // Gives the document a horizontal dial whose sheet is widthMm x heightMm with doubleFrame off,
    // and recalculates the layout so the dial rectangle and drawing size match it at once; the
    // returned reference lasts only while the document keeps that dial.
    CCadran& PutDial(int widthMm, int heightMm)
    {
        auto dial = dialtest::MakeDial<dialtest::HorizontalDial>(47.24, -6.02, 1.0, 2024, 0.0, widthMm, heightMm);
        dial->tablesValid = 1;
        dial->prefs.doubleFrame = 0;
        CCadran& ref = *dial;
        Doc().SetDial(std::move(dial));
        View().RecalcLayout(1);
        return ref;
    }

    // Unlike PutDial, no layout is recalculated here; callers set a display mode afterwards.
    CCadran& PutAnalemmaticDial()
    {
        auto dial = std::make_unique<CCadranAnalemmatique>();
        dial->SetTypeAndPlane(20, 0.0, 0.0);
        CCadran& ref = *dial;
        Doc().SetDial(std::move(dial));
        return ref;
    }

    // Update must report the command as handled for every command asked; the returned flag is only
    // whether the command is enabled.
    bool Enabled(int command)
    {
        CmdUI ui(command);
        EXPECT_TRUE(View().Commands().Update(ui)) << command;
        return ui.IsEnabled();
    }

    // Reads the whole trace file, where failed exports are checked to log lines such as "[ERROR]
    // EMF export".
    std::string TraceText() { return testsupport::ReadFileBytes(TraceFilePath()); }

    // Where a check reading the files with other programs wants them (tests/py).
    static std::optional<std::filesystem::path> OutsideFolder()
    {
        // When HORAVEL_EXPORT_DIR is set the EMF and DXF files are written there for the checks in
        // tests/py; otherwise callers fall back to the test's own folder.
        if (const char* folder = std::getenv("HORAVEL_EXPORT_DIR"))
            return std::filesystem::path(folder);
        return std::nullopt;
    }

    std::unique_ptr<CHoravelView> view_;
    SurfaceLog surfaces_;
    // Saved in SetUp and moved back in TearDown, so every test starts and ends with the factory it
    // found.
    ImageSurfaceFactory previousFactory_;
};

// Vertical or horizontal lines across the whole drawing: what the screen's sheet lines are.
int FullSpanLines(const std::vector<gdi::Segment>& segments, gdi::Size drawing)
{
    // Counts segments that run exactly edge to edge: in a 945 x 567 drawing, (300, 0)-(300, 567)
    // counts, while (300, 0)-(300, 566) or a line from x = 1 does not.
    int n = 0;
    for (const gdi::Segment& s : segments) {
        const bool vertical = s.from.x == s.to.x && s.from.y == 0 && s.to.y == drawing.cy;
        const bool horizontal = s.from.y == s.to.y && s.from.x == 0 && s.to.x == drawing.cx;
        n += vertical || horizontal ? 1 : 0;
    }
    return n;
}

// Flattens LineTo and Polyline records into pairs of neighbouring points, each keeping its
// record's pen; a polyline of n points gives n - 1 segments and a record with one point gives
// none.
std::vector<gdi::Segment> SegmentsOf(const std::vector<gdi::Record>& records)
{
    std::vector<gdi::Segment> out;
    for (const gdi::Record& r : records)
        if (r.kind == RecordKind::LineTo || r.kind == RecordKind::Polyline)
            for (std::size_t i = 0; i + 1 < r.points.size(); ++i)
                out.push_back({r.points[i], r.points[i + 1], r.pen});
    return out;
}

}  // namespace

// Without a dial only the two clipboard copies are enabled; with a dial the table text is offered
// in modes 5, 6, 8, 9 and 18 only, the EMF and DXF files in mode 1 only, and the bitmap copy in
// every mode.
TEST_F(ExportTest, CommandsAreOfferedWhenTheyApply)
{
    using namespace exports;
    // Without a dial only the clipboard copies apply, in any mode.
    for (int mode : {1, 5, 8, 14}) {
        View().SetDisplayMode(mode);
        EXPECT_TRUE(Enabled(kCopyBitmapCommand));
        EXPECT_TRUE(Enabled(kCopyMetafileCommand));
        EXPECT_FALSE(Enabled(kEmfFileCommand)) << mode;
        EXPECT_FALSE(Enabled(kDxfFileCommand)) << mode;
        EXPECT_FALSE(Enabled(kTableTextCommand)) << mode;
    }
    PutDial(150, 150);
    // Runs through every mode from 1 to kModeCount, so a new mode must be added to the
    // expectations below.
    for (int mode = 1; mode <= CHoravelView::kModeCount; ++mode) {
        View().SetDisplayMode(mode);
        const bool table = mode == 5 || mode == 6 || mode == 8 || mode == 9 || mode == 18;
        EXPECT_EQ(Enabled(kTableTextCommand), table) << mode;
        EXPECT_EQ(Enabled(kEmfFileCommand), mode == 1) << mode;
        EXPECT_EQ(Enabled(kDxfFileCommand), mode == 1) << mode;
        EXPECT_TRUE(Enabled(kCopyBitmapCommand));
    }
}

// The question is asked for a 3001 pixel wide picture but not for 3000 x 3000, so the limit lies
// between those widths, and a refusal makes no picture and writes nothing to the clipboard.
TEST_F(ExportTest, AVeryLargePictureIsCopiedOnlyWhenTheUserSaysSo)
{
    // No dial: the copy has the drawing's size.
    Doc().SetDrawingSizePx({3001, 100});
    // The answer must be queued before Execute, as the message box is shown during the command.
    services_->QueueMessageBoxAnswer(IDNO);
    EXPECT_TRUE(View().Commands().Execute(exports::kCopyBitmapCommand));
    ASSERT_EQ(services_->messageBoxes.size(), 1u);
    const auto& box = services_->messageBoxes[0];
    EXPECT_NE(box.text.find("(taille : 3001 x 100)"), std::string::npos) << box.text;
    EXPECT_NE(box.text.find("\nSouhaitez-vous continuer"), std::string::npos);
    EXPECT_EQ(box.type, MB_YESNO | MB_ICONEXCLAMATION);
    EXPECT_EQ(surfaces_.made, 0);
    EXPECT_EQ(services_->clipboardWrites, 0);

    // After a yes the copy keeps the full size, the wait cursor has been started at least twice
    // and its depth is back to 0, so each start was ended.
    services_->QueueMessageBoxAnswer(IDYES);
    View().Commands().Execute(exports::kCopyBitmapCommand);
    ASSERT_TRUE(services_->clipboard.image);
    EXPECT_EQ(services_->clipboard.image->width, 3001);
    EXPECT_EQ(services_->clipboard.image->height, 100);
    EXPECT_GE(services_->waitCursorBegins, 2);
    EXPECT_EQ(services_->waitCursorDepth, 0);

    // The message box count stays at 2: only the refusal and the yes so far.
    Doc().SetDrawingSizePx({3000, 3000});
    View().Commands().Execute(exports::kCopyBitmapCommand);
    EXPECT_EQ(services_->messageBoxes.size(), 2u) << "3000 x 3000 is copied without a question";
    EXPECT_EQ(services_->clipboard.image->width, 3000);

    // With a dial in the scale drawing the copy has the dial's size: 794 mm at 96 dpi.
    PutDial(794, 100);
    EXPECT_EQ(exports::ClipboardDrawingSize(View()).cx, 3001);
    services_->QueueMessageBoxAnswer(IDNO);
    View().Commands().Execute(exports::kCopyBitmapCommand);
    EXPECT_EQ(services_->messageBoxes.size(), 3u);
}

TEST_F(ExportTest, TheBitmapCopyHoldsTheWholeDialWithoutSheetLines)
{
    // Wider than a sheet, centred on two: the screen shows a sheet line across the dial.
    CCadran& dial = PutDial(250, 150);
    // The dial is centred on its sheets, so its rectangle starts at a positive left offset that
    // the copy must remove.
    ASSERT_EQ(dial.symmetricMargins, 1);
    const gdi::Rect centred = View().GetDialRect();
    ASSERT_GT(centred.left, 0);
    // Drawing the screen first proves sheet lines exist, so their absence from the copy below is a
    // real check.
    gdi::RecordingDC screen;
    View().OnDraw(screen, {0, 0, Doc().GetDrawingSizePx().cx, Doc().GetDrawingSizePx().cy});
    ASSERT_GT(FullSpanLines(screen.Segments(), Doc().GetDrawingSizePx()), 0);

    View().Commands().Execute(exports::kCopyBitmapCommand);
    ASSERT_EQ(surfaces_.made, 1);
    EXPECT_EQ(surfaces_.lastSize, (gdi::Size{centred.Width(), centred.Height()}));
    ASSERT_TRUE(services_->clipboard.image);
    EXPECT_EQ(services_->clipboard.image->width, centred.Width());

    const std::vector<gdi::Record>& drawn = surfaces_.records;
    ASSERT_FALSE(drawn.empty());
    // The view's background first, over the whole picture.
    ASSERT_EQ(drawn[0].kind, RecordKind::FillRect);
    // The first record fills from the corner to the dial's width and height, and its colour,
    // args[5], is palette entry 0.
    EXPECT_EQ(drawn[0].points[1], (gdi::Point{centred.Width(), centred.Height()}));
    EXPECT_EQ(drawn[0].args[5], BuildPalette()[0]);
    // The dial's sheet at the corner of the picture.
    const auto boxes = std::find_if(drawn.begin(), drawn.end(), [](const gdi::Record& r) { return r.kind == RecordKind::Rectangle; });
    ASSERT_NE(boxes, drawn.end());
    EXPECT_EQ(boxes->points[0], (gdi::Point{0, 0}));
    EXPECT_EQ(FullSpanLines(SegmentsOf(drawn), Doc().GetDrawingSizePx()), 0);
    // No segment in the copy is drawn with the white stock pen.
    const gdi::Pen white = gdi::StockPen(gdi::WHITE_PEN);
    for (const gdi::Segment& s : SegmentsOf(drawn))
        EXPECT_NE(s.pen, white);

    // The layout is back as it was.
    EXPECT_EQ(dial.symmetricMargins, 1);
    EXPECT_EQ(View().GetDialRect(), centred);
    EXPECT_FALSE(View().IsMetafileMode());
}

TEST_F(ExportTest, TheMetafileCopyIsAWellFormedPictureOfTheView)
{
    CCadran& dial = PutDial(250, 150);
    const gdi::Rect centred = View().GetDialRect();
    View().Commands().Execute(exports::kCopyMetafileCommand);
    EXPECT_EQ(services_->clipboard.mimeType, "image/x-emf");
    // Each error the reader found becomes its own test failure, so a malformed file shows all its
    // faults at once.
    const emftest::File f = emftest::Read(services_->clipboard.bytes);
    for (const std::string& e : f.errors)
        ADD_FAILURE() << e;
    // The clipboard description is "Horavel" followed by two NUL characters, nine UTF-16 units in
    // all, with no dial type name, unlike the file export.
    EXPECT_EQ(f.description, std::u16string(u"Horavel\0\0", 9));
    // No screen in the fake services: 1280 x 1024 pixels at 96 dpi, 339 x 271 mm.
    EXPECT_EQ(f.devicePx[0], 1280);
    EXPECT_EQ(f.deviceMm[0], 339);
    EXPECT_EQ(f.deviceMm[1], 271);
    // The frame is in hundredths of a millimetre over the inclusive pixel extent: a 945 pixel wide
    // dial gives 944 x 339 x 100 / 1280 = 25001 after integer division; the file export below uses
    // the width without the - 1.
    EXPECT_EQ(f.frame, (emftest::Rect{0, 0, (centred.Width() - 1) * 339 * 100 / 1280,
                                      (centred.Height() - 1) * 271 * 100 / 1024}));
    EXPECT_EQ(f.bounds.left, 0);
    EXPECT_EQ(f.bounds.top, 0);
    EXPECT_EQ(f.bounds.right, centred.Width() - 1);
    EXPECT_GT(f.Of(87).size() + f.Of(4).size() + f.Of(54).size(), 20u) << "the dial's lines";
    // No sheet line: nothing starts at the top of the sheets' meeting line.
    const int sheet = Doc().GetSheetSizePx().cx;
    // Each record of kind 27 is read as two 32-bit values at offsets 0 and 4, and none may hold
    // the point (sheet width - 1, 0).
    for (const emftest::Record* move : f.Of(27))
        EXPECT_FALSE(move->I32(0) == sheet - 1 && move->I32(4) == 0);
    EXPECT_FALSE(View().IsMetafileMode());
    EXPECT_EQ(dial.symmetricMargins, 1);
    EXPECT_EQ(View().GetDialRect(), centred);
}

TEST_F(ExportTest, TheMetafileFileStartsAtTheDialsCorner)
{
    CCadran& dial = PutDial(250, 150);
    const gdi::Rect r = View().GetDialRect();
    ASSERT_GT(r.left, 0) << "centred on its sheets";
    // Written under HORAVEL_EXPORT_DIR when set, so the outside checks can read the same file.
    const std::filesystem::path file = OutsideFolder().value_or(dir_.path()) / "dial.emf";
    services_->QueueSaveFile(file);
    EXPECT_TRUE(exports::ExportEmfFile(View()));

    // The save dialog is opened once, for saving, with the EMF filter, a "*.emf" default extension
    // and an overwrite prompt.
    ASSERT_EQ(services_->fileDialogs.size(), 1u);
    const FileDialogRequest& request = services_->fileDialogs[0].request;
    EXPECT_TRUE(services_->fileDialogs[0].save);
    EXPECT_EQ(request.filter, "Métafichier EMF|*.emf||");
    EXPECT_EQ(request.defaultExtension, "*.emf");
    EXPECT_TRUE(request.overwritePrompt);

    const emftest::File f = emftest::Read(testsupport::ReadFileBytes(file));
    for (const std::string& e : f.errors)
        ADD_FAILURE() << e;
    std::string typeName;
    dial.GetTypeName(typeName, true, false);
    ASSERT_FALSE(typeName.empty());
    // The file's description is "Horavel", a NUL, the dial's type name in UTF-16, then two NULs.
    std::u16string expected = u"Horavel";
    expected += u'\0';
    expected += enc::Utf8ToUtf16(typeName);
    expected += std::u16string(2, u'\0');
    EXPECT_EQ(f.description, expected);
    EXPECT_EQ(f.frame, (emftest::Rect{0, 0, r.Width() * 339 * 100 / 1280, r.Height() * 271 * 100 / 1024}));
    // White under the dial, from the picture's corner: the dial is not pushed off its frame.
    EXPECT_EQ(f.bounds.left, 0);
    EXPECT_EQ(f.bounds.top, 0);
    EXPECT_EQ(f.bounds.right, r.Width());
    // Exactly one record of kind 10 is written, and its first value equals the dial rectangle's
    // left offset.
    ASSERT_EQ(f.Of(10).size(), 1u);
    EXPECT_EQ(f.Of(10)[0]->I32(0), r.left);
    EXPECT_EQ(f.Of(39).at(0)->U32(8), gdi::RGB(255, 255, 255));
    EXPECT_TRUE(services_->messageBoxes.empty());
    EXPECT_FALSE(View().IsMetafileMode());

    // Cancelled: nothing written.
    services_->QueueSaveFile(std::nullopt);
    EXPECT_FALSE(exports::ExportEmfFile(View()));
    // A folder that does not exist: said and traced, not passed off as done.
    const std::filesystem::path nowhere = dir_.path() / "missing" / "dial.emf";
    services_->QueueSaveFile(nowhere);
    EXPECT_FALSE(exports::ExportEmfFile(View()));
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    ASSERT_EQ(services_->messageBoxes.size(), 1u);
    EXPECT_NE(services_->messageBoxes[0].text.find(nowhere.string()), std::string::npos);
    EXPECT_NE(TraceText().find("[ERROR] EMF export"), std::string::npos);

    // Not in the scale drawing: the command does not apply.
    View().SetDisplayMode(8);
    EXPECT_FALSE(exports::ExportEmfFile(View()));
    EXPECT_EQ(services_->fileDialogs.size(), 3u);
}

TEST_F(ExportTest, TheDxfFileHoldsTheDialsLinesAndSheet)
{
    CCadran& dial = PutDial(160, 180);
    const std::filesystem::path file = OutsideFolder().value_or(dir_.path()) / "dial.dxf";
    services_->QueueSaveFile(file);
    EXPECT_TRUE(exports::ExportDxfFile(View()));
    // collectShapes is back to 0 after the export.
    EXPECT_EQ(dial.collectShapes, 0);
    const FileDialogRequest& request = services_->fileDialogs.at(0).request;
    EXPECT_EQ(request.filter, "Dessin DXF (AutoCAD)|*.dxf||");
    EXPECT_EQ(request.defaultExtension, "*.dxf");

    const std::string text = testsupport::ReadFileBytes(file);
    // The file must begin with the HEADER section, each group code and value ended by CR LF.
    EXPECT_EQ(text.rfind("  0\r\nSECTION\r\n  2\r\nHEADER", 0), 0u) << text.substr(0, 40);
    EXPECT_NE(text.find("ENTITIES"), std::string::npos);
    EXPECT_NE(text.find("\r\nLINE\r\n"), std::string::npos) << "hour lines";
    // The sheet's width and height, 160 and 180 mm, appear as values with four decimals.
    EXPECT_NE(text.find("\r\n  160.0000\r\n"), std::string::npos) << "the sheet's outline";
    EXPECT_NE(text.find("\r\n  180.0000\r\n"), std::string::npos);
    // A second export starts from an empty list: the same file again.
    const std::filesystem::path again = dir_.path() / "again.dxf";
    services_->QueueSaveFile(again);
    EXPECT_TRUE(exports::ExportDxfFile(View()));
    EXPECT_EQ(testsupport::ReadFileBytes(again), text);

    // As with the EMF file, a missing folder returns false with one message and a DXF export error
    // in the trace.
    const std::filesystem::path nowhere = dir_.path() / "missing" / "dial.dxf";
    services_->QueueSaveFile(nowhere);
    EXPECT_FALSE(exports::ExportDxfFile(View()));
    ASSERT_EQ(services_->messageBoxes.size(), 1u);
    EXPECT_NE(TraceText().find("[ERROR] DXF export"), std::string::npos);
}

TEST_F(ExportTest, TheTableExportWritesTheTableThisCopyShows)
{
    const std::filesystem::path data = paths::DataFolder();
    struct Case {
        int mode;
        bool hourPoints;
        const char* source;
        const char* proposed;
    };
    // Each case gives the mode and dial kind, the temporary file the view names for that table in
    // the data folder, and the name proposed in the save dialog; modes 8 and 9 change file with
    // the dial kind.
    const Case cases[] = {
        {5, false, "teot.tmp", "Table Equation du Temps.txt"},
        {6, false, "teot.tmp", "Table Equation du Temps.txt"},
        {8, false, "thl.tmp", "Table Lignes Horaires.txt"},
        {8, true, "thp.tmp", "Table Lignes Horaires.txt"},
        {9, false, "tdl.tmp", "Table Lignes D\xC3\xA9" "clinaison.txt"},
        {9, true, "tdp.tmp", "Table Points D\xC3\xA9" "clinaison.txt"},
        {18, false, "tdm.tmp", "Table m\xC3\xA9ridiennes.txt"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Cases with hourPoints use the analemmatic dial, the others a 150 mm horizontal one.
        if (c.hourPoints)
            PutAnalemmaticDial();
        else
            PutDial(150, 150);
        View().SetDisplayMode(c.mode);
        EXPECT_EQ(exports::TableFileName(View()), c.source);
        // Another copy of the program, showing another dial, left its table in the data
        // folder they share.
        const std::string other = std::string("Heure\tx (mm)\n7 h 0 m\t12,5\n") + c.source + "\n";
        testsupport::WriteFileBytes(data / c.source, other);
        const std::filesystem::path target = dir_.path() / ("out" + std::to_string(++n) + ".txt");
        services_->QueueSaveFile(target);
        EXPECT_TRUE(View().Commands().Execute(exports::kTableTextCommand));
        const FileDialogRequest& request = services_->fileDialogs.back().request;
        EXPECT_EQ(request.initialName, c.proposed);
        EXPECT_EQ(request.filter, "TXT - Fichier Texte|*.txt||");
        EXPECT_EQ(request.defaultExtension, "");
        // The export holds this copy's table: what its page leaves when it is drawn.
        const std::string exported = testsupport::ReadFileBytes(target);
        gdi::RecordingDC page;
        View().OnDraw(page, {0, 0, 800, 800});
        EXPECT_EQ(exported, testsupport::ReadFileBytes(data / c.source));
        EXPECT_NE(exported, other);
        // Removed so the foreign file of one case cannot reach the next.
        std::filesystem::remove(data / c.source);
    }
    EXPECT_TRUE(services_->messageBoxes.empty());

    // A file that cannot be written is said to be so.
    const std::filesystem::path target = dir_.path() / "no such folder" / "table.txt";
    services_->QueueSaveFile(target);
    EXPECT_FALSE(exports::ExportTableText(View()));
    EXPECT_FALSE(std::filesystem::exists(target));
    ASSERT_EQ(services_->messageBoxes.size(), 1u);
    EXPECT_NE(TraceText().find("[ERROR] Table export"), std::string::npos);

    // Outside the table modes, or without a dial, nothing is asked.
    const std::size_t asked = services_->fileDialogs.size();
    View().SetDisplayMode(14);
    EXPECT_FALSE(exports::ExportTableText(View()));
    Doc().SetDial(nullptr);
    View().SetDisplayMode(8);
    EXPECT_FALSE(exports::ExportTableText(View()));
    EXPECT_EQ(services_->fileDialogs.size(), asked);
}

TEST_F(ExportTest, AnotherCopyShowingItsTableDoesNotChangeWhatThisOneExports)
{
    // Two copies of the program share the data folder: after this one showed its hour lines,
    // the other shows those of a dial at Sydney.
    PutDial(150, 150);
    View().SetDisplayMode(8);
    gdi::RecordingDC page;
    View().OnDraw(page, {0, 0, 800, 800});
    const std::filesystem::path shared = paths::DataFolder() / "thl.tmp";
    const std::string mine = testsupport::ReadFileBytes(shared);
    // The child has its own copy of the document, so its Sydney dial changes only the shared file,
    // not this process's view.
    const pid_t other = fork();
    if (other == 0) {
        Doc().SetDial(dialtest::MakeDial<dialtest::HorizontalDial>(-33.87, -151.21, 10.0));
        gdi::RecordingDC theirs;
        View().OnDraw(theirs, {0, 0, 800, 800});
        // _exit ends the child without running the test framework's exit handlers or this
        // fixture's TearDown a second time.
        _exit(0);
    }
    int status = 0;
    // Waiting for the child makes sure its table is fully written before the shared file is read.
    ASSERT_EQ(waitpid(other, &status, 0), other);
    ASSERT_NE(testsupport::ReadFileBytes(shared), mine);
    const std::filesystem::path target = dir_.path() / "mine.txt";
    services_->QueueSaveFile(target);
    ASSERT_TRUE(exports::ExportTableText(View()));
    // The export must give this copy's first table, not the one the child left in the shared file.
    EXPECT_EQ(testsupport::ReadFileBytes(target), mine);
}

namespace {

// Splits on '\n' without a trailing empty line: "a\nb\n" gives {"a", "b"}, "a\n\nb" gives {"a",
// "", "b"} and empty text gives no line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        out.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return out;
}

// Always gives at least one field; empty fields are kept: "a\t\tb" gives {"a", "", "b"} and "a\t"
// gives {"a", ""}.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            return out;
        start = tab + 1;
    }
}

// A number of a row as the page shows it: the system's decimal separator back to ".".
std::string AsShown(std::string field)
{
    // Every comma becomes a dot: "12,5" gives "12.5".
    std::replace(field.begin(), field.end(), ',', '.');
    return field;
}

}  // namespace

TEST_F(ExportTest, TheEquationOfTimeTableLeavesTheValuesItShows)
{
    PutDial(150, 150);
    View().SetDisplayMode(5);
    View().RecalcLayout(1);
    gdi::RecordingDC page;
    const gdi::Size drawing = Doc().GetDrawingSizePx();
    View().OnDraw(page, {0, 0, drawing.cx, drawing.cy});
    std::vector<std::string> cells;
    // Only texts holding " mn " count as table cells: 12 months of 6 days give 72.
    for (const std::string& t : page.Texts())
        if (t.find(" mn ") != std::string::npos)
            cells.push_back(t);
    ASSERT_EQ(cells.size(), 72u);

    const std::filesystem::path target = dir_.path() / "eot.txt";
    services_->QueueSaveFile(target);
    ASSERT_TRUE(exports::ExportTableText(View()));
    const std::vector<std::string> lines = Lines(testsupport::ReadFileBytes(target));
    // Three header lines, then one row per month; the third line names the days 1, 6, 11, 16, 21
    // and 26.
    ASSERT_EQ(lines.size(), 3u + 12u);
    EXPECT_EQ(Fields(lines[2]), (std::vector<std::string>{"(s)", "1", "6", "11", "16", "21", "26"}));
    for (int month = 1; month <= 12; ++month) {
        const std::vector<std::string> row = Fields(lines[static_cast<std::size_t>(2 + month)]);
        ASSERT_EQ(row.size(), 7u);
        EXPECT_EQ(row[0], GetMonthName(month));
        // Whole seconds that read as the cell of the page.
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ(FormatEotMinutesSeconds(std::stoi(row[static_cast<std::size_t>(1 + j)])),
                      cells[static_cast<std::size_t>((month - 1) * 6 + j)])
                << month << " " << j;
    }
}

TEST_F(ExportTest, TheMovableStyleTableLeavesTheValuesItShows)
{
    auto dial = std::make_unique<CCadranAnalemmatique>();
    PlaceDial(*dial, 47.25, -6.03, 1.0, 1);
    dial->SetTypeAndPlane(20, 0.0, 0.0);
    dial->tablesValid = 1;
    Doc().SetDial(std::move(dial));
    View().SetDisplayMode(9);
    View().RecalcLayout(1);
    gdi::RecordingDC page;
    const gdi::Size drawing = Doc().GetDrawingSizePx();
    View().OnDraw(page, {0, 0, drawing.cx, drawing.cy});
    const std::vector<std::string> shown = page.Texts();

    const std::filesystem::path target = dir_.path() / "style.txt";
    services_->QueueSaveFile(target);
    ASSERT_TRUE(exports::ExportTableText(View()));
    EXPECT_EQ(services_->fileDialogs.back().request.initialName, "Table Points D\xC3\xA9" "clinaison.txt");
    const std::vector<std::string> lines = Lines(testsupport::ReadFileBytes(target));
    // A title, a 3-field header, 19 rows, a 4-field header, then 36 rows: 2 + 19 + 1 + 36 = 58
    // lines.
    ASSERT_EQ(lines.size(), 2u + 19u + 1u + 36u);
    EXPECT_EQ(lines[0], "TABLE DES POSITIONS DU STYLE MOBILE");
    EXPECT_EQ(Fields(lines[1]).size(), 3u);
    EXPECT_EQ(Fields(lines[21]).size(), 4u);
    const auto drawn = [&](const std::string& text) { return std::find(shown.begin(), shown.end(), text) != shown.end(); };
    for (std::size_t i = 2; i < 21; ++i) {
        const std::vector<std::string> row = Fields(lines[i]);
        ASSERT_EQ(row.size(), 3u) << lines[i];
        // The page shows numbers with a dot and a unit, so each file field has its commas turned
        // back to dots and the unit added before it is looked up among the drawn texts.
        EXPECT_TRUE(drawn(AsShown(row[0]) + " \xC2\xB0")) << lines[i];
        EXPECT_TRUE(drawn(AsShown(row[1]) + " mm")) << lines[i];
        EXPECT_TRUE(drawn(AsShown(row[2]) + " mm")) << lines[i];
    }
    // The equinox row: the style on the centre line.
    EXPECT_EQ(Fields(lines[11]), (std::vector<std::string>{"0", "0", "0"}));
    // Second part: the first field is drawn as is, the second with a degree sign and no space, and
    // the fourth with " mm"; the third is not checked.
    for (std::size_t i = 22; i < lines.size(); ++i) {
        const std::vector<std::string> row = Fields(lines[i]);
        ASSERT_EQ(row.size(), 4u) << lines[i];
        EXPECT_TRUE(drawn(row[0])) << lines[i];
        EXPECT_TRUE(drawn(AsShown(row[1]) + "\xC2\xB0")) << lines[i];
        EXPECT_TRUE(drawn(AsShown(row[3]) + " mm")) << lines[i];
    }
    EXPECT_EQ(Fields(lines[22])[0], "1-Janvier");
}

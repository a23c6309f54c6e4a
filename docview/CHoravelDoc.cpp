/*
 * Holds the document's state and carries it through the document steps. Construction loads the
 * location list and resets. ResetDocument picks the reference location and year and fills the sun
 * grid. The destructor writes the year, the location name and the user locations back. Serialize
 * hands off to StoreDocument or LoadDocument, which write and read the marker, the dial and the
 * location in a fixed order. PutAside and TakeBack move the dial, location, format, year, drawing
 * size, page count and generation into a DocumentSetAside and back. Each path that sets a location
 * ends in ComputeSunGrid, which also relies on the astronomy module's global year and site.
 */
#include "docview/CHoravelDoc.h"

#include "app/Accessors.h"
#include "app/TextHelpers.h"
#include "app/Trace.h"
#include "app/Translation.h"
#include "docview/DocviewClasses.h"
#include "docview/TableRebuild.h"
#include "model/Astronomy.h"
#include "model/CCadran.h"
#include "model/ModelClasses.h"
#include "platform/Profile.h"
#include "platform/Services.h"
#include "platform/Timers.h"

#include <numbers>
#include <optional>
#include <utility>

namespace {

// Profile section that holds the locations file name, the reference location and the reference
// year and its mode.
constexpr const char* kGeneralSection = "Options\\General";
constexpr double kDegToRad = std::numbers::pi / 180.0;

// Ends a load with an ArchiveException of cause BadClass; the catch in LoadDocument puts the
// astronomy year and site back before it reaches the caller.
[[noreturn]] void Refuse(const std::string& what)
{
    throw ArchiveException(ArchiveException::Cause::BadClass, "document: " + what);
}

// Tells the user that lines of the user locations file could not be read, and where the file
// as it was is kept. The document is made before the language file is read: the message waits
// for the end of start-up, so that it speaks the program's language.
class SkippedPlacesNotice final : public TimerHost {
public:
    // The trace is written at once, during construction; the message box waits for the zero-delay
    // timer, so OnTimer runs later and not here.
    explicit SkippedPlacesNotice(SkippedPlaces skipped) : skipped_(std::move(skipped))
    {
        // An empty reason means the file was read but some lines were skipped; a reason means the
        // whole file could not be read.
        if (skipped_.unreadable.empty())
            Trace("[ERROR] %d lines of Database File %s skipped", skipped_.lines, skipped_.file.c_str());
        else
            Trace("[ERROR] Database File %s cannot be read: %s", skipped_.file.c_str(), skipped_.unreadable.c_str());
        SetTimer(kTimer, 0);
    }
    void OnTimer(int id) override
    {
        // Killed before the box is shown, so that the notice is given a single time.
        KillTimer(id);
        const std::string file = skipped_.file.string();
        std::string text;
        // Three texts: the file could not be read (with its reason), lines were skipped and the
        // file was copied (both paths given), or lines were skipped and no copy exists.
        if (!skipped_.unreadable.empty())
            text = WithReason(FillFormat(GetTranslatedString(229), {file}), skipped_.unreadable);
        else if (skipped_.copy)
            text = FillFormat(GetTranslatedString(211), {file, skipped_.copy->string()});
        else
            text = FillFormat(GetTranslatedString(226), {file});
        GetServices().MessageBox(text, "", MB_OK | MB_ICONEXCLAMATION);
    }

private:
    static constexpr int kTimer = 1;
    SkippedPlaces skipped_;
};

}  // namespace

// Both grids live on the heap, each 36 rows of 289 doubles.
CHoravelDoc::CHoravelDoc()
    : sunAzimuth_(std::make_unique<SunGrid>()), sunAltitude_(std::make_unique<SunGrid>())
{
    // An empty setting falls back to the default standard locations file.
    const std::string configured = GetProfile().GetString(kGeneralSection, "NomFichierLieux", "");
    locationsFile_ = configured.empty() ? DefaultStandardLocationsFile() : std::filesystem::path(configured);
    std::optional<SkippedPlaces> skipped;
    // skipped is filled only when lines, or the whole file, could not be read; the notice then
    // owns it until its timer fires.
    LoadLocationDatabase(locations_, locationsFile_, &skipped);
    if (skipped)
        skippedPlacesNotice_ = std::make_unique<SkippedPlacesNotice>(std::move(*skipped));
    // Needs the list already loaded, because the reference location is picked from it.
    ResetDocument();
    // Set after the reset, which leaves the ephemeris alone.
    ephemeris_.time = GetServices().Now();
}

CHoravelDoc::~CHoravelDoc()
{
    // The name written is that of the document's own copy, which is unaffected when the list's
    // records are deleted below.
    SaveReferenceYear();
    if (location_)
        GetProfile().WriteString(kGeneralSection, "LieuReference", location_->name);
    // An empty list writes nothing, so it never replaces the user locations file.
    if (!locations_.empty()) {
        SaveUserLocationsAtExit();
        DeleteAllLocations(locations_);
    }
}

void CHoravelDoc::SaveUserLocationsAtExit()
{
    // Places that would be lost with the list go to a copy, and the user is told where.
    std::optional<std::filesystem::path> copy;
    std::string error;
    // True means the user file was written; otherwise copy holds the path of a copy when one was
    // made, and error holds the reason.
    if (SaveUserLocationsOrCopy(locations_, GetServices().LocalNow(), copy, &error))
        return;
    const std::string file = UserLocationsFile().string();
    // One text names both the file and the copy, the other names only the file.
    const std::string text = copy ? FillFormat(GetTranslatedString(207), {file, copy->string()})
                                  : FillFormat(GetTranslatedString(208), {file});
    Trace("[ERROR] User locations not saved in %s", file.c_str());
    GetServices().MessageBox(WithReason(text, error), "", MB_OK | MB_ICONEXCLAMATION);
}

const ClassRegistry& CHoravelDoc::DocumentClasses()
{
    // Built on the first call and shared by all documents; a function-local static is initialised
    // only once.
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        r.Register<CDataBaseElement>();
        RegisterModelClasses(r);
        RegisterDocviewClasses(r);
        return r;
    }();
    return registry;
}

const ClassRegistry& CHoravelDoc::GetClassRegistry() const
{
    return DocumentClasses();
}

// ---------------------------------------------------------------- reset and settings

void CHoravelDoc::ResetDocument()
{
    // Dial and location are dropped first, so that an empty list leaves the document with no
    // location.
    dial_.reset();
    location_.reset();

    const std::string reference = GetProfile().GetString(kGeneralSection, "LieuReference", "");
    const CDataBaseElement* chosen = nullptr;
    // Matching is by exact name, and the first record with that name wins.
    if (!reference.empty()) {
        for (const auto& record : locations_) {
            if (record->name == reference) {
                chosen = record.get();
                break;
            }
        }
    }
    // Falls back to the first record; with an empty list there is no location, and the astronomy
    // site stays as it was.
    if (!chosen && !locations_.empty())
        chosen = locations_.front().get();
    if (chosen)
        location_ = std::make_unique<CDataBaseElement>(*chosen);

    // The year is set before the sun grid is computed for it.
    LoadReferenceYear();
    ComputeSunGrid();
    UpdatePrinterPageSize();
    // The drawing starts as large as the printer sheet, until the view's layout sets its own size.
    drawingMm_ = printerMm_;
    pageCount_ = 1;
    const AppContext& context = GetAppContext();
    screenPpiX_ = context.screenPixelsPerInchX;
    screenPpiY_ = context.screenPixelsPerInchY;
}

void CHoravelDoc::LoadReferenceYear()
{
    // The current year is the default when none is stored.
    SetAstroYear(GetProfile().GetInt(kGeneralSection, "AnneeReference", GetCurrentYear()));
    referenceYearMode_ = GetProfile().GetInt(kGeneralSection, "ModeAnneeReference", 0);
}

void CHoravelDoc::SaveReferenceYear() const
{
    GetProfile().WriteInt(kGeneralSection, "AnneeReference", GetAstroYear());
    GetProfile().WriteInt(kGeneralSection, "ModeAnneeReference", referenceYearMode_);
}

void CHoravelDoc::UpdatePrinterPageSize()
{
    const PrinterInfo printer = GetServices().GetPrinter();
    // Without a printer the sheet is the program's own, unless the page setup chose the
    // paper of the file printed to.
    if (!printer.IsPresent() && !printer.paperChosen) {
        printerMm_ = {kDefaultSheetWidthMm, kDefaultSheetHeightMm};
        return;
    }
    // A present printer that reports a size of zero or less is refused by SetPrinterPageSizeMm,
    // and the previous sheet is kept.
    SetPrinterPageSizeMm({printer.printableWidthMm, printer.printableHeightMm});
}

void CHoravelDoc::ComputeSunGrid()
{
    // Without a location, the astronomy module keeps whatever site it had.
    if (location_)
        SetAstroSite(location_->latitude, location_->longitude, location_->zone);
    // Orbit elements are updated after the site is set and before any declination is read.
    UpdateOrbitElements();
    for (int k = 0; k < kSunGridRows; ++k) {
        // Row k uses the sun's declination at ecliptic longitude k x 10 degrees, in radians.
        const double declination = DeclinationOfLongitude(k, true) * kDegToRad;
        for (int j = 0; j < kSunGridColumns; ++j) {
            // Example: j = 0 gives (0 - 12) x 15 = -180 degrees, j = 144 gives 0 (the meridian),
            // and j = 288 gives +180. Each column steps 1.25 degrees.
            const double hourAngle = (j / 12.0 - 12.0) * 15.0 * kDegToRad;
            EquatorialToHorizontal(hourAngle, declination, (*sunAzimuth_)[k][j], (*sunAltitude_)[k][j]);
        }
    }
    // Set once the first grid is filled, and never cleared.
    sunGridReady_ = true;
}

bool CHoravelDoc::SetDrawingSizeMm(gdi::Size size)
{
    // Both dimensions must be positive; a refused size leaves the old one in place.
    if (size.cx <= 0 || size.cy <= 0)
        return false;
    drawingMm_ = size;
    return true;
}

bool CHoravelDoc::SetSheetSizePx(gdi::Size size)
{
    if (size.cx <= 0 || size.cy <= 0)
        return false;
    sheetPx_ = size;
    return true;
}

bool CHoravelDoc::SetPrinterPageSizeMm(gdi::Size size)
{
    if (size.cx <= 0 || size.cy <= 0)
        return false;
    printerMm_ = size;
    return true;
}

// ---------------------------------------------------------------- dial and location

void CHoravelDoc::SetDial(std::unique_ptr<CCadran> dial)
{
    dial_ = std::move(dial);
}

std::unique_ptr<CCadran> CHoravelDoc::ReleaseDial()
{
    // dial_ is null after the move.
    return std::move(dial_);
}

void CHoravelDoc::SetLocation(const CDataBaseElement* location)
{
    // The record is copied, so the caller keeps its own. With null, the grid is still recomputed,
    // for the site the astronomy module already had.
    location_ = location ? std::make_unique<CDataBaseElement>(*location) : nullptr;
    ComputeSunGrid();
}

// ---------------------------------------------------------------- document steps

bool CHoravelDoc::OnNewDocument()
{
    // Reset before the base step, so the new document starts with the reference location; the
    // generation count lets views tell it from the one before.
    ResetDocument();
    ++generation_;
    return DocumentBase::OnNewDocument();
}

bool CHoravelDoc::OnOpenDocument(const std::filesystem::path& path, std::string* error)
{
    // A failed open neither counts a generation nor calls the opened hook.
    if (!DocumentBase::OnOpenDocument(path, error))
        return false;
    ++generation_;
    if (hooks_.opened)
        hooks_.opened();
    return true;
}

bool CHoravelDoc::OnSaveDocument(const std::filesystem::path& path, std::string* error)
{
    if (!DocumentBase::OnSaveDocument(path, error))
        return false;
    // A successful save wrote the marker format.
    oldFormat_ = false;
    return true;
}

void CHoravelDoc::OnCloseDocument()
{
    // The hook runs before the base class closes the document.
    if (hooks_.closing)
        hooks_.closing();
    DocumentBase::OnCloseDocument();
}

void CHoravelDoc::DeleteContents()
{
    // Only the dial is cleared; the location, the list and the sizes stay.
    dial_.reset();
}

namespace {

// Everything PutAside takes beyond the base state, with the same defaults as a fresh document.
struct DocumentSetAside final : DocumentBase::SetAside {
    std::unique_ptr<CCadran> dial;
    std::unique_ptr<CDataBaseElement> location;
    bool oldFormat = false;
    int year = 0;
    int yearMode = 0;
    gdi::Size drawingMm;
    int pageCount = 1;
    int generation = 0;
};

}  // namespace

std::unique_ptr<DocumentBase::SetAside> CHoravelDoc::PutAside()
{
    auto kept = std::make_unique<DocumentSetAside>();
    // The base class's state is stored first, and TakeBack restores it first as well.
    PutAsideBase(*kept);
    // The dial moves out, so the document has none until TakeBack; the location is copied, so the
    // document keeps one meanwhile.
    kept->dial = std::move(dial_);
    kept->location = location_ ? std::make_unique<CDataBaseElement>(*location_) : nullptr;
    kept->oldFormat = oldFormat_;
    kept->year = GetAstroYear();
    kept->yearMode = referenceYearMode_;
    kept->drawingMm = drawingMm_;
    kept->pageCount = pageCount_;
    kept->generation = generation_;
    return kept;
}

void CHoravelDoc::TakeBack(std::unique_ptr<SetAside> kept)
{
    // A set-aside not made by this class's PutAside goes to the base class alone.
    auto* mine = dynamic_cast<DocumentSetAside*>(kept.get());
    if (!mine) {
        DocumentBase::TakeBack(std::move(kept));
        return;
    }
    TakeBackBase(*mine);
    dial_ = std::move(mine->dial);
    location_ = std::move(mine->location);
    oldFormat_ = mine->oldFormat;
    // The year goes back into the astronomy module before the grid below is computed from it.
    SetAstroYear(mine->year);
    referenceYearMode_ = mine->yearMode;
    drawingMm_ = mine->drawingMm;
    pageCount_ = mine->pageCount;
    generation_ = mine->generation;
    // Recomputed for the restored location and year.
    ComputeSunGrid();
}

// ---------------------------------------------------------------- dial documents

void CHoravelDoc::Serialize(Archive& ar)
{
    // The wait cursor stays up for the whole read or write, table rebuilding included.
    WaitCursor wait;
    if (ar.IsStoring())
        StoreDocument(ar);
    else
        LoadDocument(ar);
}

// The zone comes from GetTimeZone, not from the dial; with no dial the record is default-built.
CDataBaseElement CHoravelDoc::SiteRecord() const
{
    CDataBaseElement site;
    if (dial_) {
        site.latitude = dial_->latitude;
        site.longitude = dial_->longitude;
        site.zone = GetTimeZone();
    }
    return site;
}

void CHoravelDoc::StoreDocument(Archive& ar) const
{
    // Marker values mark the current format; see IsDocumentMarker in LoadDocument.
    CDataBaseElement marker;
    marker.latitude = CDataBaseElement::kMarkerLatitude;
    marker.longitude = CDataBaseElement::kMarkerLongitude;
    // Both records live until the archive has been written: objects are told apart by address.
    const CDataBaseElement site = location_ ? *location_ : SiteRecord();
    try {
        ar.WriteObject(&marker);
        ar.WriteObject(dial_.get());
        ar.WriteObject(&site);
    } catch (const ArchiveException& e) {
        // Only a too-large error is given a translated text with the limit: 256 MiB shifted right
        // by 20 gives "256".
        if (e.cause() != ArchiveException::Cause::TooLarge)
            throw;
        const std::string megabytes = std::to_string(MaxFileBytes() >> 20);
        throw ArchiveException(e.cause(), FillFormat(GetTranslatedString(230), {megabytes}));
    }
}

void CHoravelDoc::LoadDocument(Archive& ar)
{
    // Reading a dial sets the astronomy module's year; a failed read puts it back.
    const int savedYear = GetAstroYear();
    try {
        // The first record decides the format: a marker means the current format, and any other
        // location means an old-format file whose first record is the location itself.
        std::unique_ptr<CDataBaseElement> first = ar.ReadObjectAs<CDataBaseElement>();
        if (!first)
            Refuse("no location record at the start");
        const bool oldFormat = !first->IsDocumentMarker();
        std::unique_ptr<CDataBaseElement> location;
        if (oldFormat)
            location = std::move(first);
        // Set before the dial is read, so that the dial's reading can follow the old layout.
        ar.Context().oldFormat = oldFormat;
        std::unique_ptr<CCadran> dial = ar.ReadObjectAs<CCadran>();
        if (!oldFormat)
            location = ar.ReadObjectAs<CDataBaseElement>();
        if (!location)
            Refuse("no current location");
        // A marker in the location's place, or implausible values, are refused.
        if (location->IsDocumentMarker() || !location->HasPlausibleValues())
            Refuse("the current location is not a place");

        // The site is set before the dial's tables are rebuilt.
        SetAstroSite(location->latitude, location->longitude, location->zone);
        if (dial) {
            std::unique_ptr<TableRebuildProgress> progress;
            // A progress object is made only when the hook is set; a null one is passed otherwise.
            if (hooks_.makeLoadingProgress)
                progress = hooks_.makeLoadingProgress();
            RebuildDialTables(*dial, progress.get());
        }

        // The document changes only here, after every read and check has passed.
        dial_ = std::move(dial);
        location_ = std::move(location);
        oldFormat_ = oldFormat;
    } catch (...) {
        SetAstroYear(savedYear);
        if (location_)
            SetAstroSite(location_->latitude, location_->longitude, location_->zone);
        throw;
    }
    // The grid belongs to the location just read.
    ComputeSunGrid();
}

// ---------------------------------------------------------------- accessors

CCadran* GetDial()
{
    // Null when there is no document.
    const CHoravelDoc* document = GetDocument();
    return document ? document->GetDial() : nullptr;
}

CLocationList* GetLocationList()
{
    // Null when there is no document; otherwise the list is handed out for change.
    CHoravelDoc* document = GetDocument();
    return document ? &document->GetLocationList() : nullptr;
}

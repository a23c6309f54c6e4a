/*
 * Fills a dial whose sun tables and projection are plain arithmetic, places real dials at a site,
 * and sets up a document fixture with a known sheet and locale. It also reads back what the table
 * pages write and draw. TablePages::SetUp puts the document in the application context and
 * TearDown takes it out, so accessor-based code sees it only between the two. TableCells splits
 * what TableBytes reads, while TextsAt and FindText search the text records of a recording DC.
 */
#include "TableTestSupport.h"

#include "app/Accessors.h"
#include "model/Astronomy.h"
#include "model/Rounding.h"
#include "platform/LocaleInfo.h"
#include "platform/Paths.h"
#include "support/TestSupport.h"

#include <cmath>
#include <filesystem>

CSyntheticDial::CSyntheticDial()
{
    // Every row has the same tent over its columns, peaking at column 144. For row 0, column 144
    // gives azimuth 0 and altitude 0.3, while column 0 gives azimuth -1.7712 and altitude 0.3 -
    // 0.576 = -0.276.
    for (int k = 0; k < kLongitudeRows; ++k) {
        for (int j = 0; j < kSteps; ++j) {
            azimuthByLongitude[k][j] = (j - 144) * 0.0123;
            altitudeByLongitude[k][j] = (0.3 + 0.01 * k) - std::abs(j - 144) * 0.004;
        }
    }
    azimuthByLongitude[9][60] = 150.0;
    // These copies are taken after the outlier is set, so the date tables hold it as well.
    azimuthByDate = azimuthByLongitude;
    altitudeByDate = altitudeByLongitude;
}

void CSyntheticDial::Project(double azimuth, double altitude, int& x, int& y, bool, bool inTenths) const
{
    // With inTenths an azimuth of 0.3 becomes 300; otherwise it becomes 3000.
    const double unit = inTenths ? 1000.0 : 10000.0;
    x = RoundToInt(unit * azimuth);
    y = RoundToInt(unit * altitude);
}

bool CSyntheticDial::IsLit(double, double altitude, bool aboveHorizonOnly) const
{
    // The azimuth is ignored. An altitude of -0.02 is lit only when the caller does not insist on
    // the horizon.
    return aboveHorizonOnly ? altitude > 0.0 : altitude > -0.05;
}

void CSyntheticDial::GetCentreOffset(int& dx, int& dy) const
{
    dx = centreX;
    dy = centreY;
}

void PlaceDial(CCadran& dial, double latitudeDeg, double longitudeDeg, double zoneHours, int localSolarTime)
{
    // ComputeAllTables runs last, after every field it may read has been set.
    dial.SetYear(2024);
    dial.SetSite(latitudeDeg, longitudeDeg, zoneHours);
    dial.localSolarTime = localSolarTime;
    dial.styleHeight = 40;
    dial.width = 200;
    dial.height = 200;
    // 96 pixels per inch is about 3.78 pixels per millimetre.
    dial.pixelsPerMmX = dial.pixelsPerMmY = 96.0 / 25.4;
    dial.ComputeAllTables();
}

void TablePages::SetUp()
{
    DocumentTest::SetUp();
    GetAppContext().document = &Doc();
    // An A4-like sheet at 96 pixels per inch.
    Doc().SetPrinterPageSizeMm({200, 280});
    // 756 x 1058 pixels is the 200 x 280 mm page at 3.78 px/mm (200 x 3.78 = 756, 280 x 3.78 ≈
    // 1058).
    Doc().SetSheetSizePx({756, 1058});
    // A fixed "." keeps the numbers the pages write predictable; TearDown clears it again.
    localeinfo::SetSystemDecimalSeparator(".");
    // The document computed its sun grid: back to the start state (the J2000 obliquity).
    ResetAstroState();
}

void TablePages::TearDown()
{
    // This undoes SetUp in reverse order.
    localeinfo::SetSystemDecimalSeparator("");
    GetAppContext().document = nullptr;
    DocumentTest::TearDown();
}

std::string TablePages::TableBytes(const std::string& name) const
{
    const std::filesystem::path file = paths::DataFolder() / name;
    return std::filesystem::exists(file) ? testsupport::ReadFileBytes(file) : std::string();
}

std::vector<std::vector<std::string>> TablePages::TableCells(const std::string& name) const
{
    std::vector<std::vector<std::string>> lines;
    const std::string bytes = TableBytes(name);
    size_t start = 0;
    // "a\tb\nc" gives {{"a","b"},{"c"}}. A trailing newline adds no empty last line, because start
    // then equals the size.
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::vector<std::string> cells;
        size_t from = start;
        while (true) {
            const size_t tab = bytes.find('\t', from);
            // A tab past end belongs to a later line, so the rest of this line is its last cell.
            if (tab == std::string::npos || tab > end) {
                cells.push_back(bytes.substr(from, end - from));
                break;
            }
            cells.push_back(bytes.substr(from, tab - from));
            from = tab + 1;
        }
        lines.push_back(std::move(cells));
        start = end + 1;
    }
    return lines;
}

std::string TablePages::Golden(const std::string& name)
{
    return testsupport::ReadFileBytes(testsupport::DataDir() / "tables" / name);
}

std::vector<const gdi::Record*> TextsAt(const gdi::RecordingDC& dc, int y)
{
    std::vector<const gdi::Record*> out;
    for (const gdi::Record* r : dc.RecordsOf(gdi::RecordKind::TextOut))
        if (r->points[0].y == y)
            out.push_back(r);
    // The sort is stable, so texts at the same x keep their drawing order.
    std::stable_sort(out.begin(), out.end(),
                     [](const gdi::Record* a, const gdi::Record* b) { return a->points[0].x < b->points[0].x; });
    return out;
}

const gdi::Record* FindText(const gdi::RecordingDC& dc, const std::string& text)
{
    for (const gdi::Record* r : dc.RecordsOf(gdi::RecordKind::TextOut))
        if (r->text == text)
            return r;
    return nullptr;
}

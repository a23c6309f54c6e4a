// A horizontal dial for Besançon as a newcomer draws one, painted by the Qt context at 150
// dpi: the picture the README shows (written to the build folder as horizontal-dial.png).
#include "NumberSweep.h"
#include "TestQtDCCanvas.h"
#include "model/DialTestDials.h"

#include "docview/ColorTable.h"
#include "model/Astronomy.h"
#include "model/DialPlace.h"
#include "platform/qt/QtDC.h"
#include "support/TestSupport.h"

#include <QColor>
#include <gtest/gtest.h>

#include <functional>
#include <set>

TEST(DialRender, HorizontalDialWithItsNumbersAt150Dpi)
{
    ResetAstroState();
    ResetColorTable();
    constexpr int kDpi = 150;
    auto dial = dialtest::MakeDial<dialtest::HorizontalDial>(47.24, -6.02, 1.0, 2024, 0.0, 240, 180, 50, 70);
    dial->pixelsPerMmX = dial->pixelsPerMmY = kDpi / 25.4;
    const int width = RoundToInt(240 * dial->pixelsPerMmX);
    const int height = RoundToInt(180 * dial->pixelsPerMmY);
    dial->SetDialRect(0, 0, width, height);
    dial->marginX = dial->marginY = RoundToInt(5 * dial->pixelsPerMmX);
    // The view's defaults (24-hour Roman numerals, half hours, the arcs of the zodiac signs),
    // the noon curve of mean time with its date marks, the place and the type.
    CPrefs& p = dial->prefs;
    p.hours24 = 1;
    p.noonMark = 1;
    p.noonMarkPointer = 1;
    p.noonMarkWithHourLine = 1;
    p.indications = 1;
    SetDialPlaceSource([] {
        return std::optional<DialPlaceTexts>(
            DialPlaceTexts{"BESAN\xC3\x87ON", "FRANCE", "47\xC2\xB0 14' Nord", "6\xC2\xB0 1' Est"});
    });

    QImage image = qtdctest::Canvas(width, height, kDpi);
    {
        gdi::QtDC dc(image);
        ASSERT_EQ(dc.GetDeviceCaps(gdi::LOGPIXELSX), kDpi);
        dc.SetPalette(BuildPalette());
        dial->DrawBorder(dc);
        dial->Draw(dc);
    }
    SetDialPlaceSource({});

    const std::filesystem::path out = testsupport::BinDir() / "horizontal-dial.png";
    EXPECT_TRUE(image.save(QString::fromStdString(out.string()), "PNG"));

    // Not blank: the dial's ground, and lines in many colours over it.
    const QRgb ground = QColor(250, 218, 180).rgb();
    int lines = 0;
    std::set<QRgb> colours;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb c = image.pixel(x, y);
            if (c != ground && c != QColor(248, 232, 208).rgb()) {
                ++lines;
                colours.insert(c);
            }
        }
    }
    EXPECT_GT(image.pixel(width / 2, height / 4), 0u);
    EXPECT_GT(lines, width * height / 50);
    EXPECT_GT(colours.size(), 20u);
    // The whole-hour lines are black and the equinoctial line blue where the entries say so.
    EXPECT_TRUE(colours.count(QColor(0, 0, 0).rgb()));
    EXPECT_TRUE(colours.count(QColor(0, 128, 255).rgb()));
}

// New dials drawn by the Qt context at the screen's resolution and at a printer's: every
// hour line that ends on the dial carries its number, once, inside the dial, clear of the
// other numbers, of the lines (the construction lines included) and of the marks of the
// style; the bifilar dial's numbers do not pile up and the shepherd's curves are numbered.
TEST(DialRender, EveryHourLineCarriesItsNumberClearOfTheRest)
{
    using namespace numbersweep;
    ResetAstroState();
    using Make = std::function<std::unique_ptr<CCadran>(const DialCase&)>;
    const Make plane = [](const DialCase& c) { return MakeDial(c); };
    const Make bifilar = [](const DialCase& c) {
        return SetUpNewDial(BuildBifilarDial(BifilarChoiceValues{}, c.latitude), c);
    };
    const Make shepherd = [](const DialCase& c) {
        auto dial = BuildCylindricalDial(kCylinderShepherd, c.latitude);
        dial->prefs.diurnalArcs = 1;  // its date scale along the top
        return SetUpNewDial(std::move(dial), c);
    };
    struct Row {
        const char* what;
        Make make;
        DialCase c;
        int ends;  // hour lines ending on the dial at least
    };
    const Row rows[] = {
        {"horizontal at Besançon", plane, {.plane = kHorizontal}, 11},
        {"wall 120 W in the south, 12 hours", plane,
         {.plane = kWall120W, .latitude = -33.9, .widthMm = 600, .heightMm = 400, .hours24 = false}, 12},
        {"wall 60 E at 60 N", plane, {.plane = kWall60E, .latitude = 60.0}, 10},
        {"horizontal in the tropics, construction lines", plane,
         {.plane = kHorizontal, .latitude = 20.0, .construction = true}, 9},
        {"wall 30 W at 60 N, construction lines, legal time", plane,
         {.plane = kWall30W, .latitude = 60.0, .construction = true, .legalTime = true}, 8},
        {"bifilar", bifilar, {}, 12},
        {"shepherd's dial", shepherd, {.widthMm = 0}, 12},
    };
    for (const Row& row : rows)
        for (const int dpi : {96, 300}) {
            DialCase c = row.c;
            c.dpi = dpi;
            c.printing = dpi > 96;
            auto dial = row.make(c);
            const Figures f = Measure(*dial, c);
            std::string faults;
            for (const std::string& fault : f.faults)
                faults += "; " + fault;
            EXPECT_TRUE(f.Sound()) << row.what << " at " << dpi << " dpi" << faults;
            EXPECT_GE(f.lineEnds, row.ends) << row.what << " at " << dpi << " dpi";
        }
}

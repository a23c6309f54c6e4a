#pragma once
// The hour numbers of plane dials as a maker reads them off a drawing made by the Qt context
// with real fonts: an hour line that ends on the dial without its number, two numbers over
// each other, a number cut by the edge, and a construction line or a mark of the style over
// a number. Shared by the dial rendering tests and the sweep tool (tests/tools).
#include "TestQtDCCanvas.h"

#include "app/Formatting.h"
#include "dialogs/DialTypeChoices.h"
#include "docview/CDrawingTools.h"
#include "docview/ColorTable.h"
#include "model/Astronomy.h"
#include "model/CCadran.h"
#include "model/CPrefs.h"
#include "model/LabelBoxes.h"
#include "platform/qt/QtDC.h"

#include <QImage>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace numbersweep {

// The six plane dials of the sweep.
enum Plane { kHorizontal, kSouthWall, kWall30W, kWall60E, kWall120W, kInclined25E60, kPlaneCount };

inline const char* PlaneName(int plane)
{
    static const char* names[] = {"horizontal", "south wall", "wall 30 W", "wall 60 E", "wall 120 W",
                                  "inclined 25 E at 60"};
    return names[plane];
}

struct DialCase {
    int plane = kHorizontal;
    double latitude = 47.25;
    int widthMm = 160;
    int heightMm = 180;
    int dpi = 96;
    bool hours24 = true;
    bool construction = false;  // axes, horizon, substyle and steepest-slope line on
    bool legalTime = false;
    bool printing = false;      // drawn as on a printer's page
};

inline std::string Describe(const DialCase& c)
{
    return std::string(PlaneName(c.plane)) + " at " + std::to_string(c.latitude).substr(0, 6) + ", " +
           std::to_string(c.widthMm) + "x" + std::to_string(c.heightMm) + " mm, " + std::to_string(c.dpi) + " dpi, " +
           (c.hours24 ? "24 h" : "12 h") + (c.legalTime ? ", legal time" : "") + (c.printing ? ", printed" : "");
}

// A dial built by the wizard, placed as File > New places it: at Besançon's longitude and
// time zone and at the case's latitude, with the view's default options (24-hour Roman
// numerals, a style of 25 mm) and the case's size; a cylinder keeps its own options and
// sheet.
inline std::unique_ptr<CCadran> SetUpNewDial(std::unique_ptr<CCadran> dial, const DialCase& c)
{
    SetAstroYear(2024);
    PlaceDial(*dial, c.latitude, -6.03, 1.0);
    if (c.widthMm > 0) {
        CPrefs defaults;
        for (const CPrefs::ProfileKey& key : CPrefs::ProfileKeys())
            defaults.*key.field = key.absentDefault;
        dial->prefs.CopyFrom(defaults);
        dial->SetStyleHeight(25);
        dial->width = c.widthMm;
        dial->height = c.heightMm;
        dial->UpdateStyleAnchor(-1);
        dial->prefs.hours24 = c.hours24;
    }
    dial->localSolarTime = !c.legalTime;
    if (c.construction) {
        dial->prefs.axesXY = 1;
        dial->prefs.sunAboveHorizon = 1;
        dial->prefs.substyleLine = 1;
        dial->prefs.steepestSlopeLine = 1;
    }
    dial->ComputeAllTables();
    dial->tablesValid = 1;
    return dial;
}

inline std::unique_ptr<CCadran> MakeDial(const DialCase& c)
{
    PlaneDialChoice choice;
    const auto wall = [&](int degrees, int side) {
        choice.plane = kPlaneVertical;
        choice.vertical = kVerticalDeclining;
        choice.declinationDegrees = degrees;
        choice.side = side;
    };
    switch (c.plane) {
    case kHorizontal: choice.plane = kPlaneHorizontal; break;
    case kSouthWall: choice.plane = kPlaneVertical; break;
    case kWall30W: wall(30, kSideWest); break;
    case kWall60E: wall(60, kSideEast); break;
    case kWall120W: wall(120, kSideWest); break;
    default:
        choice.plane = kPlaneInclinedDeclining;
        choice.declinationDegrees = 25;
        choice.side = kSideEast;
        choice.inclinationDegrees = 60;
        break;
    }
    return SetUpNewDial(BuildPlaneDial(choice, c.latitude), c);
}

// The Qt context, keeping what the dial writes and strokes.
class KeepingDC : public gdi::QtDC {
public:
    using gdi::QtDC::QtDC;

    struct Text {
        gdi::Point at;
        std::string text;
        gdi::LogFont font;
        unsigned align = 0;
    };
    struct Stroke {
        gdi::Point from;
        gdi::Point to;
        gdi::Pen pen;
    };
    std::vector<Text> texts;
    std::vector<Stroke> strokes;

    bool TextOut(int x, int y, std::string_view text) override
    {
        texts.push_back({{x, y}, std::string(text), GetCurrentFont(), GetTextAlign()});
        return gdi::QtDC::TextOut(x, y, text);
    }
    bool LineTo(int x, int y) override
    {
        strokes.push_back({GetCurrentPosition(), {x, y}, GetCurrentPen()});
        return gdi::QtDC::LineTo(x, y);
    }
    bool Polyline(const gdi::Point* points, int count) override
    {
        for (int i = 1; i < count; ++i)
            strokes.push_back({points[i - 1], points[i], GetCurrentPen()});
        return gdi::QtDC::Polyline(points, count);
    }
    // The box of a text kept, measured with its own font and alignment.
    LabelBox BoxOf(const Text& t)
    {
        const gdi::LogFont oldFont = SelectFont(t.font);
        const unsigned oldAlign = SetTextAlign(t.align);
        const LabelBox box = TextBox(*this, t.at.x, t.at.y, t.text);
        SetTextAlign(oldAlign);
        SelectFont(oldFont);
        return box;
    }
};

// What one dial shows.
struct Figures {
    int lineEnds = 0;   // whole-hour lines that end on the dial, one per end
    int missing = 0;    // of those, without their number
    int doubled = 0;    // numbers written once more at the same line end
    int overlaps = 0;   // pairs of numbers over each other
    int cut = 0;        // numbers not wholly inside the dial
    std::map<std::string, int> crossed;  // numbers crossed, by construction line
    int marks = 0;      // numbers under a mark of the style (A, B, C and their crosses)
    std::vector<std::string> faults;
    // Each number as written: its text, its reference point in millimetres from the
    // drawing's corner, and its height over the numbers' usual height.
    struct Written {
        std::string text;
        double xMm = 0.0;
        double yMm = 0.0;
        double size = 0.0;
    };
    std::vector<Written> written;

    bool Sound() const
    {
        int crossings = 0;
        for (const auto& [line, count] : crossed)
            crossings += count;
        return missing == 0 && doubled == 0 && overlaps == 0 && cut == 0 && crossings == 0 && marks == 0;
    }
};

inline bool Crosses(const LabelBox& box, gdi::Point p, gdi::Point q)
{
    const LabelBox::PointD a{double(p.x), double(p.y)};
    const LabelBox::PointD b{double(q.x), double(q.y)};
    LabelBox segment;
    segment.corners = {a, b, b, a};
    return Overlap(box, segment);
}

// The number an hour line carries, written independently of the dial: hours counted from
// 1 to 24 (midnight is 24), less 12 past noon on a 12-hour dial.
inline std::string ExpectedNumber(const CCadran& dial, int slot)
{
    int h = slot + (dial.localSolarTime ? 0 : GetZoneSteps());
    h = ((h % 24) + 24) % 24;
    if (h == 0)
        h = 24;
    if (!dial.prefs.hours24 && h > 12)
        h -= 12;
    return dial.prefs.romanNumerals ? FormatRomanHour(h) : std::to_string(h);
}

// Draws the dial as the view draws it at the case's resolution (a bevelled frame of 5 mm
// round the drawing) and reads its numbers.
inline Figures Measure(CCadran& dial, const DialCase& c, QImage* picture = nullptr)
{
    dial.pixelsPerMmX = dial.pixelsPerMmY = c.dpi / 25.4;
    const gdi::Rect outer{0, 0, static_cast<int>(std::lround(dial.width * dial.scale * dial.pixelsPerMmX)),
                          static_cast<int>(std::lround(dial.height * dial.scale * dial.pixelsPerMmY))};
    const int margin = gdi::MulDiv(dial.prefs.frameThickness, static_cast<int>(std::lround(c.dpi * 10 * dial.scale)), 254);
    dial.marginX = dial.marginY = dial.prefs.doubleFrame ? margin : 0;
    dial.SetDialRect(outer.left, outer.top, outer.right, outer.bottom);
    gdi::Rect inner = outer;
    inner.Deflate(dial.marginX, dial.marginY);

    // Every colour entry its own colour, so that no line family takes the pen of another.
    for (int n = 0; n < kColorTableSize; ++n)
        GetColorTableEntry(n)->color = gdi::RGB(n, 77, 201);
    // The text is measured at the case's resolution; what falls outside the small image is
    // kept all the same.
    QImage image = qtdctest::Canvas(64, 64, c.dpi);
    Figures f;
    {
        KeepingDC dc(image);
        dc.SetPrinting(c.printing);
        dc.SetPalette(BuildPalette());
        dial.DrawBorder(dc, outer);
        dc.texts.clear();  // the sheet's frame and credit line are not the dial's
        dc.strokes.clear();
        dial.Draw(dc, inner);
        const CDrawingTools tools(dc);
        int ax = 0, ay = 0;
        dial.GetStyleAnchorPoint(inner.left, inner.top, inner.right, inner.bottom, ax, ay);
        const double substyle = dial.GetCentreAngle();

        // The numbers are the texts in the numbers' face; the marks those in the marks' face.
        std::vector<const KeepingDC::Text*> numbers;
        std::vector<LabelBox> boxes, markBoxes;
        for (const KeepingDC::Text& t : dc.texts) {
            if (t.font.faceName == tools.courier9.faceName && t.text != "X" && t.text != "Y")
                markBoxes.push_back(dc.BoxOf(t));
            if (t.font.faceName != tools.times10.faceName)
                continue;
            numbers.push_back(&t);
            boxes.push_back(dc.BoxOf(t));
            const double usual = std::lround(gdi::MulDiv(12, c.dpi, 96) * dial.scale);
            f.written.push_back({t.text, (t.at.x - inner.left) / dial.pixelsPerMmX,
                                 (t.at.y - inner.top) / dial.pixelsPerMmY, std::abs(t.font.height) / usual});
        }

        // Every hour line ending on the dial, one number at each end.
        std::vector<bool> used(numbers.size(), false);
        std::vector<gdi::Point> ends;
        std::vector<std::string> endTexts;
        const double sameEnd = dial.pixelsPerMmX;  // a millimetre
        for (size_t slot = 0; slot < 25 && slot < dial.hourLabelPos.size(); ++slot) {
            const gdi::Point end = dial.hourLabelPos[slot];
            if (end.x == 0)
                continue;
            const std::string text = ExpectedNumber(dial, static_cast<int>(slot));
            bool seen = false;
            for (size_t k = 0; k < ends.size(); ++k)
                seen = seen || (endTexts[k] == text && std::hypot(ends[k].x - end.x, ends[k].y - end.y) <= sameEnd);
            if (seen)
                continue;
            ends.push_back(end);
            endTexts.push_back(text);
            ++f.lineEnds;
            size_t best = numbers.size();
            double bestDistance = HUGE_VAL;
            for (size_t n = 0; n < numbers.size(); ++n) {
                const double d = std::hypot(numbers[n]->at.x - end.x, numbers[n]->at.y - end.y);
                if (!used[n] && numbers[n]->text == text && d < bestDistance) {
                    best = n;
                    bestDistance = d;
                }
            }
            if (best == numbers.size()) {
                ++f.missing;
                f.faults.push_back("no " + text);
            } else {
                used[best] = true;
            }
        }
        for (size_t n = 0; n < numbers.size(); ++n)
            if (!used[n]) {
                ++f.doubled;
                f.faults.push_back(numbers[n]->text + " once more");
            }

        for (size_t a = 0; a < boxes.size(); ++a) {
            for (size_t b = a + 1; b < boxes.size(); ++b)
                if (Overlap(boxes[a], boxes[b])) {
                    ++f.overlaps;
                    f.faults.push_back(numbers[a]->text + " over " + numbers[b]->text);
                }
            if (DistanceInto(boxes[a], boxes[a].up.x, boxes[a].up.y, inner) != 0.0) {
                ++f.cut;
                f.faults.push_back(numbers[a]->text + " cut by the edge");
            }
        }

        // The construction lines, told apart by their pens and where they run.
        const auto family = [&](const KeepingDC::Stroke& s) -> std::string {
            const gdi::Pen& pen = s.pen;
            if (pen == tools.gridPen) {
                if ((s.from.y == ay && s.to.y == ay) || (dial.prefs.axesXY && s.from.x == ax && s.to.x == ax))
                    return "axes";
                return "style";
            }
            if (pen == tools.dashedBlackPen)
                return "horizon";
            if (pen == tools.midGreyPen) {
                // On the substyle: both ends on the ray from the foot.
                const auto off = [&](gdi::Point p) {
                    return std::fabs((p.x - ax) * -std::sin(substyle) - (p.y - ay) * std::cos(substyle));
                };
                return off(s.from) <= 1.5 && off(s.to) <= 1.5 ? "substyle" : "steepest slope";
            }
            if (pen == tools.blackPen)
                return "mark";
            // The lines of the dial's families, in the colours given them above.
            if (gdi::GetGValue(pen.color) == 77 && gdi::GetBValue(pen.color) == 201)
                return "lines";
            return {};
        };
        for (size_t n = 0; n < boxes.size(); ++n) {
            std::map<std::string, bool> hit;
            for (const KeepingDC::Stroke& s : dc.strokes) {
                const std::string line = family(s);
                if (!line.empty() && !hit[line] && Crosses(boxes[n], s.from, s.to))
                    hit[line] = true;
            }
            for (const LabelBox& mark : markBoxes)
                hit["mark"] = hit["mark"] || Overlap(boxes[n], mark);
            for (const auto& [line, yes] : hit) {
                if (!yes)
                    continue;
                if (line == "mark")
                    ++f.marks;
                else
                    ++f.crossed[line];
                f.faults.push_back(numbers[n]->text + " under " + line);
            }
        }
    }
    ResetColorTable();
    if (picture) {
        *picture = qtdctest::Canvas(outer.right, outer.bottom, c.dpi);
        gdi::QtDC dc(*picture);
        dc.SetPrinting(c.printing);
        dc.SetPalette(BuildPalette());
        dial.DrawBorder(dc, outer);
        dial.Draw(dc, inner);
    }
    return f;
}

}  // namespace numbersweep

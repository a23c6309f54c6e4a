// Draws 720 new plane dials through the Qt context with real fonts (6 planes x 5 latitudes x
// 3 sizes x 4 resolutions x 12- and 24-hour numbering) and counts what a maker would find
// wrong with their hour numbers: numbers missing at the end of an hour line, numbers over
// each other or cut by the edge, and construction lines or style marks over a number.
//
//   QT_QPA_PLATFORM=offscreen build/<folder>/bin/horavel_number_sweep [options]
//     --construction  axes, horizon, substyle and steepest-slope line drawn too
//     --legal         legal time instead of local solar time
//     --print         drawn as on a printer's page
//     --faults        one line per dial that shows a fault
//     --png <folder>  the pictures of the dials that show a fault or smaller numbers (of
//                     every dial chosen with --only)
//     --only <text>   only the dials whose description holds the text
#include "NumberSweep.h"

#include <QApplication>
#include <QDir>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");

    numbersweep::DialCase base;
    bool listFaults = false;
    QString pngFolder;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--construction"))
            base.construction = true;
        else if (!std::strcmp(argv[i], "--legal"))
            base.legalTime = true;
        else if (!std::strcmp(argv[i], "--print"))
            base.printing = true;
        else if (!std::strcmp(argv[i], "--faults"))
            listFaults = true;
        else if (!std::strcmp(argv[i], "--png") && i + 1 < argc)
            pngFolder = argv[++i];
        else if (!std::strcmp(argv[i], "--only") && i + 1 < argc)
            only = argv[++i];
    }
    if (!pngFolder.isEmpty())
        QDir().mkpath(pngFolder);

    ResetAstroState();
    int dials = 0, faulty = 0, withNumberFault = 0, lineEnds = 0, missing = 0, doubled = 0, overlaps = 0, cut = 0;
    int marks = 0, dialsWithMarks = 0;
    std::map<std::string, int> crossed, dialsCrossed;
    // The same dial at every resolution: its numbers in the same places, only scaled.
    int smaller = 0, unlike = 0;
    double furthest = 0.0;
    std::vector<numbersweep::Figures::Written> at96[2];  // 12 and 24 hours
    const int sizes[3][2] = {{160, 180}, {300, 300}, {600, 400}};
    for (int plane = 0; plane < numbersweep::kPlaneCount; ++plane)
        for (const double latitude : {20.0, 35.0, 47.25, 60.0, -33.9})
            for (const auto& size : sizes)
                for (const int dpi : {96, 150, 300, 600})
                    for (const bool hours24 : {false, true}) {
                        numbersweep::DialCase c = base;
                        c.plane = plane;
                        c.latitude = latitude;
                        c.widthMm = size[0];
                        c.heightMm = size[1];
                        c.dpi = dpi;
                        c.hours24 = hours24;
                        if (numbersweep::Describe(c).find(only) == std::string::npos)
                            continue;
                        auto dial = numbersweep::MakeDial(c);
                        QImage picture;
                        const numbersweep::Figures f =
                            numbersweep::Measure(*dial, c, pngFolder.isEmpty() ? nullptr : &picture);
                        ++dials;
                        bool small = false;
                        for (const auto& w : f.written)
                            small = small || w.size < 0.95;
                        smaller += small;
                        if (small && listFaults)
                            std::printf("%s: numbers made smaller (%.2f)\n", numbersweep::Describe(c).c_str(),
                                        f.written.front().size);
                        auto& first = at96[hours24];
                        if (dpi == 96) {
                            first = f.written;
                        } else if (first.size() != f.written.size()) {
                            ++unlike;
                        } else {
                            bool same = true;
                            for (size_t n = 0; n < first.size(); ++n) {
                                same = same && first[n].text == f.written[n].text &&
                                       std::fabs(first[n].size - f.written[n].size) < 0.1;
                                const double apart = std::hypot(first[n].xMm - f.written[n].xMm,
                                                                first[n].yMm - f.written[n].yMm);
                                furthest = std::max(furthest, apart);
                                if (listFaults && (apart > 0.5 || first[n].text != f.written[n].text ||
                                                   std::fabs(first[n].size - f.written[n].size) >= 0.1))
                                    std::printf("%s: %s stands %.2f mm from where it stands at 96 dpi\n",
                                                numbersweep::Describe(c).c_str(), f.written[n].text.c_str(), apart);
                            }
                            unlike += !same;
                        }
                        lineEnds += f.lineEnds;
                        missing += f.missing;
                        doubled += f.doubled;
                        overlaps += f.overlaps;
                        cut += f.cut;
                        marks += f.marks;
                        dialsWithMarks += f.marks > 0;
                        withNumberFault += f.missing > 0 || f.overlaps > 0;
                        for (const auto& [line, count] : f.crossed) {
                            crossed[line] += count;
                            dialsCrossed[line] += count > 0;
                        }
                        if (!pngFolder.isEmpty() && (!f.Sound() || small || !only.empty()))
                            picture.save(QString("%1/%2.png").arg(pngFolder).arg(dials, 3, 10, QChar('0')));
                        if (f.Sound())
                            continue;
                        ++faulty;
                        if (listFaults) {
                            std::string faults;
                            for (const std::string& fault : f.faults)
                                faults += (faults.empty() ? "" : "; ") + fault;
                            std::printf("%s: %s\n", numbersweep::Describe(c).c_str(), faults.c_str());
                        }
                    }
    std::printf("%d dials, %d hour-line ends\n", dials, lineEnds);
    std::printf("dials losing a number or with two numbers over each other: %d\n", withNumberFault);
    std::printf("numbers missing: %d, written twice: %d, overlapping pairs: %d, cut by the edge: %d\n", missing,
                doubled, overlaps, cut);
    for (const auto& [line, count] : crossed)
        std::printf("numbers crossed by the %s: %d (on %d dials)\n", line.c_str(), count, dialsCrossed[line]);
    std::printf("numbers under a mark of the style: %d (on %d dials)\n", marks, dialsWithMarks);
    std::printf("dials with any fault: %d\n", faulty);
    std::printf("dials whose numbers were made smaller: %d\n", smaller);
    std::printf("dials whose numbers differ from those at 96 dpi: %d (furthest apart: %.2f mm)\n", unlike, furthest);
    return 0;
}

// Reading and writing the ".dbl" locations files.
#include "app/TextHelpers.h"
#include "app/Trace.h"
#include "app/Translation.h"
#include "model/LocationDatabase.h"
#include "platform/Paths.h"
#include "platform/Services.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

struct Expected {
    std::string name, region, country;
    double latitude, longitude, zone;
    int standard;
};

// Compares one loaded record field by field; SCOPED_TRACE puts the place's name on every failure.
// Coordinates use a 1e-12 tolerance because degree-and-minute values such as 6 + 1/60.0 are not
// exact in binary, and the same value reached by another sum may differ in its last bit. Zone is
// compared exactly, since values like 5.75 or 9.5 are exact.
void ExpectRecord(const CDataBaseElement& r, const Expected& e)
{
    SCOPED_TRACE(e.name);
    EXPECT_EQ(r.name, e.name);
    EXPECT_EQ(r.region, e.region);
    EXPECT_EQ(r.country, e.country);
    EXPECT_NEAR(r.latitude, e.latitude, 1e-12);
    EXPECT_NEAR(r.longitude, e.longitude, 1e-12);
    EXPECT_EQ(r.zone, e.zone);
    EXPECT_EQ(r.standard, e.standard);
}

// The size is asserted first so the loop never indexes past the shorter list. Records must come
// back in file order, because they are matched by position.
void ExpectRecords(const CLocationList& list, const std::vector<Expected>& expected)
{
    ASSERT_EQ(list.size(), expected.size());
    for (size_t i = 0; i < list.size(); ++i)
        ExpectRecord(*list[i], expected[i]);
}

// Builds one record the way the lists hold them, owned by a unique_ptr, so tests can push it
// straight into a CLocationList.
std::unique_ptr<CDataBaseElement> Make(std::string name, std::string region, std::string country,
                                       double latitude, double longitude, double zone, int standard)
{
    auto r = std::make_unique<CDataBaseElement>();
    r->name = std::move(name);
    r->region = std::move(region);
    r->country = std::move(country);
    r->latitude = latitude;
    r->longitude = longitude;
    r->zone = zone;
    r->standard = standard;
    return r;
}

// Fixture files live in the "locations" subfolder of the shared test data folder.
std::filesystem::path DataFile(const std::string& name) { return testsupport::DataDir() / "locations" / name; }

// Points the data folder (where the user file lives) at a temporary folder for one test.
class UserFolder {
public:
    // dir_ is built before this body runs, so the data folder points at an existing temporary
    // folder for the whole test. The destructor resets it to an empty path before dir_ is removed,
    // so later tests never write into a deleted folder.
    UserFolder() { paths::SetDataFolder(dir_.path()); }
    ~UserFolder() { paths::SetDataFolder({}); }
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
};

}  // namespace

// One fixture per layout, from version 1 to version 6. The expected values show the sign
// convention: south latitudes and east longitudes are negative, so BESANÇON at 47 15 N, 6 1 E
// gives 47.25 and -(6 + 1/60.0). In these fixtures region is empty before version 6, and every
// record before version 5 comes back standard (1).
TEST(LocationsFile, ReadsEveryVersionLayout)
{
    struct Case {
        const char* file;
        std::vector<Expected> records;
    };
    const std::vector<Case> cases = {
        {"v1_crlf_cp1252.dbl",
         {{"BESANÇON", "", "FRANCE", 47.25, -(6 + 1 / 60.0), 0, 1},
          {"SANTIAGO", "", "CHILI", -(33 + 27 / 60.0), 70 + 40 / 60.0, 0, 1},
          {"GREENWICH PARK", "", "ROYAUME-UNI", 51 + 28 / 60.0, -0.5, 0, 1}}},
        {"v2_integer_zones.dbl",
         {{"NEW DELHI", "", "INDE", 28.6, -(77 + 12 / 60.0), 5, 1},
          {"QUITO", "", "EQUATEUR", -13 / 60.0, 78.5, -5, 1},
          {"ADELAIDE", "", "AUSTRALIE", -(34 + 56 / 60.0), -(138 + 36 / 60.0), 9, 1}}},
        {"v3_letters.dbl",
         {{"LE CAP", "", "AFRIQUE DU SUD", -(33 + 55 / 60.0), -(18 + 25 / 60.0), 2, 1},
          {"HONOLULU", "", "ETATS-UNIS", 21.3, 157 + 52 / 60.0, -10, 1}}},
        {"v4_separators_tabs.dbl",
         {{"ADELAIDE", "", "AUSTRALIE", -(34 + 56 / 60.0), -(138 + 36 / 60.0), 9.5, 1},
          {"KATMANDOU", "", "NEPAL", 27 + 43 / 60.0, -(85 + 19 / 60.0), 5.75, 1}}},
        {"v5_flags.dbl",
         {{"PARIS", "", "FRANCE", 48 + 52 / 60.0, -(2 + 20 / 60.0), 1, 1},
          {"MA MAISON", "", "FRANCE", -45.5, -0.5, 1, 0},
          {"CHATHAM", "", "NOUVELLE-ZELANDE", -(43 + 57 / 60.0), 176.55, 12.75, 0}}},
        {"v6_crlf_utf8.dbl",
         {{"BESANÇON", "25", "FRANCE", 47.25, -(6 + 1 / 60.0), 1, 1},
          {"SAINT-ÉTIENNE", "", "FRANCE", 45 + 26 / 60.0, -(4 + 23 / 60.0), 1, 0},
          {"ZÜRICH", "ZH", "SUISSE", 47 + 23 / 60.0, -(8 + 32 / 60.0), 1, 1},
          {"KATHMANDU", "", "NEPAL", 27 + 43 / 60.0, -(85 + 19 / 60.0), 5.75, 1}}},
    };
    // Each file is read into a fresh list, so records from one case cannot leak into the next, and
    // every layout must load with true.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CLocationList list;
        EXPECT_TRUE(LoadDatabaseFile(list, DataFile(c.file)));
        ExpectRecords(list, c.records);
    }
}

TEST(LocationsFile, RefusedLinesAndWrongCountKeepWhatWasRead)
{
    // Lines without a country or a name, a latitude of 95 and a NaN are refused and not
    // counted; the count then disagrees with the 3 declared.
    CLocationList list;
    // A false result still keeps the valid records read so far. Here only LYON survives, and its 1
    // record against the 3 declared makes the load fail.
    EXPECT_FALSE(LoadDatabaseFile(list, DataFile("v6_bad_lines_count.dbl")));
    ExpectRecords(list, {{"LYON", "69", "FRANCE", 45 + 46 / 60.0, -(4 + 50 / 60.0), 1, 1}});

    TempDir dir;
    const auto file = dir / "f.dbl";
    // Version-6 field order: name, region, country, latitude degrees, minutes and N/S, longitude
    // degrees, minutes and E/W, zone, then the standard flag.
    const std::string lyon = "LYON 69 FRANCE 45 46 N 4 50 E 1 1\n";
    struct Case {
        std::string content;
        size_t kept;
    };
    // Each case pairs a content with how many records survive the failed load. Version 7 stops
    // before any record (0). A missing "$END" still keeps both lines. An empty line is skipped but
    // still makes the load fail. A line without coordinates is refused instead of being placed at
    // 0, 0.
    const std::vector<Case> failing = {
        {"$VERSION 7\n$NBRECORDS 1\n" + lyon + "$END\n", 0},         // newer than we read
        {"$VERSION 6\n$NBRECORDS 2\n" + lyon + lyon, 2},              // no "$END"
        {"$VERSION 6\n$NBRECORDS 2\n" + lyon + "\n" + lyon + "$END\n", 2},  // empty line, skipped
        {"$VERSION 6\n$NBRECORDS 3\n" + lyon + lyon + "$END\n", 2},  // 2 read, 3 declared
        {"$VERSION 6\n$NBRECORDS 2\n" + lyon + "BROKEN LINE WITHOUT COORDS\n$END\n", 1},  // no place at 0, 0
    };
    for (const Case& c : failing) {
        SCOPED_TRACE(c.content);
        WriteFileBytes(file, c.content);
        CLocationList partial;
        EXPECT_FALSE(LoadDatabaseFile(partial, file));
        EXPECT_EQ(partial.size(), c.kept);
    }

    CLocationList none;
    // A missing file is a failure that adds nothing to the list.
    EXPECT_FALSE(LoadDatabaseFile(none, dir / "missing.dbl"));
    EXPECT_TRUE(none.empty());
}

// A damaged line of the user file loses only itself: the places after it are read, the user
// is told once where the file as it was is kept, and the next save keeps every place read.
TEST(LocationsFile, ADamagedUserFileKeepsThePlacesAfterItsBadLines)
{
    UserFolder folder;
    const auto userFile = folder.dir() / "LIEUX2.DBL";
    // Declares 3 records, then holds a good line, an empty line, a POLE line refused for its
    // latitude of 95, and a second good line, with no "$END".
    const std::string damaged = "$VERSION 6\n$NBRECORDS 3\nPLACE0 ? FRANCE 45 0 N 1 0 E 1 0\n\n"
                                "POLE ? NULLE-PART 95 0 N 0 0 E 0 0\nPLACE1 ? FRANCE 45 1 N 1 7 E 1 0\n";
    WriteFileBytes(userFile, damaged);
    CLocationList list;
    std::optional<SkippedPlaces> skipped;
    // The standard file path points at a missing file, so only the user file in the data folder
    // contributes; the optional receives the report of skipped lines.
    LoadLocationDatabase(list, folder.dir() / "missing.dbl", &skipped);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->name, "PLACE1");
    ASSERT_TRUE(skipped.has_value());
    EXPECT_EQ(skipped->file, userFile);
    // Only the refused POLE line is counted; the empty line is not.
    EXPECT_EQ(skipped->lines, 1);
    ASSERT_TRUE(skipped->copy.has_value());
    // The copy holds the user file byte for byte as it was before any save.
    EXPECT_EQ(ReadFileBytes(*skipped->copy), damaged);

    // Because the damaged file could still be read, the save rewrites it with both places. It
    // neither sets it aside as ".unreadable" nor makes a second backup.
    ASSERT_TRUE(SaveUserLocations(list));
    CLocationList back;
    ASSERT_TRUE(LoadDatabaseFile(back, userFile));
    EXPECT_EQ(back.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(folder.dir() / "LIEUX2.DBL.unreadable"));
    EXPECT_FALSE(std::filesystem::exists(folder.dir() / "LIEUX2.DBL.bak2"));

    // A file of a newer version: nothing after its version line is read, which is told too.
    const std::string newer = "$VERSION 7\n$NBRECORDS 1\nPLACE2 ? FRANCE 45 2 N 1 0 E 1 0 MORE\n$END\n";
    WriteFileBytes(userFile, newer);
    CLocationList none;
    // Cleared so the assertions below prove that the second load filled it again.
    skipped.reset();
    LoadLocationDatabase(none, folder.dir() / "missing.dbl", &skipped);
    EXPECT_TRUE(none.empty());
    ASSERT_TRUE(skipped.has_value());
    ASSERT_TRUE(skipped->copy.has_value());
    EXPECT_EQ(ReadFileBytes(*skipped->copy), newer);
}

// Two running copies of the program: each save applies its own additions, changes and
// deletions to what the file holds at that moment, one copy at a time.
TEST(LocationsFile, TwoRunningCopiesKeepEachOthersPlaces)
{
    UserFolder folder;
    const auto missing = folder.dir() / "missing.dbl";
    // Each child loads once, then saves after each of its 20 additions, so the saves of the two
    // processes interleave. The final file holds all 40 only if each save works from what the file
    // holds at that moment rather than overwriting it with its own list. Using i as the longitude
    // gives each place distinct coordinates.
    const auto addPlaces = [&](const std::string& prefix) {
        CLocationList list;
        LoadLocationDatabase(list, missing);
        for (int i = 0; i < 20; ++i) {
            list.push_back(Make(prefix + std::to_string(i), "", "FRANCE", 45, i, 1, 0));
            if (!SaveUserLocations(list))
                return false;
        }
        return true;
    };
    pid_t copies[2];
    for (int c = 0; c < 2; ++c) {
        // Each child leaves through _exit with 0 on success. This skips atexit handlers and static
        // destructors, so the child's copy of the test framework never reports or tears down.
        copies[c] = ::fork();
        ASSERT_GE(copies[c], 0);
        if (copies[c] == 0)
            ::_exit(addPlaces(c == 0 ? "A" : "B") ? 0 : 1);
    }
    // The parent reaps both children; success needs a normal exit with status 0.
    for (const pid_t copy : copies) {
        int status = -1;
        ASSERT_EQ(::waitpid(copy, &status, 0), copy);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    CLocationList both;
    ASSERT_TRUE(LoadLocationDatabase(both, missing));
    ASSERT_EQ(both.size(), 40u);

    // One copy changes a place and deletes another; the other, which knew both, saves after.
    CLocationList other;
    // Loaded before the change below, so this list still holds the old latitude of both[0] and the
    // place that is about to be deleted.
    LoadLocationDatabase(other, missing);
    both[0]->latitude = 10;
    both.erase(both.begin() + 1);
    ASSERT_TRUE(SaveUserLocations(both));
    other.push_back(Make("C", "", "FRANCE", 45, 0, 1, 0));
    // This later save from the stale list must not bring back the deleted place or undo the new
    // latitude; it only adds C. That gives 40 - 1 + 1 = 40.
    ASSERT_TRUE(SaveUserLocations(other));
    CLocationList back;
    ASSERT_TRUE(LoadDatabaseFile(back, UserLocationsFile()));
    ASSERT_EQ(back.size(), 40u);
    EXPECT_EQ(FindLocationByName(back, both[0]->name)->latitude, 10);
    // Both lists were loaded from the same file in the same order, so other[1] names the place
    // erased from both.
    EXPECT_EQ(std::count_if(back.begin(), back.end(), [&](const auto& r) { return r->name == other[1]->name; }), 0);
    EXPECT_NE(FindLocationByName(back, "C"), nullptr);
}

TEST(LocationsFile, FailuresAreTracedWithTheirTexts)
{
    UserFolder folder;
    // The header is written first so the trace file exists. Each call below then produces one kind
    // of failure whose message is searched for.
    WriteTraceHeader(SystemFacts{});
    const auto file = folder.dir() / "f.dbl";
    CLocationList list;
    EXPECT_FALSE(LoadDatabaseFile(list, DataFile("v6_bad_lines_count.dbl")));
    WriteFileBytes(file, "$VERSION 7\n");
    EXPECT_FALSE(LoadDatabaseFile(list, file));
    WriteFileBytes(file, "$VERSION 6\n$NBRECORDS 0\n$END\n");
    // A file declaring 0 records and ending with "$END" loads with true: an empty list is valid.
    EXPECT_TRUE(LoadDatabaseFile(list, file));
    EXPECT_FALSE(LoadDatabaseFile(list, folder.dir() / "missing.dbl"));
    // The parent folder is missing, so the open fails. The trace still shows the "Saving 0
    // records" line written before the attempt.
    EXPECT_FALSE(SaveDatabaseFile(list, folder.dir() / "missing" / "x.dbl", 0));

    const std::string trace = ReadFileBytes(TraceFilePath());
    // Each message only has to appear somewhere in the trace. "NOWHERE ?" is a line without a
    // country and " ? FRANCE" one with an empty name. On failure the whole trace is printed.
    for (const std::string& expected :
         {"Loading Database File : " + DataFile("v6_bad_lines_count.dbl").string() + ".",
          std::string("[ERROR] Bad database entry: NOWHERE ?\n"), std::string("[ERROR] Bad database entry:  ? FRANCE"),
          std::string("[ERROR] Bad database entry: POLE ? NULLE-PART 95 0 N"),
          std::string("[ERROR] 1 records read but 3 records declared in database!"),
          std::string("[ERROR] Program not compatible with that database version number."),
          "0 records loaded from Database File " + file.string() + ".",
          "[ERROR] Failing to open Database File " + (folder.dir() / "missing.dbl").string() + "\n",
          "Saving 0 records into Database File " + (folder.dir() / "missing" / "x.dbl").string(),
          "[ERROR] Failing to open Database File " + (folder.dir() / "missing" / "x.dbl").string() + "!"})
        EXPECT_NE(trace.find(expected), std::string::npos) << expected << "\nin\n" << trace;
}

// The writer turns spaces in the name into $ and writes an empty region as "?". Coordinates become
// whole degrees, rounded minutes and a letter: -45.5 gives 45 30 S, -6.25 gives 6 15 E, 52 + 43/60
// gives 52 43 W, and 176.55 gives 176 33 W (0.55 × 60 = 33). With selector 0, PARIS (standard) is
// left out, so 6 of the 7 records are written.
TEST(LocationsFile, WritesVersion6Lines)
{
    CLocationList list;
    list.push_back(Make("MA MAISON", "", "FRANCE", -45.5, -6.25, 1, 0));
    list.push_back(Make("KATHMANDU", "", "NEPAL", 27 + 43 / 60.0, -(85 + 19 / 60.0), 5.75, 0));
    list.push_back(Make("PARIS", "75", "FRANCE", 48.85, -2.35, 1, 1));  // standard: not selected
    list.push_back(Make("ST. JOHN'S", "NL", "CANADA", 47 + 34 / 60.0, 52 + 43 / 60.0, -3.5, 0));
    list.push_back(Make("QUITO", "PICHINCHA", "ÉQUATEUR", -13 / 60.0, 78.5, -5, 0));
    list.push_back(Make("CHATHAM", "", "NOUVELLE-ZÉLANDE", -(43 + 57 / 60.0), 176.55, 12.75, 0));
    // 0.9333 × 60 = 55.998 is written as 56 minutes, and 0.8333 × 60 = 49.998 as 50.
    list.push_back(Make("BOMBAY", "", "INDE", 18.9333, -72.8333, 5.5, 0));  // minutes rounded

    TempDir dir;
    ASSERT_TRUE(SaveDatabaseFile(list, dir / "out.dbl", 0));
    EXPECT_EQ(ReadFileBytes(dir / "out.dbl"),
              "$VERSION 6\n"
              "$NBRECORDS 6\n"
              "MA$MAISON ? FRANCE 45 30 S 6 15 E 1 0\n"
              "KATHMANDU ? NEPAL 27 43 N 85 19 E 5.75 0\n"
              "ST.$JOHN'S NL CANADA 47 34 N 52 43 W -3.5 0\n"
              "QUITO PICHINCHA ÉQUATEUR 0 13 S 78 30 W -5 0\n"
              "CHATHAM ? NOUVELLE-ZÉLANDE 43 57 S 176 33 W 12.75 0\n"
              "BOMBAY ? INDE 18 56 N 72 50 E 5.5 0\n"
              "$END\n");

    // Selector 1 takes the standard records, any other value all of them.
    ASSERT_TRUE(SaveDatabaseFile(list, dir / "std.dbl", 1));
    CLocationList standard;
    ASSERT_TRUE(LoadDatabaseFile(standard, dir / "std.dbl"));
    ASSERT_EQ(standard.size(), 1u);
    EXPECT_EQ(standard[0]->name, "PARIS");
    // Selector 2 writes all 7 records, including PARIS.
    ASSERT_TRUE(SaveDatabaseFile(list, dir / "all.dbl", 2));
    CLocationList all;
    ASSERT_TRUE(LoadDatabaseFile(all, dir / "all.dbl"));
    EXPECT_EQ(all.size(), list.size());
}

// All values sit on whole minutes, so the text form reads back to records equal under operator==.
// That includes a country of "?" and a place at 0, 0 written with explicit coordinates.
TEST(LocationsFile, SavedFileReadsBackToTheSameRecords)
{
    CLocationList list;
    list.push_back(Make("MA MAISON", "", "FRANCE", -45.5, -6.25, 1, 0));
    list.push_back(Make("LE CAP", "CAP-OCCIDENTAL", "AFRIQUE DU SUD", -(33 + 55 / 60.0), -(18 + 25 / 60.0), 2, 0));
    list.push_back(Make("KATHMANDU", "", "NEPAL", 27 + 43 / 60.0, -(85 + 19 / 60.0), 5.75, 0));
    list.push_back(Make("CHATHAM", "", "NOUVELLE-ZÉLANDE", -(43 + 57 / 60.0), 176.55, 12.75, 0));
    list.push_back(Make("ÉQUATEUR", "", "?", 0, 0, 0, 0));
    TempDir dir;
    ASSERT_TRUE(SaveDatabaseFile(list, dir / "a.dbl", 0));
    CLocationList back;
    ASSERT_TRUE(LoadDatabaseFile(back, dir / "a.dbl"));
    ASSERT_EQ(back.size(), list.size());
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(*back[i], *list[i]) << list[i]->name;
}

TEST(LocationsFile, SeparatorsInsideTextsDoNotShiftFields)
{
    // Texts from a document or an old file may hold separator characters; written as they
    // are they would split their field and shift every later one.
    CLocationList list;
    // The name keeps its comma and space, while separator characters in region and country come
    // back as '-', and newline, tab and carriage return come back as spaces in all three fields.
    list.push_back(Make("SAINT-DENIS,CENTRE VILLE", "A/B;C", "X,Y:Z!%*_#", -(20 + 53 / 60.0), -(55 + 27 / 60.0), 4, 0));
    list.push_back(Make("DEUX\nLIGNES", "R\tS", "P\rQ", 10.5, 20.5, -3.5, 0));
    TempDir dir;
    ASSERT_TRUE(SaveDatabaseFile(list, dir / "a.dbl", 0));
    CLocationList back;
    ASSERT_TRUE(LoadDatabaseFile(back, dir / "a.dbl"));
    ExpectRecords(back, {{"SAINT-DENIS,CENTRE VILLE", "A-B-C", "X-Y-Z-----", -(20 + 53 / 60.0),
                          -(55 + 27 / 60.0), 4, 0},
                         {"DEUX LIGNES", "R S", "P Q", 10.5, 20.5, -3.5, 0}});

    // Saving what was read gives the same file again.
    ASSERT_TRUE(SaveDatabaseFile(back, dir / "b.dbl", 0));
    // The cleaned text is stable: reading it and writing it again gives identical bytes.
    EXPECT_EQ(ReadFileBytes(dir / "b.dbl"), ReadFileBytes(dir / "a.dbl"));

    // Each separator that NextToken splits on, and a tab, is flagged. Hyphens, spaces,
    // parentheses, digits and accented letters are accepted, since names store their spaces as $.
    for (const char* text : {"A/B", "A,B", "A;B", "A:B", "A!B", "A%B", "A*B", "A_B", "A#B", "A\tB"})
        EXPECT_TRUE(HasForbiddenLocationChar(text)) << text;
    EXPECT_FALSE(HasForbiddenLocationChar("SAINT-ÉTIENNE DU ROUVRAY (76)"));
}

TEST(LocationsFile, DeletingTheLastUserLocationReachesTheDisk)
{
    UserFolder folder;
    CLocationList list;
    list.push_back(Make("PARIS", "75", "FRANCE", 48.85, -2.35, 1, 1));
    // A user who never added a place gets no empty file of their own.
    ASSERT_TRUE(SaveUserLocations(list));
    EXPECT_FALSE(std::filesystem::exists(folder.dir() / "LIEUX2.DBL"));

    list.push_back(Make("MA MAISON", "", "FRANCE", 47, -6, 1, 0));
    ASSERT_TRUE(SaveUserLocations(list));

    list.pop_back();
    // After its last user place is removed, the save still writes an empty version-6 file rather
    // than leaving the old one, so the deletion survives a restart.
    ASSERT_TRUE(SaveUserLocations(list));
    EXPECT_EQ(ReadFileBytes(folder.dir() / "LIEUX2.DBL"), "$VERSION 6\n$NBRECORDS 0\n$END\n");
    CLocationList back;
    EXPECT_TRUE(LoadDatabaseFile(back, UserLocationsFile()));
    EXPECT_TRUE(back.empty());
}

TEST(LocationsFile, FailedSaveReportsFailureAndLeavesNoTemporaryFile)
{
    TempDir dir;
    CLocationList list;
    list.push_back(Make("MA MAISON", "", "FRANCE", 47, -6, 1, 0));
    // The parent folder does not exist, so the save must return false.
    EXPECT_FALSE(SaveDatabaseFile(list, dir / "no-such-folder" / "LIEUX2.DBL", 0));
    std::filesystem::create_directory(dir / "LIEUX2.DBL");  // a folder where the file should go
    // A folder stands where the file should go. The save fails and must leave that folder in
    // place.
    EXPECT_FALSE(SaveDatabaseFile(list, dir / "LIEUX2.DBL", 0));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "LIEUX2.DBL"));

    ASSERT_TRUE(SaveDatabaseFile(list, dir / "ok.dbl", 0));
    // After the two failed saves and one good one, the folder holds only the blocking directory
    // and ok.dbl, with no leftover temporary file.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"LIEUX2.DBL", "ok.dbl"}));
}

TEST(LocationsFile, StandardAndUserFilesAcrossSessions)
{
    // A standard file written on Windows (CRLF) must keep its records standard, or each
    // session would copy them into the user file.
    UserFolder folder;
    const auto standardFile = folder.dir() / "LIEUX.DBL";
    // The standard file is passed explicitly to LoadLocationDatabase; the user file is found in
    // the data folder. The flag is the last field of a CRLF line, so "1\r" must still read as
    // standard.
    WriteFileBytes(standardFile, "$VERSION 6\r\n$NBRECORDS 2\r\nBESANÇON 25 FRANCE 47 15 N 6 1 E 1 1\r\n"
                                 "ZÜRICH ZH SUISSE 47 23 N 8 32 E 1 1\r\n$END\r\n");
    WriteFileBytes(folder.dir() / "LIEUX2.DBL",
                   "$VERSION 6\r\n$NBRECORDS 1\r\nMA$MAISON ? FRANCE 47 0 N 6 0 E 1 0\r\n$END\r\n");
    // Three load-and-save rounds must leave the user file with only MA MAISON; any standard record
    // copied into it would show up in the final count.
    for (int session = 0; session < 3; ++session) {
        SCOPED_TRACE(session);
        CLocationList list;
        ASSERT_TRUE(LoadLocationDatabase(list, standardFile));
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0]->standard, 1);
        EXPECT_EQ(list[1]->standard, 1);
        ASSERT_TRUE(SaveUserLocations(list));
    }
    CLocationList user;
    ASSERT_TRUE(LoadDatabaseFile(user, UserLocationsFile()));
    ASSERT_EQ(user.size(), 1u);
    EXPECT_EQ(user[0]->name, "MA MAISON");

    // Either file alone is enough; neither is a failure.
    CLocationList onlyUser;
    // With only the user file present the load succeeds; with neither file it returns false.
    EXPECT_TRUE(LoadLocationDatabase(onlyUser, folder.dir() / "missing.dbl"));
    EXPECT_EQ(onlyUser.size(), 1u);
    std::filesystem::remove(folder.dir() / "LIEUX2.DBL");
    CLocationList nothing;
    EXPECT_FALSE(LoadLocationDatabase(nothing, folder.dir() / "missing.dbl"));
}

TEST(LocationsFile, UserFilePlacesStayUserPlacesAndAChangedFileIsKeptBeforeItsRewrite)
{
    // An older version's file (no flag: standard by default) and a version-6 line whose flag
    // was damaged into 1: their places were dropped at the next save.
    for (const std::string old : {"$VERSION 4\n$NBRECORDS 1\nCHEZ$MOI FRANCE 47 0 N 6 0 E 1\n$END\n",
                                  "$VERSION 6\n$NBRECORDS 1\nCHEZ$MOI ? FRANCE 47 0 N 6 0 E 1 1\n$END\n"}) {
        SCOPED_TRACE(old);
        UserFolder folder;
        const auto userFile = folder.dir() / "LIEUX2.DBL";
        WriteFileBytes(userFile, old);
        // A restrictive mode is set so the permissions of the backup can be checked against it.
        std::filesystem::permissions(userFile, std::filesystem::perms(0600));
        CLocationList list;
        ASSERT_TRUE(LoadLocationDatabase(list, folder.dir() / "missing.dbl"));
        ASSERT_TRUE(SaveUserLocations(list));
        EXPECT_EQ(ReadFileBytes(userFile), "$VERSION 6\n$NBRECORDS 1\nCHEZ$MOI ? FRANCE 47 0 N 6 0 E 1 0\n$END\n");
        // Before the rewrite, the former bytes are kept in a ".bak" copy.
        EXPECT_EQ(ReadFileBytes(folder.dir() / "LIEUX2.DBL.bak"), old);
        // The copy is no more readable by others than the file.
        EXPECT_EQ(static_cast<int>(std::filesystem::status(folder.dir() / "LIEUX2.DBL.bak").permissions()), 0600);
        // The rewritten file is kept as it is: no second copy.
        ASSERT_TRUE(SaveUserLocations(list));
        // The file is now version 6 exactly as written, so the second save makes no further
        // backup.
        EXPECT_FALSE(std::filesystem::exists(folder.dir() / "LIEUX2.DBL.bak2"));
    }
}

TEST(LocationsFile, NextTokenSplitsOnEverySeparator)
{
    // Twelve separators give twelve tokens. The two adjacent commas yield an empty token, and the
    // thirteenth call, made at the end of the line, returns an empty string with pos left at the
    // line's size.
    const std::string line = "A,,B C;D:E!F/G%H*I_J#K";
    size_t pos = 0;
    std::vector<std::string> tokens;
    for (int i = 0; i < 13; ++i)
        tokens.push_back(NextToken(line, pos));
    EXPECT_EQ(tokens, (std::vector<std::string>{"A", "", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", ""}));
    EXPECT_EQ(pos, line.size());

    std::string text = "A$B$$C";
    // Every occurrence is replaced, so "$$" becomes two spaces; this turns the $ in stored names
    // back into spaces.
    ReplaceChar(text, '$', ' ');
    EXPECT_EQ(text, "A B  C");
}

TEST(LocationsFile, AnUnreadableUserFileIsSetAsideNotOverwritten)
{
    UserFolder folder;
    const auto userFile = folder.dir() / "LIEUX2.DBL";
    const std::string newer = "$VERSION 9\n$NBRECORDS 1\nCHEZ$MOI ? FRANCE 47 0 N 6 0 E 1 0\n$END\n";
    // A version-9 user file cannot be read, so saving must move it aside instead of overwriting
    // it.
    WriteFileBytes(userFile, newer);
    CLocationList list;
    list.push_back(Make("MA MAISON", "", "FRANCE", 47, -6, 1, 0));

    ASSERT_TRUE(SaveUserLocations(list));
    EXPECT_EQ(ReadFileBytes(folder.dir() / "LIEUX2.DBL.unreadable"), newer);
    CLocationList back;
    ASSERT_TRUE(LoadDatabaseFile(back, userFile));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->name, "MA MAISON");

    // A second damaged file does not replace the first one set aside.
    WriteFileBytes(userFile, "garbage");
    // The garbage file goes to ".unreadable2" so the first file set aside is never replaced.
    ASSERT_TRUE(SaveUserLocations(list));
    EXPECT_EQ(ReadFileBytes(folder.dir() / "LIEUX2.DBL.unreadable"), newer);
    EXPECT_EQ(ReadFileBytes(folder.dir() / "LIEUX2.DBL.unreadable2"), "garbage");

    // A readable file is simply rewritten.
    ASSERT_TRUE(SaveUserLocations(list));
    EXPECT_FALSE(std::filesystem::exists(folder.dir() / "LIEUX2.DBL.unreadable3"));
}

// Another program holding the lock, even a reader, is waited for a bounded time: the places
// then go to a copy beside the file, and a session that changed nothing loses nothing.
TEST(LocationsFile, ALockHeldElsewhereIsNotWaitedForWithoutEnd)
{
    UserFolder folder;
    CLocationList list;
    LoadLocationDatabase(list, folder.dir() / "missing.dbl");
    // A shared flock on the lock file stands for a reader in another program; even this blocks the
    // save from taking the lock.
    const int held = ::open((folder.dir() / "LIEUX2.DBL.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_SH), 0);
    const DateTimeFields now{2024, 3, 1, 14, 30, 0};
    std::optional<std::filesystem::path> copy;
    std::string error;
    // Nothing was changed, so the save reports success even though it cannot take the lock. The
    // last argument bounds the wait.
    EXPECT_TRUE(SaveUserLocationsOrCopy(list, now, copy, &error, 200));

    list.push_back(Make("MA MAISON", "", "FRANCE", 47, -6, 1, 0));
    const auto start = std::chrono::steady_clock::now();
    // With an unsaved change the call returns false within the bound, checked against three
    // seconds. The error names the lock file, and FileReason gives the readable reason.
    EXPECT_FALSE(SaveUserLocationsOrCopy(list, now, copy, &error, 200));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_NE(error.find("LIEUX2.DBL.lock"), std::string::npos) << error;
    EXPECT_EQ(FileReason(error), "Le fichier est verrouillé par un autre programme.");
    // The places are written to the copy named by copy, and the user file itself is not created.
    ASSERT_TRUE(copy.has_value());
    CLocationList kept;
    ASSERT_TRUE(LoadDatabaseFile(kept, *copy));
    EXPECT_EQ(kept.at(0)->name, "MA MAISON");
    EXPECT_FALSE(std::filesystem::exists(folder.dir() / "LIEUX2.DBL"));

    ::close(held);
    EXPECT_TRUE(SaveUserLocationsOrCopy(list, now, copy, &error, 200));
    EXPECT_TRUE(std::filesystem::exists(folder.dir() / "LIEUX2.DBL"));
}

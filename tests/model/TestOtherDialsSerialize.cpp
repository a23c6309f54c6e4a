// The equatorial, analemmatic, bifilar, cylindrical and shepherd's dials in documents: each
// comes back as its own class with its own fields, and damaged own fields are refused.
#include "model/Astronomy.h"
#include "model/CCadranAnalemmatique.h"
#include "model/CCadranBifilaire.h"
#include "model/CCadranCylindrique.h"
#include "model/CCadranCylindriqueDeBerger.h"
#include "model/CCadranEquatorial.h"
#include "model/ModelClasses.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace {

class OtherDialsSerialize : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAstroState();
        RegisterModelClasses(registry_);
    }
    void TearDown() override { ResetAstroState(); }

    static std::string Store(const CCadran& dial)
    {
        Archive out = Archive::ForStoring();
        out.WriteObject(&dial);
        return out.Bytes();
    }

    std::unique_ptr<CCadran> Load(const std::string& bytes)
    {
        Archive in = Archive::ForLoading(bytes, registry_);
        auto dial = in.ReadObjectAs<CCadran>();
        // Every byte must be consumed: leftover bytes mean the reader took fewer fields than the
        // writer stored.
        EXPECT_EQ(in.Remaining(), 0u);
        return dial;
    }

    // The class check compares ClassInfo addresses, so a dial loaded as its parent or a sibling
    // fails here. The dynamic_cast then gives null for a wrong type, which each caller stops on
    // with ASSERT_NE.
    template <class T>
    std::unique_ptr<T> RoundTrip(const T& dial)
    {
        std::unique_ptr<CCadran> loaded = Load(Store(dial));
        EXPECT_NE(loaded, nullptr);
        EXPECT_EQ(&loaded->GetClassInfo(), &T::ClassInfoOf());
        EXPECT_EQ(loaded->typeCode, dial.typeCode);
        EXPECT_DOUBLE_EQ(loaded->latitude, dial.latitude);
        EXPECT_EQ(loaded->styleHeight, dial.styleHeight);
        return std::unique_ptr<T>(dynamic_cast<T*>(loaded.release()));
    }

    ClassRegistry registry_;
};

// The bytes of a stored double, to damage it in place.
std::string BytesOf(double v)
{
    // The raw bytes are in host order. The search at 181 only finds the field if the archive wrote
    // the double in this same form, so a miss stops that case there.
    std::string bytes(sizeof v, '\0');
    std::memcpy(bytes.data(), &v, sizeof v);
    return bytes;
}

TEST_F(OtherDialsSerialize, EquatorialFaceComesBackFromTheTypeCode)
{
    CCadranEquatorial lower(0, 9, 50, 25);
    lower.SetSite(-33.5, 70.0, -4.0);
    // Type 9 with a plane angle of 56.5 degrees (-33.5 + 90) is the lower face. After loading,
    // IsUpperFace and the name must be recovered from that type code.
    lower.SetTypeAndPlane(9, 0.0, -33.5 + 90.0);
    auto loaded = RoundTrip(lower);
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->IsUpperFace());
    std::string name;
    loaded->GetTypeName(name, true, false);
    EXPECT_EQ(name, "Cadran équatorial (face inférieure)");

    // A default-built equatorial dial is expected to come back as the upper face.
    CCadranEquatorial upper;
    loaded = RoundTrip(upper);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->IsUpperFace());
}

TEST_F(OtherDialsSerialize, AnalemmaticKeepsEllipseAndStyleAngles)
{
    CCadranAnalemmatique dial;
    dial.typeCode = 21;
    dial.ellipseSize = 73.25;
    dial.styleAngle1 = 0.3;
    dial.styleAngle2 = -0.1;
    dial.SetSite(47.25, -6.03, 1.0);
    auto loaded = RoundTrip(dial);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->ellipseSize, 73.25);
    EXPECT_EQ(loaded->styleAngle1, 0.3);
    EXPECT_EQ(loaded->styleAngle2, -0.1);
    // The loaded analemmatic dial must come back with diurnalArcs at 0.
    EXPECT_EQ(loaded->prefs.diurnalArcs, 0);
}

TEST_F(OtherDialsSerialize, BifilarKeepsBothWireDistances)
{
    CCadranBifilaire dial;
    dial.SetTypeAndPlane(41, 0.0, 45.0);
    dial.firstWireDistance = 17;
    dial.secondWireDistance = 33;
    auto loaded = RoundTrip(dial);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->firstWireDistance, 17);
    EXPECT_EQ(loaded->secondWireDistance, 33);

    // The equiangular dial was always drawn for an east-west wire at d1 sin|latitude|, whatever
    // second wire a document held: it opens drawing the same, with that wire.
    CCadranBifilaire equiangular;
    equiangular.SetTypeAndPlane(40, 0.0, 45.0);
    equiangular.SetSite(45.0, 0.0, 0.0);
    equiangular.firstWireDistance = 10;
    equiangular.secondWireDistance = 20;
    int x = 0, y = 0, x2 = 0, y2 = 0;
    // The projection is taken before storing and used as the reference for the reopened dial.
    equiangular.Project(0.5, 0.6, x, y, false, false);
    auto reopened = RoundTrip(equiangular);
    ASSERT_NE(reopened, nullptr);
    // On loading, type 40 replaces the stored second wire (20) with 10 × sin 45° = 7.07, kept as
    // 7. The projection after reopening must match the one taken before.
    EXPECT_EQ(reopened->secondWireDistance, 7);  // 10 sin 45 degrees = 7.07
    reopened->Project(0.5, 0.6, x2, y2, false, false);
    EXPECT_EQ(std::pair(x2, y2), std::pair(x, y));
}

TEST_F(OtherDialsSerialize, CylindersKeepTheirRadiusAndClass)
{
    CCadranCylindrique ring;
    ring.SetTypeAndPlane(31, 0.0, 45.0);
    ring.radius = 123.5;
    auto loadedRing = RoundTrip(ring);
    ASSERT_NE(loadedRing, nullptr);
    EXPECT_EQ(loadedRing->radius, 123.5);

    // A shepherd's dial between the tropics: its sheet must stay loadable.
    CCadranCylindriqueDeBerger shepherd;
    shepherd.SetSite(8.0, -10.0, 1.0);
    shepherd.radius = 42.0;
    // ComputeSheetSize must run before storing, so that width and height hold the sheet for
    // latitude 8, which lies between the tropics.
    shepherd.ComputeSheetSize();
    auto loadedShepherd = RoundTrip(shepherd);
    ASSERT_NE(loadedShepherd, nullptr);
    EXPECT_EQ(loadedShepherd->radius, 42.0);
    EXPECT_EQ(loadedShepherd->width, shepherd.width);
    EXPECT_EQ(loadedShepherd->height, shepherd.height);
    // The loaded shepherd's dial must have styleMarkingAllowed set to 1 and prefs.sunAboveHorizon
    // set to 1.
    EXPECT_EQ(loadedShepherd->styleMarkingAllowed, 1);
    EXPECT_EQ(loadedShepherd->prefs.sunAboveHorizon, 1);
}

TEST_F(OtherDialsSerialize, ShepherdIsStoredWithTheRecordsOfBothParents)
{
    const std::string bytes = Store(CCadranCylindriqueDeBerger());
    const auto own = bytes.find("CCadranCylindriqueDeBerger");
    // Each search starts one past the previous hit. "CCadranCylindrique" is a prefix of the own
    // name, and "CCadran" is a prefix of both, so starting at the same place would match inside
    // the earlier name.
    const auto cylinder = bytes.find("CCadranCylindrique", own + 1);
    const auto base = bytes.find("CCadran", cylinder + 1);
    EXPECT_NE(own, std::string::npos);
    EXPECT_NE(cylinder, std::string::npos);
    EXPECT_NE(base, std::string::npos);
    EXPECT_LT(own, cylinder);
    EXPECT_LT(cylinder, base);
}

TEST_F(OtherDialsSerialize, DamagedOwnFieldsAreRefused)
{
    struct Case {
        const char* what;
        std::unique_ptr<CCadran> dial;
        double stored;
    };
    auto analemmatic = std::make_unique<CCadranAnalemmatique>();
    analemmatic->ellipseSize = 61.5;
    auto cylinder = std::make_unique<CCadranCylindrique>();
    cylinder->radius = 88.5;
    Case cases[] = {{"ellipse", std::move(analemmatic), 61.5}, {"radius", std::move(cylinder), 88.5}};
    for (Case& c : cases) {
        const std::string good = Store(*c.dial);
        // rfind takes the last match of the stored value, and that is where each bad value is
        // written. For example, 61.5 is overwritten with -1.0.
        const auto at = good.rfind(BytesOf(c.stored));
        ASSERT_NE(at, std::string::npos) << c.what;
        EXPECT_NE(Load(good), nullptr) << c.what;
        // NaN, negative and zero sizes must each make Load throw with cause BadClass.
        for (double bad : {std::numeric_limits<double>::quiet_NaN(), -1.0, 0.0}) {
            std::string damaged = good;
            damaged.replace(at, sizeof(double), BytesOf(bad));
            try {
                Load(damaged);
                // This line runs only when Load returns without throwing, meaning the damaged
                // value was accepted.
                ADD_FAILURE() << c.what << " " << bad << " was accepted";
            } catch (const ArchiveException& e) {
                EXPECT_EQ(e.cause(), ArchiveException::Cause::BadClass) << c.what;
            }
        }
    }
}

}  // namespace

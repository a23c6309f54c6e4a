// The wizard's family page and the four family pages, driven through their widgets: the
// family pages come and go with the choice, and Finish builds, for every type offered, the
// right dial class with its type code, plane angles in radians, hours, site and tables.
#include "WizardTestSupport.h"

#include "app/CLanguageFile.h"
#include "app/HelpPages.h"
#include "app/ProfileValues.h"
#include "app/Translation.h"
#include "app/qt/DialogControls.h"
#include "dialogs/qt/COrientationPreview.h"
#include "dialogs/qt/CWizardCreationCadran.h"
#include "dialogs/qt/CWizardLieu.h"
#include "dialogs/qt/CWizardTypeBifilaire.h"
#include "dialogs/qt/CWizardTypeCadran.h"
#include "dialogs/qt/CWizardTypeCadranAnalemmatique.h"
#include "dialogs/qt/CWizardTypeCadranCylindrique.h"
#include "dialogs/qt/CWizardTypeCadranPlanAStylePolaire.h"
#include "model/CCadran.h"
#include "model/CCadranAnalemmatique.h"
#include "model/CCadranBifilaire.h"
#include "model/CCadranCylindrique.h"
#include "model/CCadranCylindriqueDeBerger.h"
#include "model/CCadranEquatorial.h"
#include "model/CCadranHorizontal.h"
#include "model/CCadranMeridional.h"
#include "model/CCadranOccidental.h"
#include "model/CCadranOriental.h"
#include "model/CCadranPlanQuelconque.h"
#include "model/CCadranPolaire.h"
#include "model/CCadranVerticalQcq.h"
#include "model/CCadranVerticalQcqSept.h"

#include <QImage>
#include <QLabel>
#include <QRadioButton>

#include <functional>
#include <numbers>
#include <typeindex>

using namespace wizardtest;

namespace {

// Degrees to radians. The dial holds its plane and style angles in radians, so each expected value
// in degrees is multiplied by this, e.g. 90 * kRad = pi / 2.
constexpr double kRad = std::numbers::pi / 180.0;
// Latitude in degrees of the location the wizard opens on. The polar and cylinder cases expect it
// as the second angle, and the equatorial ones expect it shifted by 90: 47.25 - 90 = -42.75 for
// the upper face, 47.25 + 90 = 137.25 for the lower.
constexpr double kBesancon = 47.25;

// Written straight into the cylindrical page's m_choice to reach a choice whose radio is disabled,
// so that Finish can be shown to build nothing for it.
constexpr int kCylinderVerticalDecliningChoice = 2;

// The values match what the family page stores: after choosing kAnalemmatic the profile's Type is
// 1 and the trace reads "Selected Type: 1". kConical has no page of its own.
enum Family { kPlane = 0, kAnalemmatic = 1, kCylinder = 2, kBifilar = 3, kConical = 4 };
// Radio ids on the family page, indexed by Family, so the order must follow the enum; e.g.
// kFamilyRadios[kBifilar] is 1177, the radio the first test clicks to reach the bifilar page.
constexpr int kFamilyRadios[] = {1178, 1207, 1179, 1177, 1180};

class TypePagesTest : public WizardTest {
protected:
    // Destroys the wizard, which was built on *doc_, before the base fixture's own tear-down runs.
    void TearDown() override
    {
        wizard_.reset();
        WizardTest::TearDown();
    }
    // A new wizard on the location the registry names (BESANÇON by default), then the
    // family page, then Next to the family's page.
    CPropertyPageBase* OpenFamily(int family)
    {
        // Each call replaces the wizard, destroying the previous one, so a second OpenFamily gets
        // new pages that read their settings from the profile again; the "A new wizard shows them
        // again" checks rely on this.
        wizard_ = std::make_unique<CWizardCreationCadran>(*doc_);
        // Activating the location page also runs its set-active. EXPECT rather than ASSERT because
        // the helper returns a value.
        EXPECT_TRUE(wizard_->SetActivePage(0));
        // Next from the location page must land on the family page at index 1; the check below
        // holds the helper to that.
        wizard_->PressButton(PSBTN_NEXT);
        EXPECT_EQ(wizard_->GetActivePage(), &wizard_->TypePage());
        // The click only sets the choice. The family page adds the matching page when it is left,
        // so the page count grows to 3 only on the Next below.
        Click(wizard_->TypePage(), kFamilyRadios[family]);
        wizard_->PressButton(PSBTN_NEXT);
        // For kConical no page is added and Next has nowhere to go, so this returns the family
        // page itself.
        return wizard_->GetActivePage();
    }

    std::unique_ptr<CWizardCreationCadran> wizard_;
};

// One row of FinishBuildsEveryTypeOffered: which family to open, which radios to click and texts
// to type, and the class, type code, angles in degrees and hour range the built dial must have.
// The hours default to the whole day, 0 to 24, and only the noon mark narrows them to 11..13.
struct DialCase {
    const char* name;
    int family;
    std::function<void(ControlHost&)> choose;
    std::type_index dialClass;
    int typeCode;
    double angle1Deg;
    double angle2Deg;
    int firstHour = 0;
    int lastHour = 24;
};

// Clicks run before typing because a radio is what enables its fields; e.g. 1031 stays disabled
// until 1054 is clicked, as the plane-page test shows.
void Choose(ControlHost& page, std::initializer_list<int> clicks,
            std::initializer_list<std::pair<int, const char*>> typed = {})
{
    for (int id : clicks)
        Click(page, id);
    for (auto [id, text] : typed)
        Type(page, id, text);
}

}  // namespace

TEST_F(TypePagesTest, TheFamilyPageAddsTheChosenFamilysPageAndTakesItAwayAgain)
{
    // Opening a family must both add its page after the family page and make it active.
    CPropertyPageBase* page = OpenFamily(kAnalemmatic);
    EXPECT_EQ(page, &wizard_->AnalemmaticPage());
    EXPECT_EQ(wizard_->GetPageCount(), 3);
    // The family page has Back and Finish but no Next, since it is the last page.
    EXPECT_EQ(wizard_->GetWizardButtons(), unsigned{PSWIZB_BACK | PSWIZB_FINISH});
    EXPECT_EQ(profile_->GetInt("Dialogues\\TypeCadran", "Type", -1), kAnalemmatic);
    EXPECT_NE(Traces(context_).find("Selected Type: 1"), std::string::npos);

    // Back and another family: only that family's page follows.
    wizard_->PressButton(PSBTN_BACK);
    // Back returns to the family page, whose set-active takes the family page out again, so the
    // count drops back to 2.
    EXPECT_EQ(wizard_->GetActivePage(), &wizard_->TypePage());
    EXPECT_EQ(wizard_->GetPageCount(), 2);
    // The earlier choice stays checked when the page is shown again.
    EXPECT_TRUE(wizard_->TypePage().Control<QRadioButton>(1207)->isChecked());
    Click(wizard_->TypePage(), 1177);
    wizard_->PressButton(PSBTN_NEXT);
    EXPECT_EQ(wizard_->GetActivePage(), &wizard_->BifilarPage());
    // -1 is the index of a page no longer in the sheet: only the newly chosen family's page is
    // added.
    EXPECT_EQ(wizard_->GetPageIndex(wizard_->AnalemmaticPage()), -1);

    // The conical family has no page: the wizard says so, stays where it is and builds
    // nothing.
    wizard_->PressButton(PSBTN_BACK);
    Click(wizard_->TypePage(), 1180);
    wizard_->PressButton(PSBTN_NEXT);
    // The refusal is announced in a message box with translated string 61932.
    ASSERT_EQ(fake_->messageBoxes.size(), 1u);
    EXPECT_EQ(fake_->messageBoxes[0].text, GetTranslatedString(61932));
    EXPECT_EQ(wizard_->GetActivePage(), &wizard_->TypePage());
    EXPECT_EQ(wizard_->GetPageCount(), 2);
    // No dial is built when Next is refused this way.
    EXPECT_EQ(doc_->GetDial(), nullptr);
}

TEST_F(TypePagesTest, FinishBuildsEveryTypeOffered)
{
    // The angles follow the page's rules: 1072 makes a declination positive and 1050 negative (95
    // gives -95), minutes add as sixtieths (89 59 gives 89 + 59/60), and a declination of exactly
    // 90 with 1072 gives the west-facing class with type 4 instead of type 5.
    const std::vector<DialCase> cases = {
        {"horizontal", kPlane, [](ControlHost& p) { Choose(p, {1178}); }, typeid(CCadranHorizontal), 1, 0, 0},
        {"facing the equator", kPlane, [](ControlHost& p) { Choose(p, {1049}); }, typeid(CCadranMeridional), 2, 0, 90},
        {"facing west", kPlane, [](ControlHost& p) { Choose(p, {1051}); }, typeid(CCadranOccidental), 4, 90, 90},
        {"facing east", kPlane, [](ControlHost& p) { Choose(p, {1052}); }, typeid(CCadranOriental), 3, -90, 90},
        {"declining preset", kPlane, [](ControlHost& p) { Choose(p, {1054, 1050}); }, typeid(CCadranVerticalQcq), 5,
         -45, 90},
        {"declining 89 59 west", kPlane,
         [](ControlHost& p) { Choose(p, {1054, 1072}, {{1031, "89"}, {1033, "59"}}); }, typeid(CCadranVerticalQcq), 5,
         89.0 + 59.0 / 60.0, 90},
        {"declining 90 0 west", kPlane, [](ControlHost& p) { Choose(p, {1054, 1072}, {{1031, "90"}}); },
         typeid(CCadranOccidental), 4, 90, 90},
        {"declining beyond 90", kPlane, [](ControlHost& p) { Choose(p, {1054, 1050}, {{1031, "95"}}); },
         typeid(CCadranVerticalQcqSept), 7, -95, 90},
        {"polar", kPlane, [](ControlHost& p) { Choose(p, {1053}); }, typeid(CCadranPolaire), 11, 0, kBesancon},
        {"equatorial upper", kPlane, [](ControlHost& p) { Choose(p, {1163}); }, typeid(CCadranEquatorial), 8, 0,
         kBesancon - 90},
        {"equatorial lower", kPlane, [](ControlHost& p) { Choose(p, {1028}); }, typeid(CCadranEquatorial), 9, 0,
         kBesancon + 90},
        {"inclined declining", kPlane,
         [](ControlHost& p) {
             // The minutes of a negative inclination count on the same side, so -20 and 30 give
             // -20.5 degrees, not -19.5; 20 and 30 with 1072 give +20.5.
             Choose(p, {1212, 1072}, {{1031, "20"}, {1033, "30"}, {1032, "-20"}, {1034, "30"}});
         },
         typeid(CCadranPlanQuelconque), 6, 20.5, -20.5},
        {"noon mark", kPlane, [](ControlHost& p) { Choose(p, {1178, 1206}); }, typeid(CCadranHorizontal), 1, 0, 0, 11,
         13},
        {"analemmatic horizontal", kAnalemmatic, [](ControlHost& p) { Choose(p, {1178}); },
         typeid(CCadranAnalemmatique), 20, 0, 0},
        {"analemmatic vertical", kAnalemmatic, [](ControlHost& p) { Choose(p, {1179}); },
         typeid(CCadranAnalemmatique), 22, 0, 90},
        {"analemmatic inclined style", kAnalemmatic,
         [](ControlHost& p) { Choose(p, {1216, 1073}, {{1197, "10"}, {1198, "30"}}); },
         typeid(CCadranAnalemmatique), 21, 0, 0},
        {"analemmatic vertical declining", kAnalemmatic,
         [](ControlHost& p) { Choose(p, {1217, 1050}, {{1031, "20"}, {1033, "30"}}); },
         typeid(CCadranAnalemmatique), 22, -20.5, 90},
        {"armillary ring", kCylinder, [](ControlHost& p) { Choose(p, {1178}); }, typeid(CCadranCylindrique), 30, 0,
         kBesancon},
        {"polar half-cylinder", kCylinder, [](ControlHost& p) { Choose(p, {1179}); }, typeid(CCadranCylindrique), 31,
         0, kBesancon},
        {"shepherd's dial", kCylinder, [](ControlHost& p) { Choose(p, {1222}); }, typeid(CCadranCylindriqueDeBerger),
         33, 0, 90},
        {"bifilar horizontal", kBifilar, [](ControlHost& p) { Choose(p, {1178}, {{1354, "15"}, {1355, "30"}}); },
         typeid(CCadranBifilaire), 40, 0, 0},
    };
    for (const DialCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh profile per case, so choices saved by an earlier case's Finish do not preset
        // this one's page.
        ScopedMemoryProfile fresh;  // each case starts from the pages' defaults
        // Cleared so that a Finish that builds nothing fails the ASSERT_NE below instead of
        // finding the previous case's dial.
        doc_->SetDial(nullptr);
        CPropertyPageBase* page = OpenFamily(c.family);
        ASSERT_NE(page, nullptr);
        c.choose(*page);
        wizard_->PressButton(PSBTN_FINISH);

        const CCadran* dial = doc_->GetDial();
        ASSERT_NE(dial, nullptr);
        // typeid on the dereferenced pointer gives the dynamic class, so a base CCadran or the
        // wrong subclass fails the check.
        EXPECT_EQ(std::type_index(typeid(*dial)), c.dialClass);
        EXPECT_EQ(dial->typeCode, c.typeCode);
        // For type 33 only the second angle is checked, compared as plain 90 rather than 90 *
        // kRad.
        if (c.typeCode == 33) {
            // The shepherd's dial keeps the second angle as the number 90.
            EXPECT_EQ(dial->planeAngle2, 90.0);
        } else {
            EXPECT_NEAR(dial->planeAngle1, c.angle1Deg * kRad, 1e-12);
            EXPECT_NEAR(dial->planeAngle2, c.angle2Deg * kRad, 1e-12);
        }
        EXPECT_EQ(dial->firstHour, c.firstHour);
        EXPECT_EQ(dial->lastHour, c.lastHour);
        // Every case uses the default location, so latitude and longitude must come from the
        // BESANÇON record.
        EXPECT_DOUBLE_EQ(dial->latitude, kBesancon);
        EXPECT_DOUBLE_EQ(dial->longitude, Record("BESANÇON")->longitude);
        EXPECT_EQ(dial->referenceYear, GetAstroYear());
        // Both table flags set, plus a nonzero sample of altitudeByDate, show that Finish also
        // computed the dial's tables.
        EXPECT_EQ(dial->tablesValid, 1);
        EXPECT_EQ(dial->longitudeTableValid, 1);
        EXPECT_NE(dial->altitudeByDate[34][144], 0.0);
    }
}

TEST_F(TypePagesTest, AnalemmaticAndBifilarFinishCarryTheirOwnAngles)
{
    // A fresh wizard; choice 1216 with 1073 makes the style angles typable, and the trace below
    // reports that choice as 2.
    OpenFamily(kAnalemmatic);
    Choose(wizard_->AnalemmaticPage(), {1216, 1073}, {{1197, "10"}, {1198, "30"}});
    wizard_->PressButton(PSBTN_FINISH);
    const auto* analemmatic = dynamic_cast<const CCadranAnalemmatique*>(doc_->GetDial());
    ASSERT_NE(analemmatic, nullptr);
    EXPECT_NEAR(analemmatic->styleAngle1, 30.0 * kRad, 1e-12);
    // 1197 holds 10, and with 1073 it becomes -10 degrees; 1198 gives the first style angle, +30.
    EXPECT_NEAR(analemmatic->styleAngle2, -10.0 * kRad, 1e-12);  // west is negative here
    EXPECT_NE(Traces(context_).find("Selected Analemmatic Sundial: 2"), std::string::npos);

    OpenFamily(kBifilar);
    // Only the first wire is typed. The second is derived from it and the latitude, then stored as
    // an integer.
    Choose(wizard_->BifilarPage(), {1178}, {{1354, "15"}});
    wizard_->PressButton(PSBTN_FINISH);
    const auto* bifilar = dynamic_cast<const CCadranBifilaire*>(doc_->GetDial());
    ASSERT_NE(bifilar, nullptr);
    EXPECT_EQ(bifilar->firstWireDistance, 15);
    EXPECT_EQ(bifilar->secondWireDistance, 11);  // 15 sin 47.25 degrees = 11.01
}

TEST_F(TypePagesTest, PlanePageCorrectsTypedAnglesAndShowsThemOnItsPreviews)
{
    auto& page = dynamic_cast<CWizardTypeCadranPlanAStylePolaire&>(*OpenFamily(kPlane));
    // Both previews exist as soon as the plane page is shown.
    COrientationPreview* declination = page.DeclinationPreview();
    COrientationPreview* inclination = page.InclinationPreview();
    ASSERT_NE(declination, nullptr);
    ASSERT_NE(inclination, nullptr);
    EXPECT_EQ(declination->m_planView, 1);
    EXPECT_EQ(inclination->m_planView, 0);
    // m_north is 1 at the default northern latitude; the southern case below expects 0.
    EXPECT_EQ(declination->m_north, 1);

    // Only the fields of the choice can be typed into.
    Click(page, 1178);
    EXPECT_FALSE(page.Control<QLineEdit>(1031)->isEnabled());
    EXPECT_FALSE(page.Control<QLineEdit>(1032)->isEnabled());
    // Choosing 1054 checks 1176 by default, enables the declination field and presets it to 45,
    // the value the "declining preset" case finishes with as -45.
    Click(page, 1054);
    EXPECT_TRUE(page.Control<QRadioButton>(1176)->isChecked());
    EXPECT_TRUE(page.Control<QLineEdit>(1031)->isEnabled());
    EXPECT_FALSE(page.Control<QLineEdit>(1032)->isEnabled());
    EXPECT_EQ(page.GetDlgItemText(1031), "45");
    // Tab goes from the wall's declination on to its side.
    QWidget* next = page.Control<QLineEdit>(1033)->nextInFocusChain();
    // Skips focus-chain widgets that Tab cannot reach, so the check below sees the widget Tab
    // actually moves to.
    while (next && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    EXPECT_EQ(next, page.Control<QRadioButton>(1050));

    // A negative declination turns round to the other side; minutes stay below 60.
    Click(page, 1050);
    // A lone minus is not yet a number, so it is left untouched while typing continues.
    Type(page, 1031, "-");
    EXPECT_EQ(page.GetDlgItemText(1031), "-");  // not a number yet: left as typed
    // -30 becomes 30 with the opposite side, 1072, checked.
    Type(page, 1031, "-30");
    EXPECT_EQ(page.GetDlgItemText(1031), "30");
    EXPECT_TRUE(page.Control<QRadioButton>(1072)->isChecked());
    // Minutes above 59 are clamped to 59, and the preview angle becomes 30 + 59/60.
    Type(page, 1033, "75");
    EXPECT_EQ(page.GetDlgItemText(1033), "59");
    EXPECT_NEAR(declination->m_angle, 30.0 + 59.0 / 60.0, 1e-12);
    // Declinations above 180 are clamped to 180, and the minutes reset to 0 so the total does not
    // pass 180.
    Type(page, 1031, "200");
    EXPECT_EQ(page.GetDlgItemText(1031), "180");
    EXPECT_EQ(page.GetDlgItemText(1033), "0");

    // A negative inclination keeps its minutes on the same side.
    Click(page, 1212);
    EXPECT_TRUE(page.Control<QLineEdit>(1032)->isEnabled());
    Type(page, 1032, "-20");
    Type(page, 1034, "30");
    // -20 degrees 30 minutes is -20.5 on the inclination preview, the same sign rule as the
    // "inclined declining" case.
    EXPECT_NEAR(inclination->m_angle, -20.5, 1e-12);

    // The previews are made once, however often the page is shown.
    wizard_->PressButton(PSBTN_BACK);
    wizard_->PressButton(PSBTN_NEXT);
    EXPECT_EQ(wizard_->GetActivePage(), &page);
    EXPECT_EQ(page.DeclinationPreview(), declination);
    EXPECT_EQ(page.InclinationPreview(), inclination);
    EXPECT_EQ(page.findChildren<COrientationPreview*>().size(), 2);
}

TEST_F(TypePagesTest, PlanePageRemembersItsChoicesAndPresetsTheAnglesOfTheLatitude)
{
    auto* page = OpenFamily(kPlane);
    // Finish saves each field under its own key in the plane page's section: the choice as Type 5,
    // degrees and minutes separately, and Est 1 for 1072.
    Choose(*page, {1212, 1072}, {{1031, "20"}, {1033, "30"}, {1032, "-20"}, {1034, "30"}});
    wizard_->PressButton(PSBTN_FINISH);
    const char* section = "Dialogues\\TypePlanAStylePolaire";
    EXPECT_EQ(profile_->GetInt(section, "Type", -1), 5);
    EXPECT_EQ(profile_->GetInt(section, "Azimut", -1), 20);
    EXPECT_EQ(profile_->GetInt(section, "MnAzimut", -1), 30);
    EXPECT_EQ(profile_->GetInt(section, "Est", -1), 1);
    EXPECT_EQ(profile_->GetInt(section, "Inclinaison", -1), -20);
    EXPECT_EQ(profile_->GetInt(section, "MnInclinaison", -1), 30);
    EXPECT_NE(Traces(context_).find("Selected Plane Sundial: 5, (alpha = 20° 30', beta = -20° 30')"),
              std::string::npos);

    // A new wizard shows them again.
    auto& again = dynamic_cast<CWizardTypeCadranPlanAStylePolaire&>(*OpenFamily(kPlane));
    // The new wizard's page reads back every value the previous Finish saved.
    EXPECT_TRUE(again.Control<QRadioButton>(1212)->isChecked());
    EXPECT_EQ(again.GetDlgItemText(1032), "-20");
    EXPECT_EQ(again.GetDlgItemText(1034), "30");
    EXPECT_TRUE(again.Control<QRadioButton>(1072)->isChecked());

    // In the southern hemisphere the previews turn round and the polar plane takes the
    // latitude's size.
    profile_->WriteString("Dialogues\\Lieu", "Pays", "");
    profile_->WriteString("Dialogues\\Lieu", "Ville", "");
    auto created = std::make_unique<CDataBaseElement>();
    created->name = "AAA SUD";
    created->country = "CHILI";
    created->latitude = -33.5;
    created->longitude = 70.6;
    doc_->GetLocationList().push_back(std::move(created));
    auto& south = dynamic_cast<CWizardTypeCadranPlanAStylePolaire&>(*OpenFamily(kPlane));
    EXPECT_EQ(doc_->GetLocation()->name, "AAA SUD");
    // A southern latitude turns the declination preview round: m_north is 0.
    EXPECT_EQ(south.DeclinationPreview()->m_north, 0);
    Click(south, 1053);
    // The polar choice fills the inclination with the latitude's size: -33.5 gives 33 degrees 30
    // minutes.
    EXPECT_EQ(south.GetDlgItemText(1032), "33");
    EXPECT_EQ(south.GetDlgItemText(1034), "30");
    Click(south, 1163);
    // The upper equatorial choice takes the size minus 90: 33.5 - 90 = -56.5, shown as -56 and 30
    // with the minutes on the same side.
    EXPECT_EQ(south.GetDlgItemText(1032), "-56");
    EXPECT_EQ(south.GetDlgItemText(1034), "30");
}

TEST_F(TypePagesTest, AnalemmaticStyleMayNotLieOnTheDial)
{
    auto* page = OpenFamily(kAnalemmatic);
    // Both fields start disabled; choosing 1216 enables 1198 but leaves 1031 disabled.
    EXPECT_FALSE(page->Control<QLineEdit>(1198)->isEnabled());
    EXPECT_FALSE(page->Control<QLineEdit>(1031)->isEnabled());
    Choose(*page, {1216}, {{1198, "90"}});
    EXPECT_FALSE(page->Control<QLineEdit>(1031)->isEnabled());
    // 90 is outside -89..89, so Finish is refused with the range message and no dial is built.
    wizard_->PressButton(PSBTN_FINISH);
    EXPECT_EQ(doc_->GetDial(), nullptr);
    ASSERT_EQ(fake_->messageBoxes.size(), 1u);
    EXPECT_EQ(fake_->messageBoxes[0].text, "Veuillez entrer un nombre compris entre -89 et 89.");

    Type(*page, 1198, "-89");
    wizard_->PressButton(PSBTN_FINISH);
    ASSERT_NE(doc_->GetDial(), nullptr);
    // -89 is the lower bound and is accepted, giving a first style angle of -89 degrees.
    EXPECT_NEAR(dynamic_cast<const CCadranAnalemmatique&>(*doc_->GetDial()).styleAngle1, -89.0 * kRad, 1e-12);

    // Clicking the vertical choice takes the style fields away again.
    Click(*page, 1179);
    // Clicking 1179 disables the style field again.
    EXPECT_FALSE(page->Control<QLineEdit>(1198)->isEnabled());
}

TEST_F(TypePagesTest, CylindricalChoicesWithoutADrawingCannotBeTaken)
{
    // The stored Type 2 names a disabled choice, so the page must fall back to 1178. The stored
    // style declination, 12.5, is still shown in its disabled field.
    profile_->WriteInt("Dialogues\\TypeCylindrique", "Type", 2);
    WriteProfileDouble("Dialogues\\TypeCylindrique", "DeclinaisonStyle", 12.5);
    auto* page = OpenFamily(kCylinder);
    // Disabled on purpose, and they say why.
    for (int id : {1223, 1221}) {
        // Each disabled radio carries translated string 61931 as its tooltip; enabled ones have
        // none.
        EXPECT_FALSE(page->Control<QRadioButton>(id)->isEnabled()) << id;
        EXPECT_EQ(page->Control<QRadioButton>(id)->toolTip().toStdString(), GetTranslatedString(61931)) << id;
    }
    EXPECT_TRUE(page->Control<QRadioButton>(1178)->toolTip().isEmpty());
    EXPECT_TRUE(page->Control<QRadioButton>(1178)->isChecked());
    EXPECT_FALSE(page->Control<QLineEdit>(1197)->isEnabled());
    EXPECT_EQ(page->GetDlgItemText(1197), "12.5");

    // Its settings come back in the next wizard.
    Choose(*page, {1222});
    wizard_->PressButton(PSBTN_FINISH);
    // Finish with 1222 builds type 33 and saves choice 3, leaving the style declination stored at
    // 12.5.
    EXPECT_EQ(doc_->GetDial()->typeCode, 33);
    EXPECT_EQ(profile_->GetInt("Dialogues\\TypeCylindrique", "Type", -1), 3);
    EXPECT_EQ(GetProfileDouble("Dialogues\\TypeCylindrique", "DeclinaisonStyle", 0.0), 12.5);
    EXPECT_NE(Traces(context_).find("Selected Cylindric Sundial: 3"), std::string::npos);
    auto* again = OpenFamily(kCylinder);
    EXPECT_TRUE(again->Control<QRadioButton>(1222)->isChecked());

    // A choice forced past the disabled buttons still builds nothing.
    wizard_->CylindricalPage().m_choice = kCylinderVerticalDecliningChoice;
    wizard_->CylindricalPage().UpdateData(false);
    doc_->SetDial(nullptr);
    wizard_->PressButton(PSBTN_FINISH);
    EXPECT_EQ(doc_->GetDial(), nullptr);
}

TEST_F(TypePagesTest, BifilarPageRemembersItsValuesAndRefusesAWireOnTheTable)
{
    const char* section = "Dialogues\\TypeBifilaire";
    // The stored Type 1 is a disabled variant, so the page opens on 1178. Azimut, MnAzimut and Est
    // are stored but their controls stay disabled.
    profile_->WriteInt(section, "Type", 1);
    profile_->WriteInt(section, "Azimut", 12);
    profile_->WriteInt(section, "MnAzimut", 5);
    profile_->WriteInt(section, "Est", 1);
    auto* page = OpenFamily(kBifilar);
    EXPECT_EQ(page->GetDlgItemText(1354), "10");
    // The east-west wire is the one the equiangular dial needs, 10 sin 47.25 degrees: shown,
    // not entered.
    EXPECT_EQ(page->GetDlgItemText(1355), "7.343");
    EXPECT_TRUE(page->Control<QLineEdit>(1355)->isReadOnly());
    // The variants without a drawing are greyed out and say why, with the wall that only
    // they would use; the choice stored for one of them falls back to the one drawn.
    for (int id : {1179, 1356}) {
        EXPECT_FALSE(page->Control<QRadioButton>(id)->isEnabled()) << id;
        EXPECT_EQ(page->Control<QRadioButton>(id)->toolTip().toStdString(), GetTranslatedString(61931)) << id;
    }
    EXPECT_TRUE(page->Control<QRadioButton>(1178)->isChecked());
    EXPECT_FALSE(page->Control<QLineEdit>(1031)->isEnabled());
    EXPECT_FALSE(page->Control<QRadioButton>(1072)->isEnabled());

    // A first wire at 0 is refused with one message box, and no dial is built.
    Type(*page, 1354, "0");
    wizard_->PressButton(PSBTN_FINISH);
    EXPECT_EQ(doc_->GetDial(), nullptr);
    EXPECT_EQ(fake_->messageBoxes.size(), 1u);

    Type(*page, 1354, "25");
    wizard_->PressButton(PSBTN_FINISH);
    ASSERT_NE(doc_->GetDial(), nullptr);
    EXPECT_EQ(doc_->GetDial()->typeCode, 40);
    EXPECT_EQ(profile_->GetInt(section, "Type", -1), 0);
    // 25 * 0.7343 = 18.36 is shown, and HauteurFil2 stores it as 18.
    EXPECT_EQ(page->GetDlgItemText(1355), "18.36");
    EXPECT_EQ(profile_->GetInt(section, "HauteurFil1", -1), 25);
    EXPECT_EQ(profile_->GetInt(section, "HauteurFil2", -1), 18);
    // The disabled azimuth settings are kept as they were stored, not overwritten by Finish.
    EXPECT_EQ(profile_->GetInt(section, "Azimut", -1), 12);
    EXPECT_EQ(profile_->GetInt(section, "MnAzimut", -1), 5);
    EXPECT_EQ(profile_->GetInt(section, "Est", -1), 1);
    EXPECT_NE(Traces(context_).find("Selected Bifilar Sundial: 0"), std::string::npos);

    auto* again = OpenFamily(kBifilar);
    EXPECT_EQ(again->GetDlgItemText(1354), "25");
    EXPECT_TRUE(again->Control<QRadioButton>(1178)->isChecked());

    // A choice forced past the disabled buttons still builds nothing.
    wizard_->BifilarPage().m_choice = 2;
    wizard_->BifilarPage().UpdateData(false);
    doc_->SetDial(nullptr);
    wizard_->PressButton(PSBTN_FINISH);
    EXPECT_EQ(doc_->GetDial(), nullptr);
}

TEST_F(TypePagesTest, EveryPageShowsTheProgramLanguage)
{
    // Uses the program's real language file and checks its language 1 against every page.
    CLanguageFile file(testsupport::SourceDir() / "resources" / "data" / "horavel.lang");
    ASSERT_TRUE(file.Load());
    context_.UseLanguage(&file, 1);
    for (int family : {kPlane, kAnalemmatic, kCylinder, kBifilar}) {
        CPropertyPageBase* familyPage = OpenFamily(family);
        // The cast gives the braced list a single element type, CPropertyPageBase*.
        for (CPropertyPageBase* page : {static_cast<CPropertyPageBase*>(&wizard_->TypePage()), familyPage}) {
            const int id = page->GetTemplateId();
            SCOPED_TRACE(id);
            EXPECT_EQ(page->GetTitle(), file.GetDialogText(1, id, id));
            for (QWidget* control : ControlsOf(*page)) {
                const std::string english = file.GetDialogText(1, id, GetControlId(*control));
                // Controls with no entry in the file are skipped, since they keep their built-in
                // text.
                if (!english.empty()) {
                    EXPECT_EQ(GetControlText(*control), english) << GetControlId(*control);
                }
            }
        }
    }
}

TEST_F(TypePagesTest, EveryPageHasAHelpPageAndAPictureOfItsOwn)
{
    std::vector<std::string> pages;
    SetHelpEntry([&](unsigned long data, unsigned) {
        // The help data carries kDialogHelpBase plus the page's key; subtracting the base recovers
        // the key, whose page name is recorded.
        pages.push_back(HelpPageOfKey(static_cast<int>(data - kDialogHelpBase)));
    });
    std::vector<QImage> pictures;
    for (int family : {kPlane, kAnalemmatic, kCylinder, kBifilar}) {
        CPropertyPageBase* page = OpenFamily(family);
        wizard_->HelpButton()->click();
        // The picture in label 1131 must exist and differ from every earlier family's picture.
        const QImage picture = page->Control<QLabel>(1131)->pixmap().toImage();
        EXPECT_FALSE(picture.isNull()) << family;
        for (const QImage& other : pictures)
            EXPECT_NE(picture, other) << family;
        pictures.push_back(picture);
    }
    // Two Backs lead to the family page and then the location page, whose help pages close the
    // expected list after the four family pages.
    wizard_->PressButton(PSBTN_BACK);
    wizard_->HelpButton()->click();
    wizard_->PressButton(PSBTN_BACK);
    wizard_->HelpButton()->click();
    EXPECT_EQ(pages, (std::vector<std::string>{"dlgWizType2.html", "dlgWizType3.html", "dlgWizType4.html",
                                               "dlgWizBifilar.html", "dlgWizType.html", "dlgWizLocation.html"}));
}

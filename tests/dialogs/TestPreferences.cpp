/*
 * Tests the preference dialogs' logic: how each language is labelled in the list, and how picking
 * a program language sets the help place and fallback and which of them stay editable. It also
 * checks that the general preferences read their defaults and write each value back, some to the
 * profile and some to CPrefs. The preference test runs inside a ScopedMemoryProfile, whose keys
 * the checks read back through GetInt.
 */
#include "dialogs/GeneralPreferences.h"
#include "dialogs/LanguageChoice.h"
#include "model/CPrefs.h"
#include "platform/FakeServices.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

TEST(LanguageChoiceTest, ListsNameEachLanguageCapitalisedAndInItsOwnWritingWhenShown)
{
    // The English name is capitalised ("finnish" becomes "Finnish"), then the native name is added
    // as " ( ... )" when it can be shown. Identical names appear only once.
    EXPECT_EQ(LanguageListLabel("finnish", "Suomi", true), "Finnish ( Suomi )");
    EXPECT_EQ(LanguageListLabel("French", "Français", true), "French ( Français )");
    EXPECT_EQ(LanguageListLabel("English", "English", true), "English");
    // Without a font for its writing, its own name would be empty boxes.
    EXPECT_EQ(LanguageListLabel("Japanese", "日本語", false), "Japanese");
}

TEST(LanguageChoiceTest, HelpPagesAndFallbackFollowTheProgramLanguage)
{
    // All three cases start from the same choice: fallback 0, help place 1.
    LanguageChoice start;
    start.fallback = 0;
    start.helpPlace = 1;

    // Italian has help pages: Italian help, locked; English as fallback, which may change.
    LanguageChoice italian = ChooseProgramLanguage(start, 4);
    EXPECT_EQ(italian.program, 4);
    EXPECT_EQ(italian.helpPlace, 2);
    EXPECT_FALSE(italian.helpEnabled);
    EXPECT_EQ(italian.fallback, 1);
    EXPECT_TRUE(italian.fallbackEnabled);

    // German has none: the help choice stays as it was and open, the fallback too.
    LanguageChoice german = ChooseProgramLanguage(start, 2);
    EXPECT_EQ(german.helpPlace, 1);
    EXPECT_TRUE(german.helpEnabled);
    EXPECT_EQ(german.fallback, 0);
    EXPECT_TRUE(german.fallbackEnabled);

    // English: English help and fallback, neither open.
    LanguageChoice english = ChooseProgramLanguage(start, 1);
    EXPECT_EQ(english.helpPlace, 1);
    EXPECT_EQ(english.fallback, 1);
    EXPECT_FALSE(english.helpEnabled);
    EXPECT_FALSE(english.fallbackEnabled);
    LanguageChoice french = ChooseProgramLanguage(english, 0);
    EXPECT_EQ(french.helpPlace, 0);
    EXPECT_EQ(french.fallback, 0);

    // A language without help pages, such as 3, gives -1.
    EXPECT_EQ(HelpLanguagePlace(4), 2);
    EXPECT_EQ(HelpLanguagePlace(3), -1);
}

TEST(GeneralPreferencesTest, ReadsDefaultsAndWritesBackEveryValue)
{
    ScopedMemoryProfile profile;
    CPrefs prefs;
    // doubleFrame and frameThickness live in CPrefs, not the profile: the read copies 0 and 7, and
    // the write puts 1 and 3 back into prefs.
    prefs.doubleFrame = 0;
    prefs.frameThickness = 7;
    GeneralPreferences values = ReadGeneralPreferences(prefs);
    EXPECT_EQ(values.checkVersion, 1);
    EXPECT_EQ(values.colouredBackground, 1);
    EXPECT_EQ(values.cuttingMarks, 0);
    EXPECT_EQ(values.pageLimits, 0);
    EXPECT_EQ(values.startupScreen, 1);  // "IntStartup" absent: the screen is shown
    EXPECT_EQ(values.longitudeCorrection, 0);
    EXPECT_EQ(values.eotSign, 0);
    EXPECT_EQ(values.doubleFrame, 0);
    EXPECT_EQ(values.frameThickness, 7);

    values.checkVersion = 0;
    values.colouredBackground = 0;
    values.cuttingMarks = 1;
    values.pageLimits = 1;
    values.startupScreen = 0;
    values.longitudeCorrection = 1;
    values.eotSign = 1;
    values.doubleFrame = 1;
    values.frameThickness = 3;
    WriteGeneralPreferences(values, prefs);
    // Each remaining value is checked in the profile under its section and key; -1 as the default
    // exposes a missing write.
    EXPECT_EQ(profile->GetInt("Options\\SoftwareUpdate", "bCheckVersion", -1), 0);
    EXPECT_EQ(profile->GetInt("Options\\General", "bCouleurCadran", -1), 0);
    EXPECT_EQ(profile->GetInt("Options\\General", "bTraceReperesCoupe", -1), 1);
    EXPECT_EQ(profile->GetInt("Options\\General", "bTraceLimitesPages", -1), 1);
    // startupScreen 0 is stored as IntStartup 1. The profile holds the inverse of the dialog's
    // flag, and reading it back gives 0 again.
    EXPECT_EQ(profile->GetInt("Tips", "IntStartup", -1), 1);
    EXPECT_EQ(profile->GetInt("Options\\General", "bCorrectionLongEot", -1), 1);
    EXPECT_EQ(profile->GetInt("Options\\General", "nModeEot", -1), 1);
    EXPECT_EQ(prefs.doubleFrame, 1);
    EXPECT_EQ(prefs.frameThickness, 3);

    const GeneralPreferences again = ReadGeneralPreferences(prefs);
    EXPECT_EQ(again.startupScreen, 0);
    EXPECT_EQ(again.longitudeCorrection, 1);
    EXPECT_EQ(again.checkVersion, 0);
}

/*
 * Applies the language-preference rules: choosing a program language opens the fallback choice
 * from index 2 up and, when HelpLanguagePlace finds help pages for it, fixes the help place and
 * fallback and locks the help choice.
 */
#include "dialogs/LanguageChoice.h"

LanguageChoice ChooseProgramLanguage(LanguageChoice choice, int program)
{
    choice.program = program;
    choice.fallbackEnabled = program >= 2;
    const int place = HelpLanguagePlace(program);
    if (place >= 0) {
        choice.helpPlace = place;
        choice.fallback = program == 0 ? 0 : 1;
    }
    choice.helpEnabled = place < 0;
    return choice;
}

std::string LanguageListLabel(std::string englishName, const std::string& localName, bool localShown)
{
    // Only an ASCII lower-case first letter is raised; any other first byte stays as it is.
    if (!englishName.empty() && englishName[0] >= 'a' && englishName[0] <= 'z')
        englishName[0] = static_cast<char>(englishName[0] - 'a' + 'A');
    if (!localShown || localName.empty() || localName == englishName)
        return englishName;
    return englishName + " ( " + localName + " )";
}

#pragma once
// The rules of the language preferences: the help pages exist in three languages only, and
// a program language without its own help pages needs a fallback language.
#include "app/Languages.h"

#include <string>

struct LanguageChoice {
    int program = 0;          // language index
    int fallback = 0;         // 0 French, 1 English
    int helpPlace = -1;       // place in kHelpLanguages, -1 for none
    bool fallbackEnabled = false;
    bool helpEnabled = true;
};

// What choosing a program language does to the other choices: a language with help pages
// takes its own pages (and French or English as fallback, English for Italian) and locks
// the help choice; the fallback choice is open to languages other than French and English.
LanguageChoice ChooseProgramLanguage(LanguageChoice choice, int program);

// What the language lists show for a language of the language file: its English name with
// a capital first letter (the file writes some in lower case, as the names it is matched by
// are), then its own name between brackets when it is another and the screen has a font that
// shows it.
std::string LanguageListLabel(std::string englishName, const std::string& localName, bool localShown);

// The program-wide spell checker as the text commands use it: the user hears
// once, at the first use, that no dictionary could be opened.
#pragma once

class CSpellChecker;

CSpellChecker& GetUserSpellChecker();

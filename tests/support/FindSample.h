#pragma once

#include "CatalogueFixture.h"

// What the finding tests look through: three categories, a missing program among them, names
// that match "note" in each way a name can (whole, at its start, a word, anywhere) and one in
// Chinese. Names are the files' names.
inline void StoreFindSample(TCatalogueFixture& catalogue)
{
    for (const char* category : {"Tools", "Games", "Office"})
        catalogue.AddCategory(category);
    for (const char* path : {"Tools/Notepad.sh", "Tools/My Note.sh", "Tools/keynote.sh"})
        catalogue.AddProgram("Tools", path);
    for (const char* path : {"Games/note-taker.sh", "Games/chess.sh"})
        catalogue.AddProgram("Games", path);
    catalogue.AddProgram("Games", QString::fromUtf8("Games/記事本.sh"));
    catalogue.AddProgram("Games", "Games/ghost.sh", {}, false);
    catalogue.AddProgram("Office", "Office/Writer.sh");
}

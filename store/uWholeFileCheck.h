#pragma once

#include <QString>

class TSearchBound;

// A look for damage anywhere in the catalogue's file, every page of it read, through a connection
// of its own that takes no lock and writes nothing: so it may run on a thread of its own while the
// catalogue is in use. It may then read a change half written, so what it finds is only a reason
// to check the catalogue itself (Tdm::CheckWholeFile), as is a file it cannot read or one that is
// no longer a regular file. It ends early, finding nothing, when the bound is reached.
bool WholeFileLooksDamaged(const QString& filePath, TSearchBound& bound);

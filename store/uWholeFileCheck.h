#pragma once

#include <QString>

#include <atomic>

// A look for damage anywhere in the catalogue's file, every page of it read, through a connection
// of its own that takes no lock and writes nothing: so it may run on a thread of its own while the
// catalogue is in use. It may then read a change half written, so what it finds is only a reason
// to check the catalogue itself (Tdm::CheckWholeFile), as is a file it cannot read. It ends early,
// finding nothing, when stop is set.
bool WholeFileLooksDamaged(const QString& filePath, const std::atomic<bool>& stop);

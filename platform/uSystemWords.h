#pragma once

#include <QString>

// The system's own words for an error number (strerror), such as "No space left on device":
// what a typed failure that carries an error number gives the user's words to quote.
QString SystemWords(int error);

/*
 * Turns an error number into the C library's message, decoded from the locale's encoding.
 */
#include "uSystemWords.h"

#include <cstring>

QString SystemWords(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

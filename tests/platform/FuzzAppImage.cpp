// libFuzzer target: the AppImage reader on arbitrary bytes must neither crash nor read out of
// bounds nor allocate without bound nor take long.
#include "uAppImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TByteSpan source({data, size});
    ReadAppImage(source, size);
    return 0;
}

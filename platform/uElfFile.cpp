/*
 * Parses an ELF header through an IByteSource to find the PT_INTERP loader path, where the section
 * header table ends, and any AppImage mark. ReadIdentity must run first, because it fixes the
 * class and byte order that every field read in ReadFacts depends on. Each field is read through
 * ReadAt, which fails for bytes past the end, and sizes and counts are checked against overflow
 * and fixed limits before use. SquashFsAppImageOffset builds on these facts by looking for the
 * SquashFS magic at the table's end.
 */
#include "uElfFile.h"

#include <array>
#include <elf.h>
#include <vector>

namespace {

// A dynamic loader's path is short; PATH_MAX bounds what any loader could accept.
constexpr std::uint64_t MaxInterpreterSize = 4096;
// A program's own table of program headers; real ones hold about a dozen.
constexpr unsigned MaxProgramHeaders = 256;

// Reads the fields of either class (32 or 64 bits) and either byte order.
class TElfReader {
public:
    explicit TElfReader(IByteSource& source)
        : m_source(source)
    {
    }

    bool ReadIdentity()
    {
        std::array<std::uint8_t, EI_NIDENT> ident{};
        if (!m_source.ReadAt(0, ident) || ident[EI_MAG0] != ELFMAG0 || ident[EI_MAG1] != ELFMAG1 ||
            ident[EI_MAG2] != ELFMAG2 || ident[EI_MAG3] != ELFMAG3)
            return false;
        if ((ident[EI_CLASS] != ELFCLASS32 && ident[EI_CLASS] != ELFCLASS64) ||
            (ident[EI_DATA] != ELFDATA2LSB && ident[EI_DATA] != ELFDATA2MSB))
            return false;
        m_wide = ident[EI_CLASS] == ELFCLASS64;
        m_bigEndian = ident[EI_DATA] == ELFDATA2MSB;
        // The AppImage mark lies in bytes 8 to 10 of the identity, which ELF leaves as padding.
        if (ident[8] == 'A' && ident[9] == 'I' && ident[10] == 1)
            m_appImage = TAppImageType::Iso9660;
        if (ident[8] == 'A' && ident[9] == 'I' && ident[10] == 2)
            m_appImage = TAppImageType::SquashFs;
        return true;
    }

    std::optional<TElfFacts> ReadFacts()
    {
        // Offsets within the file header: e_phoff, e_shoff, e_phentsize, e_phnum, e_shentsize,
        // e_shnum.
        const auto phoff = Address(m_wide ? 32 : 28);
        const auto shoff = Address(m_wide ? 40 : 32);
        const auto phentsize = Half(m_wide ? 54 : 42);
        const auto phnum = Half(m_wide ? 56 : 44);
        const auto shentsize = Half(m_wide ? 58 : 46);
        const auto shnum = Half(m_wide ? 60 : 48);
        if (!phoff || !shoff || !phentsize || !phnum || !shentsize || !shnum)
            return {};
        TElfFacts facts;
        facts.AppImage = m_appImage;
        // Widening to 64 bits keeps the product of two 16-bit values from overflowing. Only the
        // addition to shoff can wrap, and the next line catches that.
        facts.SectionTableEnd = *shoff + std::uint64_t{*shentsize} * *shnum;
        // Readable checks that the table's last byte exists, so the whole table lies inside the
        // file.
        if (facts.SectionTableEnd < *shoff || !Readable(0, facts.SectionTableEnd))
            return {};
        // Each entry must hold at least a full program header of the class: 56 bytes for 64-bit,
        // 32 for 32-bit.
        if (*phnum > MaxProgramHeaders || *phentsize < (m_wide ? 56u : 32u))
            return {};
        for (unsigned i = 0; i < *phnum; ++i) {
            // An entry past the end of the file makes Word fail, and with it the whole read.
            const auto header = *phoff + std::uint64_t{i} * *phentsize;
            const auto type = Word(header);
            if (!type)
                return {};
            // When there are several PT_INTERP headers, the last one's path is kept.
            if (*type == PT_INTERP) {
                auto interpreter = Interpreter(header);
                if (!interpreter)
                    return {};
                facts.Interpreter = *interpreter;
            }
        }
        return facts;
    }

private:
    template <typename T> std::optional<T> Field(std::uint64_t offset)
    {
        std::array<std::uint8_t, sizeof(T)> bytes{};
        if (!m_source.ReadAt(offset, bytes))
            return {};
        T value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            // Big-endian reads the bytes first to last, little-endian last to first. For example,
            // the bytes 01 02 give 0x0102 big-endian and 0x0201 little-endian.
            const auto at = m_bigEndian ? i : sizeof(T) - 1 - i;
            value = static_cast<T>((value << 8) | bytes[at]);
        }
        return value;
    }

    std::optional<std::uint16_t> Half(std::uint64_t offset) { return Field<std::uint16_t>(offset); }
    std::optional<std::uint32_t> Word(std::uint64_t offset) { return Field<std::uint32_t>(offset); }
    std::optional<std::uint64_t> Address(std::uint64_t offset)
    {
        if (m_wide)
            return Field<std::uint64_t>(offset);
        // A 32-bit file stores addresses in four bytes, which are widened here.
        const auto narrow = Field<std::uint32_t>(offset);
        return narrow ? std::optional<std::uint64_t>(*narrow) : std::nullopt;
    }

    bool Readable(std::uint64_t offset, std::uint64_t count)
    {
        std::array<std::uint8_t, 1> last{};
        // Only the last byte is read. The test offset + count > offset rejects a sum that wraps,
        // such as offset 2^64-1 with count 2.
        return count == 0 || (offset + count > offset && m_source.ReadAt(offset + count - 1, last));
    }

    // The loader's path: p_offset and p_filesz of the header, a string that ends in its one
    // NUL.
    std::optional<std::string> Interpreter(std::uint64_t header)
    {
        // p_offset and p_filesz lie at 8 and 32 in a 64-bit header, and at 4 and 16 in a 32-bit
        // one.
        const auto offset = Address(header + (m_wide ? 8 : 4));
        const auto size = Address(header + (m_wide ? 32 : 16));
        // At least two bytes are needed: one character and the closing NUL.
        if (!offset || !size || *size < 2 || *size > MaxInterpreterSize)
            return {};
        std::vector<std::uint8_t> bytes(*size);
        if (!m_source.ReadAt(*offset, bytes) || bytes.back() != 0)
            return {};
        std::string path(bytes.begin(), bytes.end() - 1);
        // A NUL inside the path, or a path that does not start with a slash, rejects the whole
        // file.
        if (path.find('\0') != std::string::npos || path.front() != '/')
            return {};
        return path;
    }

    IByteSource& m_source;
    bool m_wide = false;
    bool m_bigEndian = false;
    TAppImageType m_appImage = TAppImageType::None;
};

} // namespace

std::optional<TElfFacts> ReadElfFacts(IByteSource& source)
{
    TElfReader reader(source);
    if (!reader.ReadIdentity())
        return {};
    return reader.ReadFacts();
}

std::optional<std::uint64_t> SquashFsAppImageOffset(IByteSource& source)
{
    const auto facts = ReadElfFacts(source);
    if (!facts || facts->AppImage != TAppImageType::SquashFs)
        return {};
    std::array<std::uint8_t, 4> magic{};
    // The image is accepted only when the SquashFS magic stands exactly where the runtime ends.
    if (!source.ReadAt(facts->SectionTableEnd, magic) ||
        magic != std::array<std::uint8_t, 4>{'h', 's', 'q', 's'})
        return {};
    return facts->SectionTableEnd;
}

/*
 * Pulls an icon out of a Windows PE executable read through an IByteSource, reading only the
 * header and resource bytes it needs. ExtractPeIcon has TPeFile read the headers and section
 * table, then walk the resource tree to the first icon group. ParseGroup and BestEntry pick the
 * image nearest the wanted size, and that icon is read by its id. A PNG image is returned as it
 * is; any other image is wrapped in a one-image ICO header built from the group entry. Any failure
 * along the way returns a default-constructed TPeIcon.
 */
#include "uPeIcon.h"

#include <algorithm>
#include <array>
#include <optional>
#include <tuple>

namespace {

// Limits far above what real programs carry; anything beyond them is treated as malformed, so
// the work done on any file stays small.
constexpr std::uint32_t MaxSections = 96; // the Windows loader's own limit
constexpr std::uint32_t MaxDirectoryEntries = 4096;
constexpr std::uint32_t MaxGroupEntries = 256;
// 4 MiB, the most bytes read for one icon image.
constexpr std::uint32_t MaxImageBytes = 4u << 20;

// The resource type ids of an icon image and of an icon group.
constexpr std::uint32_t ResourceIcon = 3;
constexpr std::uint32_t ResourceGroupIcon = 14;
// Set in a directory entry's name when it is a name offset rather than an id, and in its target
// when it points to a subdirectory.
constexpr std::uint32_t HighBit = 0x80000000u;

constexpr std::size_t DosHeaderSize = 64;
// 4 bytes of signature, then the 20-byte file header.
constexpr std::size_t PeHeaderSize = 24; // signature and file header
constexpr std::size_t SectionHeaderSize = 40;
constexpr std::size_t DirectoryHeaderSize = 16;
constexpr std::size_t DirectoryEntrySize = 8;
constexpr std::size_t DataEntrySize = 16;
constexpr std::size_t GroupHeaderSize = 6;
constexpr std::size_t GroupEntrySize = 14;
// The 6-byte ICO header plus one 16-byte image entry; the image data follows at this offset.
constexpr std::size_t IcoHeaderSize = 6 + 16;

using TBytes = std::vector<std::uint8_t>;

// Little-endian, as every PE field is; the caller must have at least 2 bytes from "at".
std::uint16_t U16(const TBytes& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t U32(const TBytes& bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

void PutU16(TBytes& bytes, std::uint16_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(TBytes& bytes, std::uint32_t value)
{
    PutU16(bytes, static_cast<std::uint16_t>(value));
    PutU16(bytes, static_cast<std::uint16_t>(value >> 16));
}

// Exactly count bytes, or nothing when the source cannot supply them.
std::optional<TBytes> Read(IByteSource& source, std::uint64_t offset, std::size_t count)
{
    TBytes bytes(count);
    if (!source.ReadAt(offset, bytes))
        return std::nullopt;
    return bytes;
}

// The three section-header fields needed to map an RVA to a file offset.
struct TSection {
    std::uint32_t VirtualAddress;
    std::uint32_t RawSize;
    std::uint32_t RawOffset;
};

struct TDirectoryEntry {
    std::uint32_t Name;   // an id, or (high bit set) the offset of a name
    std::uint32_t Target; // (high bit set) a subdirectory, else a data entry
    bool IsId() const { return (Name & HighBit) == 0; }
    bool IsDirectory() const { return (Target & HighBit) != 0; }
    std::uint32_t Offset() const { return Target & ~HighBit; }
};

struct TGroupEntry {
    // int rather than byte, so that 256 (stored as 0) fits.
    int Width;
    int Height;
    std::uint8_t ColorCount;
    std::uint16_t Planes;
    std::uint16_t BitCount;
    std::uint16_t Id;
};

// ReadHeaders must succeed before ReadResource, since it fills m_sections and m_resourceRva, which
// every resource read relies on.
class TPeFile {
public:
    explicit TPeFile(IByteSource& source)
        : m_source(source)
    {
    }

    bool ReadHeaders();
    // The data of a resource: the entry of `type` whose id is `id`, or its first entry when no
    // id is given; always the first language.
    std::optional<TBytes> ReadResource(std::uint32_t type, std::optional<std::uint32_t> id,
                                       std::uint32_t maxSize);

private:
    std::optional<TBytes> ReadRva(std::uint64_t rva, std::size_t count);
    std::optional<std::vector<TDirectoryEntry>> ReadDirectory(std::uint32_t offset);
    std::optional<TDirectoryEntry> FindEntry(std::uint32_t directoryOffset,
                                             std::optional<std::uint32_t> id);

    IByteSource& m_source;
    std::vector<TSection> m_sections;
    // The RVA of the resource tree's root. Directory offsets inside the tree are relative to it.
    std::uint32_t m_resourceRva = 0;
};

bool TPeFile::ReadHeaders()
{
    const std::optional<TBytes> dos = Read(m_source, 0, DosHeaderSize);
    if (!dos || (*dos)[0] != 'M' || (*dos)[1] != 'Z')
        return false;
    // The PE header's file offset sits at 0x3C of the DOS header.
    const std::uint64_t peOffset = U32(*dos, 0x3C);
    const std::optional<TBytes> pe = Read(m_source, peOffset, PeHeaderSize);
    if (!pe || U32(*pe, 0) != 0x00004550) // "PE\0\0"
        return false;
    // From the file header: the section count at offset 6 and the optional header's size at 20,
    // both relative to the signature's start.
    const std::uint32_t sectionCount = U16(*pe, 6);
    const std::uint16_t optionalSize = U16(*pe, 20);
    if (sectionCount == 0 || sectionCount > MaxSections)
        return false;

    const std::optional<TBytes> optional = Read(m_source, peOffset + PeHeaderSize, optionalSize);
    if (!optional || optional->size() < 2)
        return false;
    // The data directories start at a different place in PE32 and PE32+.
    std::size_t directories = 0;
    // The magic: 0x10B is PE32 with data directories from byte 96, 0x20B is PE32+ with them from
    // 112.
    switch (U16(*optional, 0)) {
    case 0x10B:
        directories = 96;
        break;
    case 0x20B:
        directories = 112;
        break;
    default:
        return false;
    }
    constexpr std::uint32_t resourceDirectory = 2;
    // Each directory is 8 bytes (RVA, size); the resource directory is number 2, so for PE32 it
    // sits at 96 + 16 = 112.
    const std::size_t resourceAt = directories + resourceDirectory * 8;
    // The size check comes first, so reading the directory count just before the directories stays
    // in bounds. That count must reach past entry 2.
    if (optional->size() < resourceAt + 8 || U32(*optional, directories - 4) <= resourceDirectory)
        return false;
    m_resourceRva = U32(*optional, resourceAt);
    if (m_resourceRva == 0)
        return false;

    const std::optional<TBytes> table =
        Read(m_source, peOffset + PeHeaderSize + optionalSize, sectionCount * SectionHeaderSize);
    if (!table)
        return false;
    for (std::size_t at = 0; at < table->size(); at += SectionHeaderSize)
        m_sections.push_back({U32(*table, at + 12), U32(*table, at + 16), U32(*table, at + 20)});
    return true;
}

std::optional<TBytes> TPeFile::ReadRva(std::uint64_t rva, std::size_t count)
{
    // The first section in table order that holds the whole span is used; a read that crosses a
    // section's end fails.
    for (const TSection& section : m_sections) {
        if (rva < section.VirtualAddress)
            continue;
        const std::uint64_t into = rva - section.VirtualAddress;
        if (into + count <= section.RawSize)
            return Read(m_source, section.RawOffset + into, count);
    }
    return std::nullopt;
}

std::optional<std::vector<TDirectoryEntry>> TPeFile::ReadDirectory(std::uint32_t offset)
{
    const std::uint64_t at = std::uint64_t{m_resourceRva} + offset;
    const std::optional<TBytes> header = ReadRva(at, DirectoryHeaderSize);
    if (!header)
        return std::nullopt;
    // Named entries (offset 12) and id entries (offset 14) are counted together; 4096 entries make
    // at most 32768 bytes.
    const std::uint32_t count = std::uint32_t{U16(*header, 12)} + U16(*header, 14);
    if (count > MaxDirectoryEntries)
        return std::nullopt;
    const std::optional<TBytes> table =
        ReadRva(at + DirectoryHeaderSize, count * DirectoryEntrySize);
    if (!table)
        return std::nullopt;
    std::vector<TDirectoryEntry> entries;
    for (std::size_t i = 0; i < table->size(); i += DirectoryEntrySize)
        entries.push_back({U32(*table, i), U32(*table, i + 4)});
    return entries;
}

std::optional<TDirectoryEntry> TPeFile::FindEntry(std::uint32_t directoryOffset,
                                                  std::optional<std::uint32_t> id)
{
    const std::optional<std::vector<TDirectoryEntry>> entries = ReadDirectory(directoryOffset);
    if (!entries || entries->empty())
        return std::nullopt;
    // Without an id, the first entry is taken whether it has a name or an id.
    if (!id)
        return entries->front();
    const auto found = std::find_if(entries->begin(), entries->end(), [&](const auto& entry) {
        // Entries with names are passed over; only numeric ids match.
        return entry.IsId() && entry.Name == *id;
    });
    if (found == entries->end())
        return std::nullopt;
    return *found;
}

std::optional<TBytes> TPeFile::ReadResource(std::uint32_t type, std::optional<std::uint32_t> id,
                                            std::uint32_t maxSize)
{
    // Always three levels: type, name, language. Walking a fixed number of levels means a
    // directory that points back at itself or at a parent cannot make the walk go round.
    const std::optional<TDirectoryEntry> typeEntry = FindEntry(0, type);
    // The type and name levels must lead to subdirectories; the language level must end in a data
    // entry.
    if (!typeEntry || !typeEntry->IsDirectory())
        return std::nullopt;
    const std::optional<TDirectoryEntry> nameEntry = FindEntry(typeEntry->Offset(), id);
    if (!nameEntry || !nameEntry->IsDirectory())
        return std::nullopt;
    const std::optional<TDirectoryEntry> languageEntry =
        FindEntry(nameEntry->Offset(), std::nullopt);
    if (!languageEntry || languageEntry->IsDirectory())
        return std::nullopt;
    const std::optional<TBytes> data =
        ReadRva(std::uint64_t{m_resourceRva} + languageEntry->Offset(), DataEntrySize);
    if (!data)
        return std::nullopt;
    const std::uint32_t size = U32(*data, 4);
    // The caller's maxSize keeps a claimed size from making a huge read: a group is at most 6 +
    // 256 × 14 = 3590 bytes.
    if (size == 0 || size > maxSize)
        return std::nullopt;
    return ReadRva(U32(*data, 0), size);
}

std::optional<std::vector<TGroupEntry>> ParseGroup(const TBytes& group)
{
    // A group header is reserved 0, type 1 for icons, then the entry count.
    if (group.size() < GroupHeaderSize || U16(group, 0) != 0 || U16(group, 2) != 1)
        return std::nullopt;
    const std::size_t count = U16(group, 4);
    // Count 0 is refused, which gives BestEntry a non-empty list.
    if (count == 0 || count > MaxGroupEntries ||
        group.size() < GroupHeaderSize + count * GroupEntrySize)
        return std::nullopt;
    std::vector<TGroupEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = GroupHeaderSize + i * GroupEntrySize;
        // A size byte of 0 means 256.
        const int width = group[at] == 0 ? 256 : group[at];
        const int height = group[at + 1] == 0 ? 256 : group[at + 1];
        // A 14-byte entry: width, height, colour count, reserved, planes at 4, bit count at 6,
        // byte size at 8, resource id at 12.
        entries.push_back({width, height, group[at + 2], U16(group, at + 4), U16(group, at + 6),
                           U16(group, at + 12)});
    }
    return entries;
}

// Smaller is better: the wanted size, then larger sizes (they scale down well), then smaller;
// nearer sizes first, more colours first.
auto Rank(const TGroupEntry& entry, int wantedSize)
{
    // Only the width is ranked. Wanted 32: a 32 entry ranks (0,0), 48 ranks (1,16) and 16 ranks
    // (2,16), so 48 comes before 16.
    const int sizeClass = entry.Width == wantedSize ? 0 : entry.Width > wantedSize ? 1 : 2;
    const int distance =
        entry.Width > wantedSize ? entry.Width - wantedSize : wantedSize - entry.Width;
    // Negated so that a higher bit count compares smaller; tuples compare field by field.
    return std::tuple{sizeClass, distance, -int{entry.BitCount}};
}

// The first of equally ranked entries is kept, as min_element returns the first minimum.
const TGroupEntry& BestEntry(const std::vector<TGroupEntry>& entries, int wantedSize)
{
    return *std::min_element(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
        return Rank(a, wantedSize) < Rank(b, wantedSize);
    });
}

bool IsPng(const TBytes& image)
{
    static constexpr std::array<std::uint8_t, 8> signature{0x89, 'P',  'N',  'G',
                                                           '\r', '\n', 0x1A, '\n'};
    // The 8-byte PNG signature at the start of the image.
    return image.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), image.begin());
}

TBytes IcoFile(const TGroupEntry& entry, const TBytes& image)
{
    TBytes ico;
    ico.reserve(IcoHeaderSize + image.size());
    PutU16(ico, 0); // reserved
    PutU16(ico, 1); // icon
    PutU16(ico, 1); // one image
    // A width or height of 256 narrows to 0, the ICO way of writing 256.
    ico.push_back(static_cast<std::uint8_t>(entry.Width));
    ico.push_back(static_cast<std::uint8_t>(entry.Height));
    ico.push_back(entry.ColorCount);
    ico.push_back(0);
    PutU16(ico, entry.Planes);
    PutU16(ico, entry.BitCount);
    // The image's byte count, then its offset, which is always 22 as only one entry precedes it.
    PutU32(ico, static_cast<std::uint32_t>(image.size()));
    PutU32(ico, static_cast<std::uint32_t>(IcoHeaderSize));
    ico.insert(ico.end(), image.begin(), image.end());
    return ico;
}

} // namespace

TPeIcon ExtractPeIcon(IByteSource& source, int wantedSize)
{
    TPeFile file(source);
    if (!file.ReadHeaders())
        return {};
    // The first icon group in the file is used; its size is capped at the largest group ParseGroup
    // accepts.
    const std::optional<TBytes> group = file.ReadResource(
        ResourceGroupIcon, std::nullopt, GroupHeaderSize + MaxGroupEntries * GroupEntrySize);
    const std::optional<std::vector<TGroupEntry>> entries =
        group ? ParseGroup(*group) : std::nullopt;
    if (!entries)
        return {};
    const TGroupEntry& best = BestEntry(*entries, wantedSize);
    // The image is found by the id in the group entry, among the icon-type resources.
    const std::optional<TBytes> image = file.ReadResource(ResourceIcon, best.Id, MaxImageBytes);
    if (!image)
        return {};
    // Images stored as PNG are usable as they are. Others are bitmap data without a file header
    // and need the ICO wrapping.
    if (IsPng(*image))
        return {TPeIconFormat::Png, *image};
    return {TPeIconFormat::Ico, IcoFile(best, *image)};
}

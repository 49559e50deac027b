#include "uAppImage.h"

#include "uDesktopEntry.h"
#include "uElfFile.h"

#include <sqfs/compressor.h>
#include <sqfs/data_reader.h>
#include <sqfs/dir.h>
#include <sqfs/error.h>
#include <sqfs/inode.h>
#include <sqfs/io.h>
#include <sqfs/meta_reader.h>
#include <sqfs/super.h>

#include <algorithm>
#include <deque>
#include <endian.h>
#include <memory>
#include <optional>

namespace {

// The folder entries read for one AppImage in all: links that walk a huge folder again and
// again make a damaged image, not a long wait.
constexpr std::size_t MaxEntriesRead = 262144;
// PATH_MAX bounds what a link could name.
constexpr std::uint32_t MaxLinkTargetSize = 4096;
// Where a table may start: "absent" is all ones.
constexpr std::uint64_t AbsentTable = ~std::uint64_t{0};
// The most bytes one call asks the data reader for.
constexpr std::uint32_t ReadChunk = 1024 * 1024;

// The image as libsquashfs sees it: the bytes from the payload offset on; reads past its end
// are refused. Base comes first, so that libsquashfs's pointer to it is a pointer to this.
struct TImageFile {
    sqfs_file_t Base;
    IByteSource* Source;
    std::uint64_t Offset;
    std::uint64_t Size;
};

TImageFile& ImageOf(sqfs_file_t* file)
{
    return *reinterpret_cast<TImageFile*>(file);
}

int ReadImageAt(sqfs_file_t* file, sqfs_u64 offset, void* buffer, size_t size)
{
    const TImageFile& image = ImageOf(file);
    if (offset > image.Size || size > image.Size - offset)
        return SQFS_ERROR_OUT_OF_BOUNDS;
    const std::span<std::uint8_t> into(static_cast<std::uint8_t*>(buffer), size);
    return image.Source->ReadAt(image.Offset + offset, into) ? 0 : SQFS_ERROR_IO;
}

int RefuseWrite(sqfs_file_t*, sqfs_u64, const void*, size_t)
{
    return SQFS_ERROR_UNSUPPORTED;
}

sqfs_u64 ImageSize(const sqfs_file_t* file)
{
    return reinterpret_cast<const TImageFile*>(file)->Size;
}

int RefuseTruncate(sqfs_file_t*, sqfs_u64)
{
    return SQFS_ERROR_UNSUPPORTED;
}

void KeepImage(sqfs_object_t*) {}

struct TSqfsDestroy {
    void operator()(void* object) const { sqfs_destroy(object); }
};
struct TSqfsFree {
    void operator()(void* memory) const { sqfs_free(memory); }
};
using TCompressor = std::unique_ptr<sqfs_compressor_t, TSqfsDestroy>;
using TMetaReader = std::unique_ptr<sqfs_meta_reader_t, TSqfsDestroy>;
using TDataReader = std::unique_ptr<sqfs_data_reader_t, TSqfsDestroy>;
using TInode = std::unique_ptr<sqfs_inode_generic_t, TSqfsFree>;
using TDirEntry = std::unique_ptr<sqfs_dir_entry_t, TSqfsFree>;

std::deque<std::string> PartsOf(const std::string& path)
{
    std::deque<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// A located regular file and the name it was found under.
struct TFound {
    TInode Inode;
    std::string Name;
};

// What an inode's fixed part says, read before libsquashfs reads the whole inode: that
// allocates as much as the inode claims, which a damaged image could make gigabytes.
struct TInodeHead {
    std::uint16_t Type = 0;
    std::uint64_t FileSize = 0;    // of a regular file
    std::uint32_t LinkSize = 0;    // of a symbolic link's target
    sqfs_inode_dir_ext_t Folder{}; // where a folder's listing is (a plain one's fields too)
};

bool IsFolder(std::uint16_t type)
{
    return type == SQFS_INODE_DIR || type == SQFS_INODE_EXT_DIR;
}

bool IsLink(std::uint16_t type)
{
    return type == SQFS_INODE_SLINK || type == SQFS_INODE_EXT_SLINK;
}

bool IsRegularFile(std::uint16_t type)
{
    return type == SQFS_INODE_FILE || type == SQFS_INODE_EXT_FILE;
}

class TImageReader {
public:
    TImageReader(IByteSource& source, std::uint64_t offset, std::uint64_t size)
    {
        m_file.Base.base.destroy = KeepImage;
        m_file.Base.base.copy = nullptr;
        m_file.Base.read_at = ReadImageAt;
        m_file.Base.write_at = RefuseWrite;
        m_file.Base.get_size = ImageSize;
        m_file.Base.truncate = RefuseTruncate;
        m_file.Source = &source;
        m_file.Offset = offset;
        m_file.Size = size;
    }

    bool Open()
    {
        if (sqfs_super_read(&m_super, &m_file.Base) != 0 || !SaneSuperBlock())
            return false;
        sqfs_compressor_config_t config;
        sqfs_compressor_t* compressor = nullptr;
        if (sqfs_compressor_config_init(&config,
                                        static_cast<SQFS_COMPRESSOR>(m_super.compression_id),
                                        m_super.block_size, SQFS_COMP_FLAG_UNCOMPRESS) != 0 ||
            sqfs_compressor_create(&config, &compressor) != 0)
            return false;
        m_compressor.reset(compressor);
        m_inodes.reset(sqfs_meta_reader_create(&m_file.Base, compressor, m_super.inode_table_start,
                                               m_super.directory_table_start));
        m_folders.reset(sqfs_meta_reader_create(&m_file.Base, compressor,
                                                m_super.directory_table_start, m_super.bytes_used));
        m_data.reset(sqfs_data_reader_create(&m_file.Base, m_super.block_size, compressor, 0));
        return m_inodes && m_folders && m_data &&
               sqfs_data_reader_load_fragment_table(m_data.get(), &m_super) == 0;
    }

    // The regular file at `path` (from the root), following links that stay inside the image.
    std::optional<TFound> Find(const std::string& path)
    {
        std::vector<sqfs_u64> folders{m_super.root_inode_ref}; // the root, then each one entered
        std::deque<std::string> ahead = PartsOf(path);
        int hops = 0;
        while (!ahead.empty()) {
            const std::string part = ahead.front();
            ahead.pop_front();
            if (part.empty() || part == ".")
                continue;
            if (part == "..") {
                if (folders.size() == 1)
                    return {};
                folders.pop_back();
                continue;
            }
            const auto ref = Child(folders.back(), part);
            const auto head = ref ? Head(*ref) : std::nullopt;
            if (!head)
                return {};
            if (IsLink(head->Type)) {
                const std::string target = LinkTarget(*ref, *head);
                if (++hops > MaxSymbolicLinkHops || target.empty() || target.front() == '/')
                    return {};
                const std::deque<std::string> targetParts = PartsOf(target);
                ahead.insert(ahead.begin(), targetParts.begin(), targetParts.end());
            } else if (IsFolder(head->Type)) {
                folders.push_back(*ref);
            } else if (ahead.empty() && IsRegularFile(head->Type) &&
                       head->FileSize <= MaxAppImageIconSize) {
                TInode inode = Inode(*ref);
                return inode ? std::optional<TFound>(TFound{std::move(inode), part}) : std::nullopt;
            } else {
                return {};
            }
        }
        return {};
    }

    // The whole file, when it is no larger than `cap`.
    std::optional<std::vector<std::uint8_t>> Read(const sqfs_inode_generic_t& inode,
                                                  std::uint64_t cap)
    {
        sqfs_u64 size = 0;
        if (sqfs_inode_get_file_size(&inode, &size) != 0 || size > cap)
            return {};
        std::vector<std::uint8_t> bytes(size);
        for (std::uint64_t done = 0; done < size;) {
            const auto chunk =
                static_cast<sqfs_u32>(std::min<std::uint64_t>(size - done, ReadChunk));
            const sqfs_s32 got =
                sqfs_data_reader_read(m_data.get(), &inode, done, bytes.data() + done, chunk);
            if (got <= 0)
                return {};
            done += static_cast<std::uint64_t>(got);
        }
        return bytes;
    }

    // The names in the root folder, in the image's order.
    std::vector<std::string> RootNames()
    {
        std::vector<std::string> names;
        EachEntry(m_super.root_inode_ref, [&names](const sqfs_dir_entry_t& entry, sqfs_u64) {
            names.emplace_back(reinterpret_cast<const char*>(entry.name), entry.size + 1u);
            return true;
        });
        return names;
    }

private:
    // The tables must lie within the bytes the image says it uses, and those within the file,
    // and no count may promise more entries than those bytes could hold: then no table that
    // libsquashfs allocates for can be larger than the file.
    bool SaneSuperBlock() const
    {
        const std::uint64_t used = m_super.bytes_used;
        const auto within = [used](std::uint64_t start, bool optional) {
            return start <= used || (optional && start == AbsentTable);
        };
        return used <= m_file.Size && within(m_super.inode_table_start, false) &&
               m_super.inode_table_start <= m_super.directory_table_start &&
               within(m_super.directory_table_start, false) &&
               within(m_super.id_table_start, false) &&
               within(m_super.fragment_table_start, true) &&
               within(m_super.export_table_start, true) &&
               within(m_super.xattr_id_table_start, true) && m_super.inode_count <= used &&
               std::uint64_t{m_super.fragment_entry_count} * 16 <= used &&
               std::uint64_t{m_super.id_count} * 4 <= used;
    }

    bool SeekInode(sqfs_u64 ref)
    {
        return sqfs_meta_reader_seek(m_inodes.get(), m_super.inode_table_start + (ref >> 16),
                                     ref & 0xFFFF) == 0;
    }

    template <typename T> bool ReadInodePart(T& part)
    {
        return sqfs_meta_reader_read(m_inodes.get(), &part, sizeof part) == 0;
    }

    std::optional<TInodeHead> Head(sqfs_u64 ref)
    {
        sqfs_inode_t base{};
        if (!SeekInode(ref) || !ReadInodePart(base))
            return {};
        TInodeHead head;
        head.Type = le16toh(base.type);
        bool read = true;
        if (head.Type == SQFS_INODE_FILE) {
            sqfs_inode_file_t file{};
            read = ReadInodePart(file);
            head.FileSize = le32toh(file.file_size);
        } else if (head.Type == SQFS_INODE_EXT_FILE) {
            sqfs_inode_file_ext_t file{};
            read = ReadInodePart(file);
            head.FileSize = le64toh(file.file_size);
        } else if (IsLink(head.Type)) {
            sqfs_inode_slink_t link{};
            read = ReadInodePart(link);
            head.LinkSize = le32toh(link.target_size);
        } else if (head.Type == SQFS_INODE_DIR) {
            sqfs_inode_dir_t folder{};
            read = ReadInodePart(folder);
            head.Folder.start_block = le32toh(folder.start_block);
            head.Folder.offset = le16toh(folder.offset);
            head.Folder.size = le16toh(folder.size);
        } else if (head.Type == SQFS_INODE_EXT_DIR) {
            read = ReadInodePart(head.Folder);
            head.Folder.start_block = le32toh(head.Folder.start_block);
            head.Folder.offset = le16toh(head.Folder.offset);
            head.Folder.size = le32toh(head.Folder.size);
        }
        return read ? std::optional<TInodeHead>(head) : std::nullopt;
    }

    // The whole inode, for one whose head was found sane.
    TInode Inode(sqfs_u64 ref)
    {
        // The block is counted from the inode table's start here, which libsquashfs adds.
        sqfs_inode_generic_t* inode = nullptr;
        if (sqfs_meta_reader_read_inode(m_inodes.get(), &m_super, ref >> 16, ref & 0xFFFF,
                                        &inode) != 0)
            return {};
        return TInode(inode);
    }

    std::string LinkTarget(sqfs_u64 ref, const TInodeHead& head)
    {
        if (head.LinkSize > MaxLinkTargetSize || !SeekInode(ref))
            return {};
        std::string target(head.LinkSize, '\0');
        sqfs_inode_t base{};
        sqfs_inode_slink_t link{};
        if (!ReadInodePart(base) || !ReadInodePart(link) ||
            sqfs_meta_reader_read(m_inodes.get(), target.data(), target.size()) != 0)
            return {};
        return target;
    }

    // Calls `visit` with each entry of the folder and its inode reference until it returns
    // false. Nothing more is read once MaxEntriesRead entries have been.
    template <typename Visit> void EachEntry(sqfs_u64 folderRef, Visit visit)
    {
        const auto head = Head(folderRef);
        if (!head || !IsFolder(head->Type))
            return;
        // libsquashfs finds the listing from a folder inode; this one holds only its place.
        const std::unique_ptr<sqfs_inode_generic_t> place(new sqfs_inode_generic_t{});
        place->base.type = SQFS_INODE_EXT_DIR;
        place->data.dir_ext = head->Folder;
        sqfs_readdir_state_t state{};
        if (sqfs_readdir_state_init(&state, &m_super, place.get()) != 0)
            return;
        sqfs_dir_entry_t* entry = nullptr;
        sqfs_u64 ref = 0;
        while (m_entriesRead < MaxEntriesRead &&
               sqfs_meta_reader_readdir(m_folders.get(), &state, &entry, nullptr, &ref) == 0) {
            ++m_entriesRead;
            const TDirEntry owned(entry);
            if (!visit(*entry, ref))
                return;
        }
    }

    std::optional<sqfs_u64> Child(sqfs_u64 folderRef, const std::string& name)
    {
        std::optional<sqfs_u64> found;
        EachEntry(folderRef, [&](const sqfs_dir_entry_t& entry, sqfs_u64 ref) {
            if (name.compare(0, std::string::npos, reinterpret_cast<const char*>(entry.name),
                             entry.size + 1u) != 0)
                return true;
            found = ref;
            return false;
        });
        return found;
    }

    TImageFile m_file{};
    sqfs_super_t m_super{};
    TCompressor m_compressor;
    TMetaReader m_inodes;
    TMetaReader m_folders;
    TDataReader m_data;
    std::size_t m_entriesRead = 0;
};

std::optional<TDesktopEntry> ReadDesktopEntry(TImageReader& image)
{
    for (const std::string& name : image.RootNames()) {
        if (!IsDesktopEntryName(name))
            continue;
        const auto found = image.Find(name);
        const auto bytes = found ? image.Read(*found->Inode, MaxDesktopEntrySize) : std::nullopt;
        if (!bytes)
            return {};
        return ParseDesktopEntry(
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    }
    return {};
}

bool ReadIcon(TImageReader& image, const std::string& path, TAppImageContents& contents)
{
    auto found = image.Find(path);
    auto bytes = found ? image.Read(*found->Inode, MaxAppImageIconSize) : std::nullopt;
    if (!bytes || bytes->empty())
        return false;
    contents.Icon = std::move(*bytes);
    contents.IconName = found->Name;
    return true;
}

} // namespace

TAppImageContents ReadAppImage(IByteSource& source, std::uint64_t fileSize)
{
    TAppImageContents contents;
    const auto offset = SquashFsAppImageOffset(source);
    if (!offset || *offset >= fileSize)
        return contents;
    TImageReader image(source, *offset, fileSize - *offset);
    if (!image.Open())
        return contents;
    const auto entry = ReadDesktopEntry(image);
    if (entry)
        contents.Name = entry->Name;
    if (ReadIcon(image, ".DirIcon", contents) || !entry)
        return contents;
    for (const std::string& name : IconFileNames(entry->Icon)) {
        if (ReadIcon(image, name, contents))
            break;
    }
    return contents;
}

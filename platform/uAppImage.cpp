#include "uAppImage.h"

#include "uDesktopEntry.h"
#include "uElfFile.h"

#include <sqfs/compressor.h>
#include <sqfs/data_reader.h>
#include <sqfs/dir.h>
#include <sqfs/dir_reader.h>
#include <sqfs/error.h>
#include <sqfs/inode.h>
#include <sqfs/io.h>
#include <sqfs/super.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>

namespace {

// A root folder with more entries than this is taken as damaged rather than searched.
constexpr std::size_t MaxRootEntries = 4096;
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
using TDirReader = std::unique_ptr<sqfs_dir_reader_t, TSqfsDestroy>;
using TDataReader = std::unique_ptr<sqfs_data_reader_t, TSqfsDestroy>;
using TInode = std::unique_ptr<sqfs_inode_generic_t, TSqfsFree>;
using TDirEntry = std::unique_ptr<sqfs_dir_entry_t, TSqfsFree>;

bool IsLink(const sqfs_inode_generic_t& inode)
{
    return inode.base.type == SQFS_INODE_SLINK || inode.base.type == SQFS_INODE_EXT_SLINK;
}

bool IsRegularFile(const sqfs_inode_generic_t& inode)
{
    return inode.base.type == SQFS_INODE_FILE || inode.base.type == SQFS_INODE_EXT_FILE;
}

std::string LinkTarget(const sqfs_inode_generic_t& inode)
{
    const sqfs_u32 size = inode.base.type == SQFS_INODE_SLINK ? inode.data.slink.target_size
                                                              : inode.data.slink_ext.target_size;
    return std::string(reinterpret_cast<const char*>(inode.extra),
                       std::min<std::size_t>(size, inode.payload_bytes_used));
}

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

std::string Joined(const std::vector<std::string>& parts)
{
    std::string path;
    for (const std::string& part : parts)
        path += (path.empty() ? "" : "/") + part;
    return path;
}

// A located regular file and the name it was found under.
struct TFound {
    TInode Inode;
    std::string Name;
};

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
        m_dirs.reset(sqfs_dir_reader_create(&m_super, compressor, &m_file.Base, 0));
        m_data.reset(sqfs_data_reader_create(&m_file.Base, m_super.block_size, compressor, 0));
        return m_dirs && m_data &&
               sqfs_data_reader_load_fragment_table(m_data.get(), &m_super) == 0;
    }

    // The regular file at `path` (from the root), following links that stay inside the image.
    std::optional<TFound> Find(const std::string& path)
    {
        std::vector<std::string> reached;
        std::deque<std::string> ahead = PartsOf(path);
        int hops = 0;
        while (!ahead.empty()) {
            const std::string part = ahead.front();
            ahead.pop_front();
            if (part.empty() || part == ".")
                continue;
            if (part == "..") {
                if (reached.empty())
                    return {};
                reached.pop_back();
                continue;
            }
            reached.push_back(part);
            TInode inode = Lookup(Joined(reached));
            if (!inode)
                return {};
            if (IsLink(*inode)) {
                const std::string target = LinkTarget(*inode);
                if (++hops > MaxSymbolicLinkHops || target.empty() || target.front() == '/')
                    return {};
                reached.pop_back();
                const std::deque<std::string> targetParts = PartsOf(target);
                ahead.insert(ahead.begin(), targetParts.begin(), targetParts.end());
            } else if (ahead.empty() && IsRegularFile(*inode)) {
                return TFound{std::move(inode), part};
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
        sqfs_inode_generic_t* root = nullptr;
        if (sqfs_dir_reader_get_root_inode(m_dirs.get(), &root) != 0)
            return names;
        const TInode ownedRoot(root);
        if (sqfs_dir_reader_open_dir(m_dirs.get(), root, 0) != 0)
            return names;
        sqfs_dir_entry_t* entry = nullptr;
        while (names.size() < MaxRootEntries && sqfs_dir_reader_read(m_dirs.get(), &entry) == 0) {
            const TDirEntry owned(entry);
            names.emplace_back(reinterpret_cast<const char*>(entry->name), entry->size + 1u);
        }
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
               within(m_super.directory_table_start, false) &&
               within(m_super.id_table_start, false) &&
               within(m_super.fragment_table_start, true) &&
               within(m_super.export_table_start, true) &&
               within(m_super.xattr_id_table_start, true) && m_super.inode_count <= used &&
               std::uint64_t{m_super.fragment_entry_count} * 16 <= used &&
               std::uint64_t{m_super.id_count} * 4 <= used;
    }

    TInode Lookup(const std::string& path)
    {
        sqfs_inode_generic_t* inode = nullptr;
        if (sqfs_dir_reader_find_by_path(m_dirs.get(), nullptr, path.c_str(), &inode) != 0)
            return {};
        return TInode(inode);
    }

    TImageFile m_file{};
    sqfs_super_t m_super{};
    TCompressor m_compressor;
    TDirReader m_dirs;
    TDataReader m_data;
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

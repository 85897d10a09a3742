#pragma once

// The container's persistent format. Every constant and record here is part of files already in
// the field: change nothing. All integers are little-endian; page numbers are signed 32-bit and
// -1 means none.
//
// Serialized container (outer file):
//   OFFSET SIZE DESCRIPTION
//        0    8 signature "QZMVHFSS"
//        8    8 part-size limit (64-bit); ignored when read, 2147483647 when written
//       16  261 name of the next part file, zero-filled (all zero: a container in one piece)
//      277    3 zero
//      280    - the page file, byte for byte
//
// Page file: pages of P bytes (P >= 544). Page 0 starts with the 256-byte container header, the
// rest of it is zero. A new container's page file is only those 256 bytes; the first growth makes
// it whole pages, T * P bytes from then on. Every other page is a 32-byte page header and a data
// area of D = P - 32 bytes.
//
// Container header (page 0):
//   OFFSET SIZE DESCRIPTION
//        0    8 signature "QZSFSSGN"
//        8    4 XOR-dword checksum of bytes 12..255
//       12    4 version: float 2.6 (0x40266666)
//       16    4 page size P
//       20    4 extent size E (8 pages)
//       24    4 reserved pages before the first extent (1: page 0)
//       28    4 GAM page count (each GAM is followed by its SGAM)
//       32    4 PFS page count
//       36    4 directory page count
//       40    4 first directory page
//       44    4 directory item count (in use or deleted)
//       48    4 total page count T (1 for a new container)
//       52   72 password block: 32 master key enciphered with the password, 32 zero,
//               4 CRC-16 of the plain master key (low 16 bits), 4 zero
//      124  100 password question area (zero)
//      224    1 enciphered (1 with a password)
//      225    1 default compression mode for new files
//      226   30 zero
//
// Page header (first 32 bytes of every page but page 0):
//        0    4 next page of the same chain (directory and map pages), else -1
//        4    4 checksum of the data area's used length, over the bytes as stored
//        8    1 page type (kPageType*)
//        9    1 1 = data area enciphered with the container key
//       10    1 checksum kind: 0 XOR-dword, 1 CRC-16
//       11   21 zero
//
// Directory item (512 bytes, 7 per directory page when P = 4096):
//        0    4 first map page (-1 while the file has no pages)
//        4    8 stored size in bytes
//       12    8 creation time  (file time: 100 ns units since 1601-01-01 UTC)
//       20    8 last write time
//       28    8 last access time
//       36    4 attributes
//       40    4 parent folder's item index (-1 = root)
//       44    4 zero
//       48  172 the file's own password block and question (zero)
//      220    1 1 = deleted
//      221    1 zero
//      222    1 1 = the file has its own password
//      223    1 zero
//      224  260 name, at most 259 bytes, zero-terminated
//      484   28 zero
//
// Compressed content ("QZCS" block stream, the file's stored bytes):
//        0    4 "QZCS"
//        4    4 block size (plain bytes per block)
//        8    4 zero
//       12    4 block count
//       16    4 0x40000000
//       20    1 compression mode (1..9)
//       21    2 zero
//       23    4 length of an extension following the 128-byte header
//       27  101 zero
//      128+ext  block headers, each followed by its compressed bytes:
//               4 compressed size, 4 plain size, 4 CRC-16 of the plain bytes (low 16 bits),
//               4 offset of the next block header within the stored content

#include <QtGlobal>
#include <bit>
#include <cstddef>

namespace veldan::sfs {

static_assert(std::endian::native == std::endian::little,
              "on-disk records are read in place; a big-endian port needs byte swapping");

using PageNo = qint32;
inline constexpr PageNo kNoPage = -1;

inline constexpr char kOuterSignature[] = "QZMVHFSS";
inline constexpr int kOuterHeaderSize = 280;
inline constexpr int kPartNameSize = 261;
inline constexpr qint64 kPartSizeLimit = 2147483647;

inline constexpr char kHeaderSignature[] = "QZSFSSGN";
inline constexpr int kHeaderSize = 256;
inline constexpr quint32 kVersionBits = 0x40266666;  // 2.6f
inline constexpr int kMinPageSize = 544;
// Largest page size accepted (the program uses 4096): the first growth of a container allocates
// 9 pages, so this bounds what a forged header can make a writer allocate.
inline constexpr int kMaxPageSize = 1 << 20;
inline constexpr int kExtentPages = 8;
inline constexpr int kReservedPages = 1;
inline constexpr int kPageHeaderSize = 32;
inline constexpr int kDirItemSize = 512;
inline constexpr int kMaxNameLength = 259;
inline constexpr int kMaxPasswordLength = 32;
inline constexpr int kMasterKeySize = 32;

inline constexpr quint8 kPageTypeDirectory = 1;
inline constexpr quint8 kPageTypeGam = 2;
inline constexpr quint8 kPageTypeSgam = 3;
inline constexpr quint8 kPageTypePfs = 4;
inline constexpr quint8 kPageTypeMap = 5;
inline constexpr quint8 kPageTypeData = 6;

inline constexpr quint8 kChecksumXor = 0;
inline constexpr quint8 kChecksumCrc16 = 1;

inline constexpr char kBlockSignature[] = "QZCS";
inline constexpr int kBlockStreamHeaderSize = 128;
inline constexpr int kBlockHeaderSize = 16;
inline constexpr quint32 kBlockStreamMagic = 0x40000000;

#pragma pack(push, 1)
struct OuterHeader {
    char signature[8];
    qint64 partSizeLimit;
    char nextPartName[kPartNameSize];
    quint8 zero[3];
};

struct PasswordBlock {
    quint8 masterKey[32];
    quint8 question[32];
    quint32 masterKeyCrc;
    quint32 zero;
};

struct ContainerHeader {
    char signature[8];
    quint32 checksum;
    quint32 version;
    qint32 pageSize;
    qint32 extentSize;
    qint32 reservedPages;
    qint32 gamPageCount;
    qint32 pfsPageCount;
    qint32 dirPageCount;
    PageNo firstDirPage;
    qint32 dirItemCount;
    qint32 totalPageCount;
    PasswordBlock password;
    quint8 questionArea[100];
    quint8 enciphered;
    quint8 defaultCompression;
    quint8 reserved[30];
};

struct PageHeader {
    PageNo next;
    quint32 checksum;
    quint8 type;
    quint8 enciphered;
    quint8 checksumKind;
    quint8 zero[21];
};

struct DirItem {
    PageNo firstMapPage;
    qint64 size;
    qint64 created;
    qint64 lastWrite;
    qint64 lastAccess;
    quint32 attributes;
    qint32 parent;
    quint32 zero1;
    quint8 filePassword[172];
    quint8 deleted;
    quint8 zero2;
    quint8 hasOwnPassword;
    quint8 zero3;
    char name[kMaxNameLength + 1];
    quint8 zero4[28];
};

struct BlockStreamHeader {
    char signature[4];
    quint32 blockSize;
    quint32 zero1;
    quint32 blockCount;
    quint32 magic;
    quint8 mode;
    quint8 zero2[2];
    quint32 extensionLength;
    quint8 zero3[101];
};

struct BlockHeader {
    quint32 compressedSize;
    quint32 plainSize;
    quint32 crc;
    quint32 nextOffset;
};
#pragma pack(pop)

static_assert(sizeof(OuterHeader) == kOuterHeaderSize);
static_assert(offsetof(OuterHeader, nextPartName) == 16);
static_assert(sizeof(PasswordBlock) == 72);
static_assert(sizeof(ContainerHeader) == kHeaderSize);
static_assert(offsetof(ContainerHeader, password) == 52);
static_assert(offsetof(ContainerHeader, questionArea) == 124);
static_assert(offsetof(ContainerHeader, enciphered) == 224);
static_assert(sizeof(PageHeader) == kPageHeaderSize);
static_assert(sizeof(DirItem) == kDirItemSize);
static_assert(offsetof(DirItem, attributes) == 36);
static_assert(offsetof(DirItem, deleted) == 220);
static_assert(offsetof(DirItem, name) == 224);
static_assert(sizeof(BlockStreamHeader) == kBlockStreamHeaderSize);
static_assert(offsetof(BlockStreamHeader, mode) == 20);
static_assert(offsetof(BlockStreamHeader, extensionLength) == 23);
static_assert(sizeof(BlockHeader) == kBlockHeaderSize);

// Page-size-derived geometry of the space maps (see SfsSpaceManager).
struct Geometry {
    int pageSize = 0;
    int dataSize = 0;          // D = P - 32
    int itemsPerDirPage = 0;   // D / 512
    int entriesPerMapPage = 0; // D / 4
    qint64 pfsBits = 0;        // B1: pages covered by one PFS page
    qint64 extentsPerPfs = 0;  // X = B1 / E
    qint64 gamBits = 0;        // B2: extents covered by one GAM page

    static Geometry ForPageSize(int pageSize) {
        Geometry g;
        g.pageSize = pageSize;
        g.dataSize = pageSize - kPageHeaderSize;
        g.itemsPerDirPage = g.dataSize / kDirItemSize;
        g.entriesPerMapPage = g.dataSize / 4;
        const qint64 bits = qint64(g.dataSize) * 8;
        g.pfsBits = bits - bits % kExtentPages;
        g.extentsPerPfs = g.pfsBits / kExtentPages;
        g.gamBits = bits - bits % g.extentsPerPfs;
        g.gamBits -= g.gamBits % 8;
        return g;
    }
    // Used length of a page's data area: whole items for directory pages, D for all others.
    int UsedLength(quint8 pageType) const {
        return pageType == kPageTypeDirectory ? itemsPerDirPage * kDirItemSize : dataSize;
    }
};

// Compression modes and their plain block sizes.
inline constexpr int kMaxCompressionMode = 9;
inline constexpr quint32 kMaxBlockSize = 1572864;
quint32 BlockSizeForMode(int mode);  // 0 for mode 0 and unknown modes
bool IsPpmdMode(int mode);

}  // namespace veldan::sfs

/*
 * Finds, hands out and takes back pages by way of bitmaps that lie in the container's own pages.
 * Once a map page exists, each change goes through the PFS byte of an extent, and the two extent
 * bitmaps are brought into line in the same step. Allocation searches upwards from a remembered
 * extent and appends extents when the search yields too little, while freeing moves that mark back
 * down. The page file does the reading, the checksums and the growth.
 */
#include "data/container/SfsSpaceManager.h"

#include <QByteArray>
#include <algorithm>
#include <vector>

#include "base/Errors.h"
#include "data/container/SfsPageFile.h"

namespace veldan::sfs {

namespace {
[[noreturn]] void Damaged(const QByteArray& what) {
    throw FormatError("damaged container: " + what.toStdString());
}
qint64 CeilDiv(qint64 a, qint64 b) { return (a + b - 1) / b; }
}  // namespace

qint64 SfsSpaceManager::ExtentCount() const {
    // Integer division leaves out pages behind the last whole extent; a container with page 0
    // alone has no extents.
    return (pages_.PageCount() - kReservedPages) / kExtentPages;
}

PageNo SfsSpaceManager::PfsPageOf(qint64 extent) const {
    const Geometry& g = pages_.geometry();
    // Dividing and multiplying again rounds down to the first extent of the group. With 100
    // extents per PFS page, extent 250 belongs to the group starting at 200, whose PFS page is 1 +
    // 200 * 8 = 1601.
    return PageNo(kReservedPages + extent / g.extentsPerPfs * g.extentsPerPfs * kExtentPages);
}

PageNo SfsSpaceManager::GamPageOf(qint64 extent) const {
    const Geometry& g = pages_.geometry();
    // One page further than the PFS page, which takes the first place in the same extent.
    return PageNo(kReservedPages + 1 + extent / g.gamBits * g.gamBits * kExtentPages);
}

bool SfsSpaceManager::IsMapPage(PageNo page) const {
    const qint64 extent = (page - kReservedPages) / kExtentPages;
    const PageNo gam = GamPageOf(extent);
    return page == PfsPageOf(extent) || page == gam || page == gam + 1;
}

quint8 SfsSpaceManager::PfsByte(qint64 extent) const {
    return pages_.PlainData(PfsPageOf(extent))[extent % pages_.geometry().extentsPerPfs];
}

// Takes the whole new byte of an extent. Going from 0xFF to 0xFE clears the GAM bit and sets the
// SGAM bit; reaching 0 clears both, since a full extent is neither wholly free nor shared.
void SfsSpaceManager::SetPfsByte(qint64 extent, quint8 value) {
    pages_.PatchByte(PfsPageOf(extent), int(extent % pages_.geometry().extentsPerPfs), value);
    const qint64 bit = extent % pages_.geometry().gamBits;
    const PageNo gam = GamPageOf(extent);
    SetMapBit(gam, bit, value == 0xFF);
    SetMapBit(gam + 1, bit, value != 0xFF && value != 0);
}

void SfsSpaceManager::SetMapBit(PageNo mapPage, qint64 bit, bool on) {
    const int offset = int(bit / 8);
    const quint8 mask = quint8(1u << (bit % 8));
    const quint8 old = pages_.PlainData(mapPage)[offset];
    pages_.PatchByte(mapPage, offset, on ? quint8(old | mask) : quint8(old & ~mask));
}

bool SfsSpaceManager::IsFree(PageNo page) const {
    if (!pages_.IsValidPage(page)) return false;
    const qint64 extent = (page - kReservedPages) / kExtentPages;
    // Page 11 is bit 2 of extent 1, as (11 - 1) / 8 = 1 with remainder 2.
    return (PfsByte(extent) >> ((page - kReservedPages) % kExtentPages)) & 1;
}

void SfsSpaceManager::Validate() const {
    const Geometry& g = pages_.geometry();
    const ContainerHeader& h = pages_.header();
    const qint64 extents = ExtentCount();
    if (h.pfsPageCount != CeilDiv(extents, g.extentsPerPfs) || h.gamPageCount != CeilDiv(extents, g.gamBits)) {
        Damaged("space map counts (" + QByteArray::number(h.pfsPageCount) + " PFS, " +
                QByteArray::number(h.gamPageCount) + " GAM) do not fit " + QByteArray::number(extents) +
                " extents");
    }
    std::vector<quint8> scratch(std::size_t(g.dataSize));
    // Stepping by PFS groups meets each GAM page too, because a GAM group starts where a PFS group
    // starts. ReadPage is called for its checks of range, type and checksum, and the bytes it
    // delivers are dropped.
    for (qint64 extent = 0; extent < extents; extent += g.extentsPerPfs) {
        const PageNo pfs = PfsPageOf(extent);
        pages_.ReadPage(pfs, kPageTypePfs, scratch.data());
        if (pages_.ReadPageHeader(pfs).enciphered) Damaged("space map page is enciphered");
        if (extent % g.gamBits == 0) {
            pages_.ReadPage(pfs + 1, kPageTypeGam, scratch.data());
            pages_.ReadPage(pfs + 2, kPageTypeSgam, scratch.data());
            if (pages_.ReadPageHeader(pfs + 1).enciphered || pages_.ReadPageHeader(pfs + 2).enciphered) {
                Damaged("space map page is enciphered");
            }
        }
    }
    // A second loop, so that IsFree looks at map pages only after their own checks have passed. A
    // map page marked free could be handed out and overwritten with file content.
    for (qint64 extent = 0; extent < extents; extent += g.extentsPerPfs) {
        const PageNo pfs = PfsPageOf(extent);
        const bool withGam = extent % g.gamBits == 0;
        for (PageNo page = pfs; page <= pfs + (withGam ? 2 : 0); ++page) {
            if (IsFree(page)) Damaged("space map page " + QByteArray::number(page) + " is marked free");
        }
    }
}

// Does not check the page number, so callers pass pages that exist. Marking a used page again
// changes nothing.
void SfsSpaceManager::MarkUsed(PageNo page) {
    const qint64 extent = (page - kReservedPages) / kExtentPages;
    const quint8 bit = quint8(1u << ((page - kReservedPages) % kExtentPages));
    SetPfsByte(extent, quint8(PfsByte(extent) & ~bit));
}

void SfsSpaceManager::Free(PageNo page) {
    if (!pages_.IsValidPage(page) || IsMapPage(page)) return;
    const qint64 extent = (page - kReservedPages) / kExtentPages;
    const quint8 bit = quint8(1u << ((page - kReservedPages) % kExtentPages));
    SetPfsByte(extent, quint8(PfsByte(extent) | bit));
    // Allocate never looks below this mark, so without lowering it the freed page would stay
    // unused.
    firstExtentWithSpace_ = std::min(firstExtentWithSpace_, extent);
}

void SfsSpaceManager::AddExtent() {
    const Geometry& g = pages_.geometry();
    // Must be read before AppendPages, which raises the page count and with it the extent count.
    const qint64 extent = ExtentCount();
    const PageNo first = pages_.AppendPages(kExtentPages);
    std::vector<PageNo> mapPages;
    if (extent % g.extentsPerPfs == 0) {
        // The whole group is marked free at once, including extents the file does not have yet.
        // Those cannot be handed out early, as the search stops at ExtentCount, and later extents
        // of the group need no map change when they are appended.
        const std::vector<quint8> allFree(std::size_t(g.dataSize), 0xFF);
        pages_.WritePage(first, kPageTypePfs, kNoPage, allFree.data(), false);
        ++pages_.header().pfsPageCount;
        mapPages.push_back(first);
    }
    if (extent % g.gamBits == 0) {
        const std::vector<quint8> allFree(std::size_t(g.dataSize), 0xFF);
        const std::vector<quint8> noneShared(std::size_t(g.dataSize), 0x00);
        pages_.WritePage(first + 1, kPageTypeGam, kNoPage, allFree.data(), false);
        pages_.WritePage(first + 2, kPageTypeSgam, kNoPage, noneShared.data(), false);
        ++pages_.header().gamPageCount;
        mapPages.push_back(first + 1);
        mapPages.push_back(first + 2);
    }
    pages_.WriteHeader();
    // Waits until all new map pages are written, because marking even the PFS page also changes
    // bits in the GAM and SGAM pages. With three map pages the PFS byte goes from 0xFF to 0xF8,
    // leaving five pages to hand out.
    for (PageNo page : mapPages) MarkUsed(page);
}

std::vector<PageNo> SfsSpaceManager::Allocate(int count, PageNo near) {
    std::vector<PageNo> result;
    result.reserve(std::size_t(std::max(count, 0)));
    auto take = [&](PageNo page) {
        MarkUsed(page);
        result.push_back(page);
    };
    auto takeFreeIn = [&](qint64 extent) {
        // Works on a copy of the byte, as take clears bits in the stored one during the loop.
        const quint8 free = PfsByte(extent);
        for (int i = 0; i < kExtentPages && int(result.size()) < count; ++i) {
            if ((free >> i) & 1) take(PageNo(kReservedPages + extent * kExtentPages + i));
        }
    };

    // For near = 11 the extent covers pages 9 to 16, so pages 12 to 16 are tried. A near outside
    // the file skips this step.
    if (pages_.IsValidPage(near)) {
        const qint64 extent = (near - kReservedPages) / kExtentPages;
        const PageNo last = PageNo(kReservedPages + extent * kExtentPages + kExtentPages - 1);
        for (PageNo page = near + 1; page <= last && int(result.size()) < count; ++page) {
            if (IsFree(page)) take(page);
        }
    }
    // Partly used extents first, so that wholly free extents stay whole for large files.
    const qint64 extents = ExtentCount();
    // Pass 0 takes from extents whose byte is neither 0 nor 0xFF, pass 1 from those at 0xFF.
    for (int pass = 0; pass < 2 && int(result.size()) < count; ++pass) {
        bool full = true;
        for (qint64 extent = firstExtentWithSpace_; extent < extents && int(result.size()) < count; ++extent) {
            const quint8 free = PfsByte(extent);
            if (free == 0) {
                // The mark moves only across an unbroken run of full extents. An extent with free
                // pages that this pass merely skips ends the run as well, so the mark never passes
                // over free space.
                if (full) firstExtentWithSpace_ = extent + 1;
                continue;
            }
            full = false;
            if ((pass == 0) == (free != 0xFF)) takeFreeIn(extent);
        }
    }
    // A new extent yields eight pages, or fewer when some become map pages, so the loop runs until
    // the count is met. Pages left over stay free for the next call.
    while (int(result.size()) < count) {
        const qint64 extent = ExtentCount();
        AddExtent();
        takeFreeIn(extent);
    }
    return result;
}

}  // namespace veldan::sfs

/*
 * Keeps the ordered list of a file's data pages together with the map pages that store that list.
 * Load rebuilds both lists from the chain, reading only as far as the stored size requires. Resize
 * allocates or frees pages, brings both lists to their new length and then rewrites the affected
 * map pages through WriteMapPage, which takes entries and links from those lists. The lists must
 * therefore be complete before a map page is written.
 */
#include "data/container/SfsFileMap.h"

#include <QByteArray>
#include <algorithm>

#include "base/Errors.h"
#include "data/container/SfsPageFile.h"
#include "data/container/SfsSpaceManager.h"

namespace veldan::sfs {

namespace {
[[noreturn]] void Damaged(const QByteArray& what) {
    throw FormatError("damaged container: " + what.toStdString());
}
}  // namespace

void SfsFileMap::Load(PageNo firstMapPage, qint64 storedSize) {
    const Geometry& g = pages_.geometry();
    data_.clear();
    maps_.clear();
    if (storedSize < 0) Damaged("negative file size");
    // Rounds up: with 1000 data bytes per page, 2500 bytes need 3 pages and 0 bytes need none.
    const qint64 needed = (storedSize + g.dataSize - 1) / g.dataSize;
    // Checked before the reserve below, so an absurd size cannot claim memory for its entries.
    if (needed >= pages_.PageCount()) {
        Damaged("file size " + QByteArray::number(storedSize) + " needs more pages than the container has");
    }
    data_.reserve(std::size_t(needed));
    // Sized for the whole data area: with a page size that is no multiple of 4 the used length
    // is a few bytes more than the entries.
    std::vector<PageNo> entries((std::size_t(g.dataSize) + 3) / 4);
    PageNo page = firstMapPage;
    // Stops at the needed count, so a cyclic chain cannot run forever; its repeated map page is
    // caught by the sort afterwards.
    while (qint64(data_.size()) < needed) {
        pages_.CheckPage(page, "a file's map chain");
        maps_.push_back(page);
        const PageNo next = pages_.ReadPage(page, kPageTypeMap, entries.data());
        for (int i = 0; i < g.entriesPerMapPage && qint64(data_.size()) < needed; ++i) {
            const PageNo entry = entries[std::size_t(i)];
            pages_.CheckPage(entry, "a file's page map");
            data_.push_back(entry);
        }
        page = next;
    }
    std::vector<PageNo> sorted = maps_;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) Damaged("a file's map chain is cyclic");
    // With no content to read, a first page that is out of range or of another type is passed over
    // and not reported as damage.
    if (needed == 0 && firstMapPage != kNoPage && pages_.IsValidPage(firstMapPage)) {
        // An empty file that kept its first map page: keep it, so that it is reused and freed.
        if (pages_.ReadPageHeader(firstMapPage).type == kPageTypeMap) maps_.push_back(firstMapPage);
    }
}

void SfsFileMap::WriteMapPage(std::size_t mapIndex) {
    const std::size_t perMap = std::size_t(pages_.geometry().entriesPerMapPage);
    std::vector<PageNo> entries((std::size_t(pages_.geometry().dataSize) + 3) / 4, 0);
    const std::size_t first = mapIndex * perMap;
    // The last map page is usually part full: with 250 entries per page and 600 data pages, map
    // page 2 starts at 500 and takes 100. The rest stay zero.
    const std::size_t count = std::min(perMap, data_.size() - std::min(first, data_.size()));
    std::copy_n(data_.begin() + qptrdiff(first), count, entries.begin());
    const PageNo next = mapIndex + 1 < maps_.size() ? maps_[mapIndex + 1] : kNoPage;
    pages_.WritePage(maps_[mapIndex], kPageTypeMap, next, entries.data(), false);
}

void SfsFileMap::Resize(qint64 pageCount) {
    const std::size_t perMap = std::size_t(pages_.geometry().entriesPerMapPage);
    const std::size_t oldCount = data_.size();
    const std::size_t newCount = std::size_t(pageCount);
    const std::size_t oldMaps = maps_.size();
    const std::size_t newMaps = (newCount + perMap - 1) / perMap;
    // The map count is compared too, because an empty file may still hold one map page; Resize(0)
    // must go on and free it.
    if (newCount == oldCount && newMaps == oldMaps) return;

    if (newCount > oldCount) {
        if (newMaps > oldMaps) {
            const PageNo near = !maps_.empty() ? maps_.back() : data_.empty() ? kNoPage : data_.back();
            for (PageNo page : space_.Allocate(int(newMaps - oldMaps), near)) maps_.push_back(page);
        }
        // With no data pages yet, maps_ cannot be empty here: at least one map page was kept or
        // has just been allocated.
        const PageNo near = data_.empty() ? maps_.back() : data_.back();
        for (PageNo page : space_.Allocate(int(newCount - oldCount), near)) data_.push_back(page);
        std::size_t firstChanged = oldCount / perMap;
        // The former last map page must gain its link even if its entries are unchanged. Growing
        // from 500 to 600 pages at 250 per map puts the first new entry in map page 2, but page 1
        // has to be rewritten to point to it.
        if (newMaps > oldMaps && oldMaps > 0) firstChanged = std::min(firstChanged, oldMaps - 1);
        for (std::size_t m = firstChanged; m < newMaps; ++m) WriteMapPage(m);
        return;
    }
    for (std::size_t i = newCount; i < oldCount; ++i) space_.Free(data_[i]);
    data_.resize(newCount);
    for (std::size_t m = newMaps; m < oldMaps; ++m) space_.Free(maps_[m]);
    maps_.resize(newMaps);
    // Only the new last map page changes, losing its dropped entries and its link; earlier ones
    // stay valid.
    if (newMaps > 0) WriteMapPage(newMaps - 1);
}

}  // namespace veldan::sfs

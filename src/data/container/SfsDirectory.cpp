/*
 * Holds the container's item table in memory and keeps it in step with a chain of directory pages.
 * Load fills the slots from the chain; later a changed slot has its page marked by SaveItem, and
 * Flush passes the marked pages to the page file. The name index is built by the first look-up or
 * AddItem and from then on adjusted one item at a time through Reindex. Load also drops pending
 * marks and the index, so changes not flushed before it are lost.
 */
#include "data/container/SfsDirectory.h"

#include <algorithm>
#include <cstring>

#include "base/Errors.h"
#include "data/container/SfsNames.h"
#include "data/container/SfsPageFile.h"
#include "data/container/SfsSpaceManager.h"

namespace veldan::sfs {

namespace {
[[noreturn]] void Damaged(const QByteArray& what) {
    throw FormatError("damaged container: " + what.toStdString());
}
}  // namespace

void SfsDirectory::Load() {
    const ContainerHeader& h = pages_.header();
    const int perPage = pages_.geometry().itemsPerDirPage;
    // The product is taken in 64 bits so that large header counts cannot wrap. With 8 items per
    // page, 3 pages admit at most 24 items.
    if (h.dirPageCount < 0 || h.dirPageCount >= pages_.PageCount() || h.dirItemCount < 0 ||
        qint64(h.dirItemCount) > qint64(h.dirPageCount) * perPage) {
        Damaged("directory of " + QByteArray::number(h.dirItemCount) + " items in " +
                QByteArray::number(h.dirPageCount) + " pages");
    }
    dirPages_.clear();
    slots_.assign(std::size_t(h.dirPageCount) * std::size_t(perPage), DirItem{});
    PageNo page = h.firstDirPage;
    // Walks by count and not to the end of the chain, so a looping chain still stops. The repeated
    // page shows up in the sort below, done on a copy because dirPages_ must keep chain order.
    for (int i = 0; i < h.dirPageCount; ++i) {
        pages_.CheckPage(page, "the directory chain");
        dirPages_.push_back(page);
        page = pages_.ReadPage(page, kPageTypeDirectory, slots_.data() + std::size_t(i) * std::size_t(perPage));
    }
    std::vector<PageNo> sorted = dirPages_;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) Damaged("the directory chain is cyclic");
    unsaved_.clear();
    indexValid_ = false;
}

bool SfsDirectory::HasDuplicateNames() const {
    EnsureIndex();
    return shadowed_ > 0;
}

void SfsDirectory::EnsureIndex() const {
    if (indexValid_) return;
    byName_.clear();
    deletedSlots_.clear();
    shadowed_ = 0;
    indexedAs_.assign(slots_.size(), QByteArray());
    const int count = ItemCount();
    byName_.reserve(count);
    // Ascending order gives a shared name to its lowest slot at once.
    for (int i = 0; i < count; ++i) Reindex(i);
    indexValid_ = true;
}

void SfsDirectory::Unindex(int index) const {
    QByteArray& key = indexedAs_[std::size_t(index)];
    if (key.isEmpty()) return;
    const auto it = byName_.find(key);
    // Example: slots 2, 5 and 9 share a name, so 2 holds it and shadowed_ is 2. Removing 2 hands
    // the name to 5 and leaves 1; removing 9 then only lowers the count to 0. The search can start
    // after index because the holder is the lowest slot.
    if (it != byName_.end() && it.value() == index) {
        // The first item of its name goes: a later one of the same name, if any, takes its place.
        int next = -1;
        if (shadowed_ > 0) {
            for (int j = index + 1; j < ItemCount() && next < 0; ++j)
                if (indexedAs_[std::size_t(j)] == key) next = j;
        }
        if (next >= 0) {
            it.value() = next;
            --shadowed_;
        } else {
            byName_.erase(it);
        }
    } else {
        --shadowed_;
    }
    key.clear();
}

void SfsDirectory::Reindex(int index) const {
    const DirItem& item = slots_[std::size_t(index)];
    const bool indexed = IsLive(item) && item.parent == -1;
    const QByteArray key = indexed ? FoldedName(NameOf(item)) : QByteArray();
    if (indexed) {
        deletedSlots_.erase(index);
    } else if (!IsLive(item)) {
        deletedSlots_.insert(index);
    }
    // A change of size or time keeps the name, so the index entry stays as it is. A rename goes on
    // to remove the old key and add the new one; a deleted item has an empty key and is only
    // removed.
    if (key == indexedAs_[std::size_t(index)] && !key.isEmpty()) return;
    Unindex(index);
    if (key.isEmpty()) return;
    indexedAs_[std::size_t(index)] = key;
    const auto it = byName_.find(key);
    if (it == byName_.end()) {
        byName_.insert(key, index);
        return;
    }
    ++shadowed_;
    // If slot 7 holds the name and slot 3 arrives, 3 takes over and 7 becomes the shadowed one, so
    // the count rises by one either way.
    if (it.value() > index) it.value() = index;
}

int SfsDirectory::ItemCount() const { return pages_.header().dirItemCount; }

void SfsDirectory::SavePage(std::size_t pageIndex) {
    const int perPage = pages_.geometry().itemsPerDirPage;
    // The link to the next page is written along with the items, so a page must be saved again
    // when its successor changes.
    const PageNo next = pageIndex + 1 < dirPages_.size() ? dirPages_[pageIndex + 1] : kNoPage;
    pages_.WritePage(dirPages_[pageIndex], kPageTypeDirectory, next, slots_.data() + pageIndex * std::size_t(perPage),
                     encipher_);
}

void SfsDirectory::MarkPage(std::size_t pageIndex) { unsaved_.insert(pageIndex); }

void SfsDirectory::Flush() {
    for (const std::size_t pageIndex : unsaved_) SavePage(pageIndex);
    // Cleared only after the loop: if a write throws, the marks remain for the next Flush.
    unsaved_.clear();
}

void SfsDirectory::SaveItem(int index) {
    MarkPage(std::size_t(index) / std::size_t(pages_.geometry().itemsPerDirPage));
    // Without a valid index there is nothing to adjust, as EnsureIndex will read the slot itself.
    if (indexValid_) Reindex(index);
}

int SfsDirectory::AddItem(const DirItem& item) {
    EnsureIndex();
    const int count = ItemCount();
    if (!deletedSlots_.empty()) {
        const int slot = *deletedSlots_.begin();
        slots_[std::size_t(slot)] = item;
        SaveItem(slot);
        return slot;
    }
    ContainerHeader& h = pages_.header();
    // True only when the last page is full, or when there is no page yet; otherwise the next spare
    // slot is used and nothing is allocated.
    if (std::size_t(count) == slots_.size()) {
        const PageNo near = dirPages_.empty() ? kNoPage : dirPages_.back();
        const PageNo page = space_.Allocate(1, near).front();
        dirPages_.push_back(page);
        // May move the slots, so references from Item or MutableItem do not survive it, and the
        // item passed in must not be one of them.
        slots_.resize(slots_.size() + std::size_t(pages_.geometry().itemsPerDirPage), DirItem{});
        indexedAs_.resize(slots_.size());
        if (dirPages_.size() == 1) {
            h.firstDirPage = page;
        } else {
            MarkPage(dirPages_.size() - 2);  // links the new page
        }
        h.dirPageCount = int(dirPages_.size());
    }
    slots_[std::size_t(count)] = item;
    h.dirItemCount = count + 1;
    SaveItem(count);
    // The counts and the first page live in the header, which reusing a deleted slot leaves
    // unchanged. The directory pages themselves wait for Flush.
    pages_.WriteHeader();
    return count;
}

QByteArray SfsDirectory::NameOf(const DirItem& item) {
    // A name that fills the whole field has no terminating zero, so the length is capped at the
    // field size.
    return QByteArray(item.name, qsizetype(strnlen(item.name, sizeof item.name)));
}

int SfsDirectory::FindInRoot(const QByteArray& name) const {
    // Items with an empty name are never indexed, so there is nothing to find.
    if (name.isEmpty()) return -1;
    EnsureIndex();
    return byName_.value(FoldedName(name), -1);
}

}  // namespace veldan::sfs

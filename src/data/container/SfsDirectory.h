#pragma once

#include <QByteArray>
#include <QHash>
#include <QtGlobal>
#include <set>
#include <vector>

#include "data/container/SfsFormat.h"

namespace veldan::sfs {

class SfsPageFile;
class SfsSpaceManager;

// The directory: 512-byte items in a chain of directory pages (first page and page count in the
// header). Item i is slot i mod N of the (i div N)-th page, N = items per page. Every slot of every
// directory page is held in memory as it was deciphered, and the slots are what the container
// goes by: a changed item only marks its page, and Flush writes the marked pages whole (the page
// cipher runs over the page's whole used length) before the page file is saved. So the many
// changes of one store (opening a file records its access, every write its size and time) cost
// one enciphering of each page they touched. Items of deleted files stay and are reused by the
// next new file.
//
// Look-ups by name go through an index of the live root items by case-folded name, and new files
// take the lowest deleted slot from a set of them, so that adding a file does not scan the
// directory. The index follows every change that reaches the file through SaveItem, AddItem or
// Load; a change made through MutableItem is seen once SaveItem writes it.
class SfsDirectory {
public:
    SfsDirectory(SfsPageFile& pages, SfsSpaceManager& space, bool encipher)
        : pages_(pages), space_(space), encipher_(encipher) {}

    // Reads the chain. Checks counts, links (range, cycles), page types and checksums; the
    // items' contents are not judged here (a wrong password gives garbage items, not an error).
    void Load();

    int ItemCount() const;
    const DirItem& Item(int index) const { return slots_[std::size_t(index)]; }
    DirItem& MutableItem(int index) { return slots_[std::size_t(index)]; }
    // Marks the item's directory page for writing and brings the name index up to date with
    // the item.
    void SaveItem(int index);
    // Writes every marked directory page into the page file.
    void Flush();

    // Stores `item` in the first deleted slot or a new one (adding a directory page when the last
    // one is full) and returns its index.
    int AddItem(const DirItem& item);

    // The live root item named `name` (letter case ignored), or -1. When several live root items
    // share a name (only a damaged or foreign file has that), the first of them.
    int FindInRoot(const QByteArray& name) const;
    // Whether two live root items share a name (letter case ignored).
    bool HasDuplicateNames() const;
    static QByteArray NameOf(const DirItem& item);
    static bool IsLive(const DirItem& item) { return item.deleted == 0; }

private:
    void MarkPage(std::size_t pageIndex);
    void SavePage(std::size_t pageIndex);
    void EnsureIndex() const;  // built on first use: loading and listing need no index
    void Reindex(int index) const;
    void Unindex(int index) const;


    SfsPageFile& pages_;
    SfsSpaceManager& space_;
    bool encipher_;
    std::vector<PageNo> dirPages_;
    std::vector<DirItem> slots_;  // dirPages_.size() * items per page
    std::set<std::size_t> unsaved_;  // directory pages changed since they were last written
    // The index over the first ItemCount() slots, valid while indexValid_.
    mutable bool indexValid_ = false;
    mutable QHash<QByteArray, int> byName_;      // folded name -> first live root item of that name
    mutable std::vector<QByteArray> indexedAs_;  // per slot: its folded name when indexed, else empty
    mutable int shadowed_ = 0;                   // live root items whose name an earlier one has
    mutable std::set<int> deletedSlots_;         // slots of deleted items, reused lowest first
};

}  // namespace veldan::sfs

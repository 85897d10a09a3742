#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <vector>

#include "data/container/SfsFormat.h"

namespace veldan::sfs {

class SfsPageFile;
class SfsSpaceManager;

// The directory: 512-byte items in a chain of directory pages (first page and page count in the
// header). Item i is slot i mod N of the (i div N)-th page, N = items per page. Every slot of every
// directory page is held in memory as it was deciphered; writing an item rewrites its page whole
// (the page cipher runs over the page's whole used length). Items of deleted files stay and are
// reused by the next new file.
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
    void SaveItem(int index);

    // Stores `item` in the first deleted slot or a new one (adding a directory page when the last
    // one is full) and returns its index.
    int AddItem(const DirItem& item);

    // The live root item named `name` (letter case ignored), or -1.
    int FindInRoot(const QByteArray& name) const;
    static QByteArray NameOf(const DirItem& item);
    static bool IsLive(const DirItem& item) { return item.deleted == 0; }

private:
    void SavePage(std::size_t pageIndex);

    SfsPageFile& pages_;
    SfsSpaceManager& space_;
    bool encipher_;
    std::vector<PageNo> dirPages_;
    std::vector<DirItem> slots_;  // dirPages_.size() * items per page
};

}  // namespace veldan::sfs

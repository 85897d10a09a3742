#pragma once

#include <QtGlobal>
#include <vector>

#include "data/container/SfsFormat.h"

namespace veldan::sfs {

class SfsPageFile;
class SfsSpaceManager;

// One file's page map: the chain of map pages (D / 4 page numbers each, linked by the page
// headers) listing the data pages in content order. Entry j holds bytes j*D .. j*D+D-1 of the
// stored content.
class SfsFileMap {
public:
    SfsFileMap(SfsPageFile& pages, SfsSpaceManager& space) : pages_(pages), space_(space) {}

    // Reads the entries needed for `storedSize` bytes from the chain at `firstMapPage`. Checks
    // every link and entry against the page count and refuses cycles; a size that needs more
    // pages than the file has is damage. Throws FormatError.
    void Load(PageNo firstMapPage, qint64 storedSize);

    const std::vector<PageNo>& DataPages() const { return data_; }
    PageNo FirstMapPage() const { return maps_.empty() ? kNoPage : maps_.front(); }

    // Grows or shrinks the list to `pageCount` data pages. New pages come from the space maps
    // (after the file's last page when possible) and are not written here; dropped data and map
    // pages are freed. The changed map pages are rewritten.
    void Resize(qint64 pageCount);

private:
    void WriteMapPage(std::size_t mapIndex);

    SfsPageFile& pages_;
    SfsSpaceManager& space_;
    std::vector<PageNo> data_;
    std::vector<PageNo> maps_;
};

}  // namespace veldan::sfs

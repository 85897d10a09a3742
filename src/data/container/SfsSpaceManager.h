#pragma once

#include <QtGlobal>
#include <vector>

#include "data/container/SfsFormat.h"

namespace veldan::sfs {

class SfsPageFile;

// Which pages are in use: the PFS (one bit per page, 1 = free), GAM (one bit per extent, 1 =
// wholly free) and SGAM (one bit per extent, 1 = partly used with free pages left) bitmaps.
// With 8-page extents an extent's pages are exactly one PFS byte, so GAM and SGAM bits follow
// from that byte and are updated together with it.
//
// Layout: PFS page j is page 1 + j*X*E (X = extents per PFS page), GAM page g is page
// 2 + g*B2*E (B2 = extents per GAM page) and its SGAM the page after it. The file grows by whole
// extents; the first page of an extent that needs a new PFS (and the next two, for a new GAM and
// SGAM) become those map pages, marked in use.
class SfsSpaceManager {
public:
    explicit SfsSpaceManager(SfsPageFile& pages) : pages_(pages) {}

    // Checks the map page counts against the page count, the map pages' types and checksums, and
    // that every map page is marked in use. Throws FormatError.
    void Validate() const;

    // Hands out `count` pages, marked in use: free pages right after `near` in its extent first,
    // then free pages of partly used extents, then wholly free extents, then new extents.
    std::vector<PageNo> Allocate(int count, PageNo near = kNoPage);
    // Marks a page free. Map pages and page numbers outside the file are ignored.
    void Free(PageNo page);
    bool IsFree(PageNo page) const;

    qint64 ExtentCount() const;

private:
    PageNo PfsPageOf(qint64 extent) const;
    PageNo GamPageOf(qint64 extent) const;
    bool IsMapPage(PageNo page) const;
    quint8 PfsByte(qint64 extent) const;
    void SetPfsByte(qint64 extent, quint8 value);
    void SetMapBit(PageNo mapPage, qint64 bit, bool on);
    void MarkUsed(PageNo page);
    void AddExtent();

    SfsPageFile& pages_;
    qint64 firstExtentWithSpace_ = 0;  // no extent before this one has a free page
};

}  // namespace veldan::sfs

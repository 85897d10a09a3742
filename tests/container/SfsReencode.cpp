/*
 * Takes a serialized container apart page by page and stores its pages again from their plain
 * bytes. The password opens the master key, and the master key in turn opens the pages.
 */
#include "SfsReencode.h"

#include <cstring>
#include <memory>
#include <vector>

#include "data/container/SfsCipher.h"
#include "data/container/SfsPageFile.h"

namespace veldan::sfstest {

QByteArray FullyReencoded(const QByteArray& serialized, const QByteArray& password) {
    sfs::SfsPageFile pages(serialized);
    // Declared outside the block because the page file is handed a bare pointer and uses it
    // throughout the loop.
    std::unique_ptr<sfs::SfsCipher> cipher;
    if (pages.header().enciphered) {
        QByteArray masterKey(reinterpret_cast<const char*>(pages.header().password.masterKey), sfs::kMasterKeySize);
        sfs::SfsCipher(password).Decipher(masterKey.data(), std::size_t(masterKey.size()));
        // The page cipher's key text is the master key plus one zero byte.
        masterKey.append('\0');
        cipher = std::make_unique<sfs::SfsCipher>(masterKey);
        pages.SetCipher(cipher.get());
    }
    std::vector<char> plain(std::size_t(pages.geometry().pageSize));
    for (sfs::PageNo page = 1; page < pages.PageCount(); ++page) {
        const sfs::PageHeader header = pages.ReadPageHeader(page);
        if (header.type == 0) continue;  // appended and never written
        const sfs::PageNo next = pages.ReadPage(page, header.type, plain.data());
        // The page keeps its own enciphered flag.
        pages.WritePage(page, header.type, next, plain.data(), header.enciphered != 0);
    }
    return pages.Serialized();
}

}  // namespace veldan::sfstest

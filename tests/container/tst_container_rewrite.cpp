// A container saved again and again after small changes, as the results file is: pages that did
// not change keep their bytes, and every save is byte for byte what enciphering it all afresh
// gives.
#include <gtest/gtest.h>

#include <QMap>
#include <functional>

#include "SfsReencode.h"
#include "SfsTestUtil.h"
#include "data/container/SfsFileStream.h"
#include "data/container/SingleFileSystem.h"

using namespace veldan;
using sfstest::Pattern;

namespace {

const QByteArray kPassword = "clave";

// The times every write and open puts into the directory, made equal in two containers.
void SetSameTimes(SingleFileSystem& fs) {
    // The values 1, 2 and 3 only have to be the same in both containers. Times are stored with the
    // files, so two saves of equal content made at different moments would otherwise differ.
    for (const SfsSearchRecord& file : fs.List()) fs.SetFileTimes(file.name, {1, 2, 3});
}

// One change, run once on each of the two containers. It has to give the same result both times,
// so the content comes from Pattern with fixed arguments and nothing depends on the clock or on
// chance.
struct Step {
    const char* what;
    std::function<void(SingleFileSystem&, QMap<QByteArray, QByteArray>&)> apply;
    bool leavesADeletedItem = false;  // its times cannot be made equal: compared re-encoded only
};

// The map is the expected content of the container. A step that changes a file by another route
// has to update the map itself, or the ReadFile comparison after the step fails.
void Write(SingleFileSystem& fs, QMap<QByteArray, QByteArray>& files, const QByteArray& name, const QByteArray& content) {
    fs.WriteFile(name, content);
    files[name] = content;
}

}  // namespace

TEST(ContainerRewrite, KeptPagesSaveWhatAFullEncodingSaves) {
    const std::vector<Step> steps = {
        {"a small file", [](auto& fs, auto& files) { Write(fs, files, "crece.txt", Pattern(100, 1)); }},
        {"it grows over three pages keeping its start",
         [](auto& fs, auto& files) { Write(fs, files, "crece.txt", Pattern(100, 1) + Pattern(9900, 2)); }},
        {"a log that gains records",
         [](auto& fs, auto& files) {
             QByteArray log;
             for (int record = 0; record < 40; ++record) {
                 // Each round saves the whole log with one more record at its end, so everything
                 // before that record is written again unchanged.
                 log += "[SECUENCIA_" + QByteArray::number(record) + "]\r\nEVENTO=" + Pattern(90, record).toHex() +
                        "\r\n\r\n";
                 Write(fs, files, "Secuencia.txt", log);
             }
         }},
        {"it shrinks", [](auto& fs, auto& files) { Write(fs, files, "crece.txt", Pattern(5000, 3)); }},
        {"everything written again as it is",
         [](auto& fs, auto& files) {
             for (auto it = files.begin(); it != files.end(); ++it) fs.WriteFile(it.key(), it.value());
         }},
        {"a write across a page boundary",
         [](auto& fs, auto& files) {
             auto stream = fs.OpenFile("crece.txt", 2);
             // The file is 5000 bytes long here. With the 4064 data bytes of a default page, bytes
             // 4000 to 4199 put 64 bytes at the end of the first page and 136 at the start of the
             // second.
             stream->Seek(4000);
             stream->Write(Pattern(200, 4));
             files["crece.txt"].replace(4000, 200, Pattern(200, 4));
         }},
        {"a file that is then removed", [](auto& fs, auto& files) { Write(fs, files, "borrado.txt", Pattern(6000, 5)); }},
        {"removed",
         [](auto& fs, auto& files) {
             fs.DeleteFile("borrado.txt");
             files.remove("borrado.txt");
         },
         true},
        {"a new file in its place", [](auto& fs, auto& files) { Write(fs, files, "nuevo.txt", Pattern(300, 6)); }},
        {"a compressed file written twice",
         [](auto& fs, auto& files) {
             // The temporary stream is destroyed at the end of this statement, before WriteFile
             // replaces the same file.
             fs.CreateFile("comprimido.txt", 1)->Write(Pattern(3000, 7).toHex());
             fs.WriteFile("comprimido.txt", Pattern(3000, 8).toHex());
             files["comprimido.txt"] = Pattern(3000, 8).toHex();
         }},
        {"enough files for a second directory page",
         [](auto& fs, auto& files) {
             // A default directory page holds seven items, so nine new names cannot share one.
             for (int i = 0; i < 9; ++i) Write(fs, files, "R" + QByteArray::number(i) + ".xml", Pattern(500 + i, 10 + i));
         }},
        {"loaded again from its own bytes, then changed",
         [](auto& fs, auto& files) {
             // The argument is a complete copy of the container, made before loading starts. The
             // content stays the same, so the map needs no change.
             fs.LoadFromStream(fs.SaveToBytes());
             Write(fs, files, "R3.xml", Pattern(4500, 30));
         }},
        {"an empty file", [](auto& fs, auto& files) { Write(fs, files, "Secuencia.txt", {}); }},
    };

    SingleFileSystem start(kPassword);
    start.WriteFile("Reactivos.cfg", "R0.xml|1\r\n");
    SingleFileSystem kept(kPassword), fresh(kPassword);
    kept.SetKeepWrittenPages(true);
    kept.LoadFromStream(start.SaveToBytes());
    fresh.LoadFromStream(start.SaveToBytes());
    // The second map takes the updates made for fresh. It starts without Reactivos.cfg, so the
    // step that writes everything again writes that file in kept only, and the two saves must
    // still agree.
    QMap<QByteArray, QByteArray> files{{"Reactivos.cfg", "R0.xml|1\r\n"}}, unused;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply(kept, files);
        step.apply(fresh, unused);
        const QByteArray saved = kept.SaveToBytes();
        // This compares the save with a re-encoding of itself, so the times in it do not matter
        // and the check holds after a deletion too.
        EXPECT_EQ(saved, sfstest::FullyReencoded(saved, kPassword));
        for (auto it = files.begin(); it != files.end(); ++it) EXPECT_EQ(kept.ReadFile(it.key()), it.value()) << it.key().constData();
        if (step.leavesADeletedItem) continue;
        // The times are levelled after the first save, so the second save of kept also covers a
        // change to the directory alone.
        SetSameTimes(kept);
        SetSameTimes(fresh);
        EXPECT_EQ(kept.SaveToBytes(), fresh.SaveToBytes());
    }
}

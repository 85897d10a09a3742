/*
 * Builds throwaway exam installations on disk and runs exam windows over them with scripted
 * services. MakeInstallation writes a source tree of settings, tables, items and skins into a
 * temporary folder and lets InstallationBuilder turn it into the install folder. MakeServices and
 * MakeDemoServices both go through ServicesFor, and the session structs pass the result to an
 * ExamWindow, show it and then call its Start. The session keeps shared pointers to the messages
 * and ticks, so a test can read and move them while the window runs. An Installation must outlive
 * its sessions, because its temporary folder goes with it.
 */
#include "ShellFixture.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <QTest>

#include "../items/ChoiceFixture.h"
#include "data/PackageStore.h"
#include "data/container/SfsFormat.h"
#include "data/container/SingleFileSystem.h"
#include "grid/NavigationGrid.h"
#include "base/FileIo.h"
#include "app/StartDialog.h"
#include "data/EmbeddedKeys.h"
#include "data/InstallationBuilder.h"
#include "data/KeySet.h"

namespace veldan::test {

namespace {

// Services with recording messages, manual ticks, a fixed wall clock, the date 16 December 2026
// and no autosave.
ShellServices ServicesFor(const KeySet& keys, const QString& installFolder, const QString& appData,
                          const QByteArray& runIdentifier, QTime wallClock, std::shared_ptr<RecordingMessages> messages,
                          std::shared_ptr<ManualTicks> ticks, ScriptedStartDialog::Script script) {
    ShellServices services;
    services.keys = keys;
    services.installFolder = installFolder;
    services.applicationData = appData;
    services.runIdentifier = runIdentifier;
    services.messages = std::move(messages);
    services.startDialog = std::make_shared<ScriptedStartDialog>(std::move(script));
    services.ticks = std::move(ticks);
    // The time is captured by value, so it stands still for the whole run however far the ticks
    // advance.
    services.wallClock = [wallClock] { return wallClock; };
    services.today = [] { return QDate(2026, 12, 16); };
    services.autosaveIntervalMs = 0;
    return services;
}

// Creates the parent folders first, so callers can write the files of a tree in any order.
void Put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteFileAtomically(path, bytes);
}

// With a null `format` QImage takes the file type from the path's suffix.
void Picture(const QString& path, QSize size, QColor color, const char* format = nullptr) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    // The outline stays two pixels inside each edge: at width 80 it runs from x = 2 to x = 77. The
    // painter is a temporary, so it has finished with the image before the save below.
    QPainter(&image).drawRect(2, 2, size.width() - 5, size.height() - 5);
    image.save(path, format);
}

// A skin whose hot areas sit side by side, each 40 by `height` pixels. Toggle areas are check
// areas starting off.
void Skin(const QString& skins, const QString& file, int height, const QStringList& ids, const QStringList& toggles = {}) {
    const QString base = QFileInfo(file).completeBaseName();
    // One area still gives a picture 80 pixels wide, of which the area covers the left 40; the 22
    // calculator areas give 880.
    const QSize size(std::max(80, 40 * static_cast<int>(ids.size())), height);
    Picture(skins + "/" + base + "_mask.png", size, QColor(0x30, 0x30, 0x30));
    Picture(skins + "/" + base + "_up.png", size, QColor(0x40, 0x40, 0x50));
    Picture(skins + "/" + base + "_down.png", size, QColor(0x60, 0x60, 0x90));
    QByteArray ini = "[BITMAPINFO]\r\nMaskBitmap=" + base.toLatin1() + "_mask.png\r\nMouseUpBitmap=" + base.toLatin1() +
                     "_up.png\r\nMouseDownBitmap=" + base.toLatin1() + "_down.png\r\n[HOTAREAINFO]\r\nCount=" +
                     QByteArray::number(ids.size()) + "\r\n";
    for (int i = 0; i < ids.size(); ++i) {
        // Entries count from 1 while x starts at 0, so the third area of skin_num_reac.ini becomes
        // "3=NUM_REAC_DER,80,0,40,30". A toggle area gets ",CHECK,0,FALSE" after its height.
        ini += QByteArray::number(i + 1) + '=' + ids[i].toLatin1() + ',' + QByteArray::number(40 * i) + ",0,40," +
               QByteArray::number(height) + (toggles.contains(ids[i]) ? ",CHECK,0,FALSE" : "") + "\r\n";
    }
    // The text is the last four characters of the id, for example "RRAR" for FORMULARIO_CERRAR.
    for (const QString& id : ids) ini += '[' + id.toLatin1() + "]\r\nTEXTO=" + id.right(4).toLatin1() + "\r\n";
    Put(skins + "/" + file, ini);
}

void Skins(const QString& skins) {
    const QStringList menu = {"MENU_HORIZONTAL_GUIA",        "MENU_HORIZONTAL_RESPONDER", "MENU_HORIZONTAL_FORMULARIO",
                              "MENU_HORIZONTAL_CALCULADORA", "MENU_HORIZONTAL_NOMBRE",    "MENU_HORIZONTAL_FINALIZAR"};
    // The list is passed twice, as ids and as toggles, which makes all six menu areas check areas.
    Skin(skins, "skin_menu_horizontal.ini", 40, menu, menu);
    Skin(skins, "skin_num_reac.ini", 30, {"NUM_REAC_IZQ", "NUM_REAC", "NUM_REAC_DER"});
    Skin(skins, "skin_ayuda_forma_responder.ini", 300, {"AYUDA_INTERFAZ_CERRAR"});
    Skin(skins, "skin_ayuda.ini", 500, {"AYUDA_ANTERIOR", "AYUDA_SIGUIENTE", "AYUDA_NUM_DIAPOSITIVA", "AYUDA_CERRAR"});
    Skin(skins, "skin_finalizar_ventana.ini", 120, {"FINALIZAR_ACEPTAR", "FINALIZAR_CANCELAR"});
    Skin(skins, "skin_info_personal.ini", 200, {"INFO_PERSONAL_CERRAR"});
    Skin(skins, "skin_formulario.ini", 300, {"FORMULARIO_CERRAR"});
    Skin(skins, "skin_formulario_nivel1.ini", 40,
         {"FORMULARIO_NIVEL1_MATEMATICAS", "FORMULARIO_NIVEL1_FISICA", "FORMULARIO_NIVEL1_EQUIVALENCIAS",
          "FORMULARIO_NIVEL1_CONSTANTES"});
    Skin(skins, "skin_reloj.ini", 30, {"RELOJ_TIEMPO", "RELOJ_PAQUETES"});
    QStringList keys = {"CALCULADORA_CERRAR"};
    for (const char* key : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "PUNTO", "SUMA", "RESTA",
                            "MULTIPLICACION", "DIVISION", "POTENCIA", "RAIZ", "MASMENOS", "IGUAL", "C", "BORRA"})
        keys << QStringLiteral("CALCULADORA_") + key;
    Skin(skins, "skin_calculadora.ini", 200, keys);
    for (int n = 1; n <= 3; ++n) Picture(skins + QStringLiteral("/Guia/Diapositiva%1.jpg").arg(n), {300, 200}, Qt::darkCyan, "JPG");
    for (const char* page : {"FormularioMatematicas.png", "FormularioFisica.png", "FormularioEquivalencias.png",
                             "FormularioConstantes.png", "Instruccion1.png", "Foto.png"})
        Picture(skins + "/" + page, {200, 150}, Qt::darkGreen);
}

}  // namespace

// The order matters: the whole source tree has to be written before Build reads it. The
// application-data path is set here, but its folder is not created.
std::unique_ptr<Installation> MakeInstallation(int itemCount) {
    auto inst = std::make_unique<Installation>();
    inst->keys = LoadKeyFile(QStringLiteral(VELDAN_SOURCE_DIR "/keys/demo.keys"));
    const QString src = inst->dir.filePath("src");
    // INSTITUCION must stay equal to the folder name in ExamSession::WorkFolder and in the tests
    // that spell out the results path.
    Put(src + "/config.ini",
        "[CONFIGURACION]\nINSTITUCION=Instituto Prueba\n[INTERFACE]\nTITULO=<b>Examen de prueba</b>\nFICHA=Ficha:\n"
        "NOMBRE=Nombre:\nCARRERA=Carrera:\nINSTRUCCIONES=Escribe tu ficha.#Pulsa Buscar.\n");
    Put(src + "/programmes.txt", "ING,Ingeniería,1\nMED,Medicina,2\n");
    Put(src + "/tickets.txt", "A001,ANA LOPEZ,ING,1,01/12/2026,0\n");
    // The first three rows are always written, so an `itemCount` below 3 still gives three items.
    // With 5, the loop adds rows for R4 and R5.
    QByteArray table = "R1.xml|1|a|N|0|0\nR2.xml|1|b|S|1|0\nR3.xml|1|c|N|0|0\n";
    for (int n = 4; n <= itemCount; ++n) table += "R" + QByteArray::number(n) + ".xml|1|a|N|0|0\n";
    Put(src + "/packages/1/Reactivos.cfg", table);
    // The lower bound of 3 matches the three fixed rows, so every row of the table has its
    // document.
    for (int n = 1; n <= std::max(itemCount, 3); ++n)
        Put(src + QStringLiteral("/packages/1/R%1.xml").arg(n), ChoiceDocument());
    Put(src + "/packages/2/Reactivos.cfg", "M1.xml|1|a|N|0|0\n");
    Put(src + "/packages/2/M1.xml", ChoiceDocument());
    Picture(src + "/media/fondo.png", {80, 60}, Qt::darkBlue);
    Skins(src + "/SKINS");
    inst->installFolder = inst->dir.filePath("install");
    InstallationBuilder(inst->keys).Build(src, inst->installFolder);
    inst->appData = inst->dir.filePath("appdata");
    return inst;
}

// The run identifier and the time 10:42:07 end up in the event log, where the encoding test
// compares them byte for byte. Changing either means changing that test.
ShellServices MakeServices(const Installation& installation, std::shared_ptr<RecordingMessages> messages,
                           std::shared_ptr<ManualTicks> ticks, ScriptedStartDialog::Script script) {
    return ServicesFor(installation.keys, installation.installFolder, installation.appData,
                       "{00000000-0000-0000-0000-00000000C0DE}", QTime(10, 42, 7), std::move(messages), std::move(ticks),
                       std::move(script));
}

// The arguments are captured by value, so the script can run long after this call. Note that the
// result takes name, code and number in another order than the parameters; all are byte arrays, so
// the compiler would not notice a swap.
ScriptedStartDialog::Script StartTicket(const QByteArray& ticket, const QByteArray& programmeNumber,
                                        const QByteArray& name, const QByteArray& programmeCode) {
    return [ticket, programmeNumber, name, programmeCode](QWidget*, const StartDialogRequest&) {
        return StartDialogResult{true, ticket, name, programmeCode, programmeNumber};
    };
}

ShellServices MakeDemoServices(const QString& installFolder, const QString& appData,
                               std::shared_ptr<RecordingMessages> messages, std::shared_ptr<ManualTicks> ticks,
                               ScriptedStartDialog::Script script, const QByteArray& runIdentifier) {
    return ServicesFor(EmbeddedKeys(), installFolder, appData, runIdentifier, QTime(9, 30, 0), std::move(messages),
                       std::move(ticks), std::move(script));
}

// The script holds its own share of the messages and no pointer to the session. `drive` has to
// finish its work before it returns, because the result is read straight afterwards and the dialog
// is then destroyed.
ScriptedStartDialog::Script DemoSession::DriveStartDialog(std::function<void(StartDialog&)> drive) const {
    return [messages = messages, drive = std::move(drive)](QWidget* owner, const StartDialogRequest& request) {
        // The same date as in ServicesFor, so the dialog and the window agree on today.
        StartDialog dialog(EmbeddedKeys(), messages, [] { return QDate(2026, 12, 16); }, owner);
        dialog.PrepareDialog(request.workFolder, request.installFolder);
        dialog.SetTexts(request);
        drive(dialog);
        return dialog.Result();
    };
}

// On a second call the new window is constructed before the assignment destroys the old one.
ExamWindow& DemoSession::Open(ScriptedStartDialog::Script script) {
    services = MakeDemoServices(installFolder, appData.path(), messages, ticks, std::move(script), runIdentifier);
    exam = std::make_unique<ExamWindow>(services);
    return *exam;
}

bool DemoSession::Start(ScriptedStartDialog::Script script, bool closeGuide) {
    Open(std::move(script));
    exam->resize(800, 600);
    exam->show();
    // On failure the window and the messages stay in place, so the test can look at what was
    // shown.
    if (!exam->Start()) return false;
    if (closeGuide) exam->HotAreaClick("AYUDA_CERRAR");
    return true;
}

void EditPackage(const Installation& installation, int programme, const std::function<void(SingleFileSystem&)>& edit) {
    // Package files are numbered from 4: programme 1 is Veldan4.dat, programme 2 is Veldan5.dat.
    const QString path = installation.installFolder + QStringLiteral("/Veldan%1.dat").arg(programme + 3);
    SingleFileSystem container(installation.keys.containerPassword);
    container.LoadFromStream(ReadWholeFile(path));
    // The edit works in memory, so if it throws, the installed file stays as it was.
    edit(container);
    WriteFileAtomically(path, container.SaveToBytes());
}

// Searches by trial: damages one page at a time in a fresh copy and keeps the first copy in which
// `member` fails and all other files still read.
QByteArray DamageMember(const QByteArray& container, const QByteArray& password, const QByteArray& member) {
    // Each attempt loads the bytes into a new container; an exception from loading or from reading
    // counts as unreadable.
    const auto reads = [&password](const QByteArray& bytes, const QByteArray& name) {
        try {
            SingleFileSystem fs(password);
            fs.LoadFromStream(bytes);
            fs.SetRecordAccess(false);
            fs.ReadFile(name);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    SingleFileSystem fs(password);
    fs.LoadFromStream(container);
    const QList<SfsSearchRecord> files = fs.List();
    const int pageSize = fs.PageSize();
    for (qint64 page = 1; page < fs.PageCount(); ++page) {
        QByteArray damaged = container;
        // Flipping one bit guarantees a changed byte. With pages of 1024 bytes, page 2 would be
        // hit 2088 bytes after the outer header.
        damaged[sfs::kOuterHeaderSize + page * pageSize + 40] = static_cast<char>(damaged[sfs::kOuterHeaderSize + page * pageSize + 40] ^ 0x10);
        if (reads(damaged, member)) continue;
        // Rejects pages that other files depend on too. The member itself is skipped by name,
        // ignoring case, since it is already known to fail.
        if (std::all_of(files.begin(), files.end(), [&](const SfsSearchRecord& r) {
                return r.name.compare(member, Qt::CaseInsensitive) == 0 || reads(damaged, r.name);
            }))
            return damaged;
    }
    // An empty result means that no page met both conditions.
    return {};
}

bool ExamSession::Start(const Installation& installation, ScriptedStartDialog::Script script, bool closeGuide) {
    exam = std::make_unique<ExamWindow>(MakeServices(installation, messages, ticks, std::move(script)));
    exam->resize(1024, 768);
    exam->show();
    if (!exam->Start()) return false;
    if (closeGuide) exam->HotAreaClick("AYUDA_CERRAR");
    return true;
}

// The last part is the INSTITUCION value that MakeInstallation writes.
QString ExamSession::WorkFolder(const Installation& installation) const {
    return installation.appData + "/VELDAN/Instituto Prueba";
}

void ClickCell(NavigationGrid* grid, int n, Qt::MouseButton button) {
    // Three pixels in from the cell's corner, to press inside the cell and not on its edge.
    QTest::mouseClick(grid, button, {}, grid->CellOrigin(n) + QPoint(3, 3));
}

std::unique_ptr<PackageStore> OpenResultsFile(const QString& path, const QByteArray& password) {
    auto store = std::make_unique<PackageStore>();
    store->OpenPackage(ReadWholeFile(path), password);
    return store;
}

QByteArrayList Section(const QByteArrayList& lines, const QByteArray& name) {
    QByteArrayList out;
    const qsizetype at = lines.indexOf('[' + name + ']');
    for (qsizetype i = at + 1; at >= 0 && i < lines.size() && !lines[i].isEmpty(); ++i) out.append(lines[i]);
    return out;
}

}  // namespace veldan::test

/*
 * Runs the modal dialog in which a candidate looks up a ticket, registers it if it is unknown, and
 * starts the exam. ModalStartDialog::Run loads the folders and texts, executes the dialog and
 * returns its result. The dialog has two modes, searching and registering, told apart by
 * registering_; registering ends by going back to searching and looking the new ticket up again.
 * SearchClicked is the one place that fills the result and enables the start button, so a start
 * always rests on a record read from the registry.
 */
#include "app/StartDialog.h"

#include <QApplication>
#include <QBitmap>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "base/Errors.h"
#include "base/TextUtils.h"

namespace veldan {

namespace {

const QString kEditStyle = QStringLiteral(
    "QLineEdit { background: #%1; color: white; border: 1px solid #6A6A6A; border-radius: 3px; padding: 1px 4px; }"
    "QLineEdit:focus { border: 2px solid #FACC15; }");
// %1 takes the background as six hex digits and %2 the width of the drop-down arrow: 0 hides it
// while the box is only a display, 18 shows it while a programme can be chosen.
const QString kComboStyle = QStringLiteral(
    "QComboBox { background: #%1; color: white; border: 1px solid #6A6A6A; border-radius: 3px; padding: 1px 4px; }"
    "QComboBox QAbstractItemView { background: #3A3A3A; color: white; selection-background-color: #2F7BD8; }"
    "QComboBox::drop-down { width: %2px; border: none; }"
    "QComboBox:focus { border: 2px solid #FACC15; }");
const QString kButtonStyle = QStringLiteral(
    "QPushButton { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #5B8FD9, stop:1 #2F5FA8); color: white;"
    " border: 1px solid #1E3F73; border-radius: 11px; padding: 3px 10px; font: bold 9pt 'Arial'; }"
    "QPushButton:hover { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #74A5EA, stop:1 #3C6FBE); }"
    "QPushButton:pressed { background: #244C8A; }"
    "QPushButton:disabled { background: #555; color: #999; border-color: #444; }"
    "QPushButton:focus { border: 2px solid #FACC15; }");

// Padding matters because number() drops leading zeros: 0x2C would give "2c", which is no
// six-digit colour, and becomes "00002c".
QString Grey(int rgb) { return QString::number(rgb, 16).rightJustified(6, '0'); }

// The size is taken last so that it counts the font from the style sheet. The parent owns the
// label.
QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->setStyleSheet(QStringLiteral("color: white; font: 9pt 'Arial';"));
    label->adjustSize();
    return label;
}

// What the candidate types into `edit` shows in upper case, the cursor staying where it was.
void KeepUpperCase(QLineEdit* edit) {
    // setText() does not emit textEdited, so the handler does not call itself. It does move the
    // cursor to the end, hence the saved position.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const int cursor = edit->cursorPosition();
        edit->setText(text.toUpper());
        edit->setCursorPosition(cursor);
    });
}

QPushButton* MakeButton(QWidget* parent, const QString& text, int x, int y) {
    auto* button = new QPushButton(text, parent);
    button->setStyleSheet(kButtonStyle);
    button->setGeometry(x, y, 74, 24);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

StartDialog::StartDialog(const KeySet& keys, std::shared_ptr<MessageBoxes> messages, std::function<QDate()> today,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      messages_(std::move(messages)),
      today_(std::move(today)),
      registry_(keys.ticketFileKey, keys.fileScrambler),
      programmes_(keys.ticketFileKey, keys.fileScrambler) {
    setWindowTitle(QStringLiteral("Ficha"));
    setFixedSize(498, 445);
    setAttribute(Qt::WA_TranslucentBackground);
    BuildControls();
    ticketEdit_->setFocus();  // the candidate types the ticket first, before any window activation
    // This rounded outline is the window's shape until SetPicture replaces it with one cut from
    // the picture, so it stays in force when no picture loads.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, 498, 445), 18, 18);
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

StartDialog::~StartDialog() = default;

// Creates the controls in the state of search mode: details hidden and read-only, register button
// hidden, start disabled. BackToSearchMode has to restore the same look, so a change to colours or
// read-only flags here belongs there too. Every control has a Qt parent, which deletes it.
void StartDialog::BuildControls() {
    auto* label1 = new QLabel(QStringLiteral("Iniciar demo"), this);
    label1->move(36, 12);
    label1->setStyleSheet(QStringLiteral("color: #B8D700; font: 13pt 'Arial';"));  // colour number 55224
    label1->adjustSize();
    auto* label2 = new QLabel(QStringLiteral("v. 1.04"), this);
    label2->move(356, 120);
    label2->setStyleSheet(QStringLiteral("color: grey; font: 8pt 'Arial';"));

    titleLabel_ = new QLabel(this);
    titleLabel_->setGeometry(55, 126, 400, 60);
    titleLabel_->setTextFormat(Qt::RichText);
    titleLabel_->setWordWrap(true);
    titleLabel_->setStyleSheet(QStringLiteral("color: white; font: 10pt 'Arial';"));

    ticketLabel_ = MakeLabel(this, QStringLiteral("Ficha:"), 32, 193);
    ticketEdit_ = new QLineEdit(this);
    ticketEdit_->setGeometry(72, 191, 116, 21);
    ticketEdit_->setStyleSheet(kEditStyle.arg(Grey(0x4A4A4A)));
    // The filter sees key presses before the edit does, which lets eventFilter swallow refused
    // characters and take over Enter.
    ticketEdit_->installEventFilter(this);
    KeepUpperCase(ticketEdit_);
    // A found ticket stays startable until its text changes (moving the cursor or the focus does
    // not change it).
    connect(ticketEdit_, &QLineEdit::textEdited, this, [this] { startButton_->setEnabled(false); });
    searchButton_ = MakeButton(this, QStringLiteral("Buscar"), 193, 189);
    connect(searchButton_, &QPushButton::clicked, this, &StartDialog::SearchClicked);

    detailsPanel_ = new QFrame(this);
    detailsPanel_->setGeometry(17, 213, 459, 77);
    detailsPanel_->hide();
    nameLabel_ = MakeLabel(detailsPanel_, QStringLiteral("Nombre:"), -1 + 4, 6);
    programmeLabel_ = MakeLabel(detailsPanel_, QStringLiteral("Carrera:"), -1 + 4, 30);
    nameEdit_ = new QLineEdit(detailsPanel_);
    nameEdit_->setGeometry(55, 4, 395, 21);
    nameEdit_->setReadOnly(true);
    nameEdit_->setStyleSheet(kEditStyle.arg(Grey(0x2C2C2C)));
    // Takes effect only while registering, since a read-only edit emits no textEdited.
    KeepUpperCase(nameEdit_);
    programmeBox_ = new QComboBox(detailsPanel_);
    programmeBox_->setGeometry(3, 47, 450, 24);
    programmeBox_->setEnabled(false);
    programmeBox_->setStyleSheet(kComboStyle.arg(Grey(0x2C2C2C)).arg(0));

    auto* shape1 = new QFrame(this);
    shape1->setGeometry(18, 297, 449, 1);
    shape1->setStyleSheet(QStringLiteral("background: grey;"));

    registerButton_ = MakeButton(this, QStringLiteral("Registrar"), 242, 304);
    registerButton_->hide();
    startButton_ = MakeButton(this, QStringLiteral("Iniciar"), 321, 304);
    startButton_->setEnabled(false);
    cancelButton_ = MakeButton(this, QStringLiteral("Cancelar"), 399, 304);
    // Screen readers name each field by its caption.
    ticketLabel_->setBuddy(ticketEdit_);
    nameLabel_->setBuddy(nameEdit_);
    programmeLabel_->setBuddy(programmeBox_);
    connect(registerButton_, &QPushButton::clicked, this, &StartDialog::RegisterClicked);
    connect(startButton_, &QPushButton::clicked, this, &StartDialog::StartClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &StartDialog::CancelClicked);

    instructionsLabel_ = new QLabel(this);
    instructionsLabel_->setGeometry(55, 329, 400, 101);
    instructionsLabel_->setWordWrap(true);
    instructionsLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    instructionsLabel_->setStyleSheet(QStringLiteral("color: #D0D0D0; font: 9pt 'Arial';"));
}

void StartDialog::SetPicture(const QImage& picture) {
    // Stretched over the window; its grey $484848 is cut away, so the picture gives the shape.
    picture_ = picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Scaled a second time without smoothing: the mask needs exact matches of the grey, and
    // smoothing would blend it with its neighbours and leave a fringe around the cut.
    const QImage cut = picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                           .createMaskFromColor(qRgb(0x48, 0x48, 0x48), Qt::MaskInColor);
    setMask(QBitmap::fromImage(cut));
    update();
}

void StartDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The background is translucent, so whatever is not painted here stays see-through.
    if (!picture_.isNull()) {
        p.drawImage(0, 0, picture_);
        return;
    }
    // Without a picture: a dark rounded card with a lighter header band.
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient body(0, 0, 0, height());
    body.setColorAt(0, QColor(0x3A, 0x3F, 0x48));
    body.setColorAt(1, QColor(0x24, 0x26, 0x2B));
    p.setPen(QPen(QColor(0x5B, 0x8F, 0xD9), 2));
    p.setBrush(body);
    // The pen is 2 wide and centred on the outline, so an inset of 1 keeps the whole border inside
    // the window.
    p.drawRoundedRect(QRectF(1, 1, width() - 2, height() - 2), 18, 18);
    QLinearGradient band(0, 0, width(), 0);
    band.setColorAt(0, QColor(0x2F, 0x5F, 0xA8));
    band.setColorAt(1, QColor(0x1E, 0x9E, 0x9E));
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRoundedRect(QRectF(12, 40, width() - 24, 72), 12, 12);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Arial"), 22, QFont::Bold));
    p.drawText(QRectF(12, 40, width() - 24, 72), Qt::AlignCenter, QStringLiteral("VELDAN"));
}

// Must run before the dialog is shown: the registry path is built from workFolder_, and both
// registering and showing a found ticket need the programme list.
void StartDialog::PrepareDialog(const QString& workFolder, const QString& installFolder) {
    workFolder_ = workFolder;
    const QImage picture(QDir(installFolder).filePath("SKINS/DialogoInicio.png"));
    if (!picture.isNull()) SetPicture(picture);
    programmes_.LoadProgrammes(QDir(installFolder).filePath("Veldan2.dat"));
    programmeBox_->clear();
    // Rows are added in the order of Names(), and the row number later serves as the index for
    // ProgrammeCode() and ProgrammeNumber(). Sorting or filtering the box would register the wrong
    // programme.
    for (const QByteArray& name : programmes_.Names()) programmeBox_->addItem(DecodeCp1252(name));
    // Adding the first item to an empty box selects it, so the selection is cleared afterwards.
    programmeBox_->setCurrentIndex(-1);
}

// The captions are resized after each change because no layout does it for them; the title and the
// instructions wrap inside fixed rectangles instead.
void StartDialog::SetTexts(const StartDialogRequest& request) {
    titleLabel_->setText(DecodeCp1252(request.title));
    ticketLabel_->setText(DecodeCp1252(request.ticketCaption));
    ticketLabel_->adjustSize();
    nameLabel_->setText(DecodeCp1252(request.nameCaption));
    nameLabel_->adjustSize();
    programmeLabel_->setText(DecodeCp1252(request.programmeCaption));
    programmeLabel_->adjustSize();
    // Carriage returns become line feeds, one for one, so a CR LF pair turns into two line feeds.
    instructionsLabel_->setText(DecodeCp1252(request.instructions).replace('\r', '\n'));
}

StartDialogResult StartDialog::Result() const { return result_; }

// The comma is in this list for a reason beyond tidiness: it separates the fields of a registry
// record, and the ticket is the first field.
bool StartDialog::IsRefusedTicketCharacter(QChar c) {
    static const QString refused = QStringLiteral(".,!@#$%^&*()\" ?><:;~`/\\[]+=-_");
    return refused.contains(c);
}

// Returning true swallows the key. Enter starts a search and goes no further, otherwise the dialog
// would also pass it to its default button.
bool StartDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ticketEdit_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            startButton_->setEnabled(false);
            SearchClicked();
            return true;
        }
        if (key->key() == Qt::Key_Backspace) return false;
        // Arrows, Shift and similar keys carry no text and pass through to the edit.
        const QString text = key->text();
        if (!text.isEmpty() && IsRefusedTicketCharacter(text[0])) return true;
    }
    return QDialog::eventFilter(watched, event);
}

QString StartDialog::RegistryPath() const { return QDir(workFolder_).filePath("Veldan1.dat"); }

void StartDialog::ClearResults() { result_ = StartDialogResult{}; }

void StartDialog::SearchClicked() {
    // Cleared before any check, so that each early return below leaves neither data of an earlier
    // ticket nor an enabled start button.
    ClearResults();
    startButton_->setEnabled(false);  // only a found ticket may start
    detailsPanel_->hide();
    if (ticketEdit_->text().isEmpty()) {
        messages_->Show(MessageKind::Information, QStringLiteral("Teclea el número de ficha "));
        return;
    }
    const QByteArray ticket = EncodeCp1252(ticketEdit_->text());
    TicketRegistry::Lookup lookup = TicketRegistry::Lookup::NotFound;
    // Only NotFound may lead on to registration. A registry that fails to load therefore has to
    // return from its handler, because lookup still holds NotFound at that point.
    try {
        lookup = registry_.FindTicket(ticket, RegistryPath());
    } catch (const FormatError&) {
        // Registering into a damaged registry would only hide the candidate's own record.
        messages_->Show(MessageKind::Error,
                        QStringLiteral("El registro de fichas (Veldan1.dat) está dañado. Llame al personal del examen."));
        return;
    } catch (const std::exception&) {
        messages_->Show(MessageKind::Error,
                        QStringLiteral("No se puede leer el registro de fichas (Veldan1.dat). Llame al personal del examen."));
        return;
    }
    // The ticket has a record here, though an unreadable one, so registering it anew is not
    // offered.
    if (lookup == TicketRegistry::Lookup::DamagedRecord) {
        messages_->Show(MessageKind::Error, QStringLiteral("Los datos de la ficha %1 en el registro de fichas (Veldan1.dat) "
                                                           "están dañados. Llame al personal del examen.")
                                                .arg(ticketEdit_->text()));
        return;
    }
    if (lookup == TicketRegistry::Lookup::Found) {
        detailsPanel_->show();
        result_.ticket = ticket;
        // Fields count from 1 in the order RegisterClicked writes them: ticket, name, programme
        // code, programme number. Changing that record means changing these numbers.
        result_.name = registry_.TicketField(2);
        result_.programmeCode = registry_.TicketField(3);
        result_.programmeNumber = registry_.TicketField(4);
        ticketEdit_->setFocus();
        nameEdit_->setText(DecodeCp1252(result_.name));
        // indexOf() gives -1 for a code that is not in the programme list. The box then shows
        // nothing, but the ticket can still start, as result_ keeps the code from the record.
        programmeBox_->setCurrentIndex(static_cast<int>(programmes_.Codes().indexOf(result_.programmeCode)));
        programmeBox_->setStyleSheet(kComboStyle.arg(Grey(0x2C2C2C)).arg(0));
        startButton_->setEnabled(true);
        return;
    }
    // From here on the ticket is unknown and the dialog switches to registering. The ticket edit
    // is locked so that the number registered is the one just searched for.
    registering_ = true;
    detailsPanel_->show();
    searchButton_->hide();
    registerButton_->show();
    ticketEdit_->setReadOnly(true);
    ticketEdit_->setStyleSheet(kEditStyle.arg(Grey(0x2C2C2C)));
    nameEdit_->clear();
    nameEdit_->setReadOnly(false);
    nameEdit_->setStyleSheet(kEditStyle.arg(Grey(0x4A4A4A)));
    programmeBox_->setEnabled(true);
    programmeBox_->setStyleSheet(kComboStyle.arg(Grey(0x4A4A4A)).arg(18));
    // The first programme is preselected. With an empty list the index stays -1 and
    // RegisterClicked does nothing.
    programmeBox_->setCurrentIndex(programmeBox_->count() > 0 ? 0 : -1);
    nameEdit_->setFocus();
}

// Undoes the switch made at the end of SearchClicked. The ticket text is kept, since
// RegisterClicked searches for it again right after this call; the start button needs no change,
// as the search that led to registering has already disabled it.
void StartDialog::BackToSearchMode() {
    registering_ = false;
    searchButton_->show();
    detailsPanel_->hide();
    registerButton_->hide();
    ticketEdit_->setStyleSheet(kEditStyle.arg(Grey(0x4A4A4A)));
    ticketEdit_->setReadOnly(false);
    nameEdit_->setStyleSheet(kEditStyle.arg(Grey(0x2C2C2C)));
    nameEdit_->setReadOnly(true);
    programmeBox_->setStyleSheet(kComboStyle.arg(Grey(0x2C2C2C)).arg(0));
    programmeBox_->setEnabled(false);
    programmeBox_->setCurrentIndex(-1);
    ticketEdit_->setFocus();
}

void StartDialog::RegisterClicked() {
    const int programme = programmeBox_->currentIndex();
    // An empty name or a missing programme is ignored without a message, and the dialog stays in
    // registering mode.
    if (nameEdit_->text().isEmpty() || programme < 0) return;
    // The registry separates its fields with "," and drops a field that begins with "#": such a
    // name would split the record and lock the ticket out.
    if (nameEdit_->text().contains(',') || nameEdit_->text().startsWith('#')) {
        messages_->Show(MessageKind::Warning,
                        QStringLiteral("El nombre no puede llevar comas (,) ni empezar con #. Corríjalo, por favor."));
        nameEdit_->setFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // One record of six fields joined by commas: ticket, name, programme code, programme number,
    // today's date as dd/MM/yyyy and a final 0. Text is stored as Windows-1252, the encoding in
    // which SearchClicked looks tickets up and shows names.
    const QByteArray record = EncodeCp1252(ticketEdit_->text()) + ',' + EncodeCp1252(nameEdit_->text()) + ',' +
                              programmes_.ProgrammeCode(programme) + ',' + programmes_.ProgrammeNumber(programme) + ',' +
                              today_().toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + ",0";
    const bool registered = registry_.RegisterTicket(record, RegistryPath());
    // Restored before the result is examined, so the error box does not appear under a wait
    // cursor.
    QApplication::restoreOverrideCursor();
    if (!registered) {
        messages_->Show(MessageKind::Error, QStringLiteral("No se pueden registrar los datos. "));
        return;
    }
    // The order matters: BackToSearchMode hides the details panel, which SearchClicked then shows
    // again for the found ticket. Searching anew also proves that the record can be read back
    // before the start button is enabled.
    BackToSearchMode();
    SearchClicked();
}

// Reachable only with the start button enabled, so result_ already holds the ticket that was
// found.
void StartDialog::StartClicked() {
    result_.start = true;
    accept();
}

void StartDialog::CancelClicked() {
    // While registering, the button only drops the registration; a second press, now in search
    // mode, closes the dialog.
    if (registering_) {
        BackToSearchMode();
        return;
    }
    // The fields of a found ticket stay in result_, so the caller has to test start before using
    // them.
    result_.start = false;
    // Calls done() directly because reject() is overridden to do nothing and would leave the
    // dialog open.
    done(QDialog::Rejected);
}

void StartDialog::reject() {
    // Escape and the window manager's close end nothing: only "Iniciar" and "Cancelar" do.
}

// Each run gets a new dialog, so no ticket or mode carries over from an earlier one. The result is
// returned by value, as the dialog is destroyed on return.
StartDialogResult ModalStartDialog::Run(QWidget* owner, const StartDialogRequest& request) {
    StartDialog dialog(keys_, messages_, today_, owner);
    dialog.PrepareDialog(request.workFolder, request.installFolder);
    dialog.SetTexts(request);
    dialog.exec();
    return dialog.Result();
}

}  // namespace veldan

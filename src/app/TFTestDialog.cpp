/*
 * Runs the modal start dialog, in which a candidate's ticket is looked up in a registry file and,
 * when it is not found, registered there. ModalStartDialog::Run builds a new dialog, prepares it
 * with folders and texts, executes it and returns its result. A search fills result_ and shows the
 * data panel, or turns the same controls into a registration form. A successful registration goes
 * back to search mode and searches again, so what is shown comes from the registry. The work
 * folder has to be set before the first search, because the registry path is built from it.
 */
#include "app/TFTestDialog.h"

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

#include "data/TextUtils.h"

namespace veldan {

namespace {

const QString kEditStyle = QStringLiteral(
    "QLineEdit { background: #%1; color: white; border: 1px solid #6A6A6A; border-radius: 3px; padding: 1px 4px; }");
// %1 is the background and %2 the width of the drop-down arrow. Width 0 hides the arrow while the
// list is for display only; 18 shows it while a programme can be chosen.
const QString kComboStyle = QStringLiteral(
    "QComboBox { background: #%1; color: white; border: 1px solid #6A6A6A; border-radius: 3px; padding: 1px 4px; }"
    "QComboBox QAbstractItemView { background: #3A3A3A; color: white; selection-background-color: #2F7BD8; }"
    "QComboBox::drop-down { width: %2px; border: none; }");
const QString kButtonStyle = QStringLiteral(
    "QPushButton { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #5B8FD9, stop:1 #2F5FA8); color: white;"
    " border: 1px solid #1E3F73; border-radius: 11px; padding: 3px 10px; font: bold 9pt 'Arial'; }"
    "QPushButton:hover { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #74A5EA, stop:1 #3C6FBE); }"
    "QPushButton:pressed { background: #244C8A; }"
    "QPushButton:disabled { background: #555; color: #999; border-color: #444; }");

// Pads to the six digits a style sheet colour needs: 0x4A4A4A gives "4a4a4a", and 0x00000A would
// give "00000a" rather than "a".
QString Grey(int rgb) { return QString::number(rgb, 16).rightJustified(6, '0'); }

QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->setStyleSheet(QStringLiteral("color: white; font: 9pt 'Arial';"));
    label->adjustSize();
    return label;
}

// What the candidate types into `edit` shows in upper case, the cursor staying where it was.
void KeepUpperCase(QLineEdit* edit) {
    // textEdited is sent for the user's edits but not for setText, so the handler does not trigger
    // itself.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        // setText moves the cursor to the end, so its position is saved first. Otherwise a letter
        // inserted in the middle would send the next one to the end.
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

TFTestDialog::TFTestDialog(const KeySet& keys, std::shared_ptr<MessageBoxes> messages, std::function<QDate()> today,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      messages_(std::move(messages)),
      today_(std::move(today)),
      fichas_(keys.ticketFileKey, keys.fileScrambler),
      lista_(keys.ticketFileKey, keys.fileScrambler) {
    setWindowTitle(QStringLiteral("Ficha"));
    setFixedSize(498, 445);
    setAttribute(Qt::WA_TranslucentBackground);
    BuildControls();
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, 498, 445), 18, 18);
    // The rounded outline has the same size and corner radius as the card paintEvent draws. It
    // holds until SetPicture replaces it with the picture's own shape.
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

TFTestDialog::~TFTestDialog() = default;

// Leaves the controls in search mode: panel and "Registrar" hidden, name read-only, programme list
// disabled. BackToSearchMode restores this same state, so a change to one usually needs the same
// change in the other.
void TFTestDialog::BuildControls() {
    auto* label1 = new QLabel(QStringLiteral("Iniciar demo"), this);
    label1->move(36, 12);
    label1->setStyleSheet(QStringLiteral("color: #B8D700; font: 13pt 'Arial';"));  // colour number 55224
    label1->adjustSize();
    auto* label2 = new QLabel(QStringLiteral("v. 1.04"), this);
    label2->move(356, 120);
    label2->setStyleSheet(QStringLiteral("color: grey; font: 8pt 'Arial';"));

    lblTitulo_ = new QLabel(this);
    lblTitulo_->setGeometry(55, 126, 400, 60);
    lblTitulo_->setTextFormat(Qt::RichText);
    lblTitulo_->setWordWrap(true);
    lblTitulo_->setStyleSheet(QStringLiteral("color: white; font: 10pt 'Arial';"));

    lblFicha_ = MakeLabel(this, QStringLiteral("Ficha:"), 32, 193);
    edFicha_ = new QLineEdit(this);
    edFicha_->setGeometry(72, 191, 116, 21);
    edFicha_->setStyleSheet(kEditStyle.arg(Grey(0x4A4A4A)));
    // The filter sees each key before the field does, which lets eventFilter swallow refused
    // characters and handle Enter itself.
    edFicha_->installEventFilter(this);
    KeepUpperCase(edFicha_);
    btnBuscar_ = MakeButton(this, QStringLiteral("Buscar"), 193, 189);
    connect(btnBuscar_, &QPushButton::clicked, this, &TFTestDialog::btnBuscarClick);

    pnlDatos_ = new QFrame(this);
    pnlDatos_->setGeometry(17, 213, 459, 77);
    pnlDatos_->hide();
    lblNombre_ = MakeLabel(pnlDatos_, QStringLiteral("Nombre:"), -1 + 4, 6);
    lblCarrera_ = MakeLabel(pnlDatos_, QStringLiteral("Carrera:"), -1 + 4, 30);
    edNombre_ = new QLineEdit(pnlDatos_);
    // Coordinates here are relative to the panel: x 55 in a panel at x 17 is 72 in the window, in
    // line with the ticket field. As children of the panel, these controls are shown and hidden
    // with it.
    edNombre_->setGeometry(55, 4, 395, 21);
    edNombre_->setReadOnly(true);
    edNombre_->setStyleSheet(kEditStyle.arg(Grey(0x2C2C2C)));
    KeepUpperCase(edNombre_);
    edCarrera_ = new QComboBox(pnlDatos_);
    edCarrera_->setGeometry(3, 47, 450, 24);
    edCarrera_->setEnabled(false);
    edCarrera_->setStyleSheet(kComboStyle.arg(Grey(0x2C2C2C)).arg(0));

    auto* shape1 = new QFrame(this);
    shape1->setGeometry(18, 297, 449, 1);
    shape1->setStyleSheet(QStringLiteral("background: grey;"));

    btnRegistrar_ = MakeButton(this, QStringLiteral("Registrar"), 242, 304);
    btnRegistrar_->hide();
    btnIniciar_ = MakeButton(this, QStringLiteral("Iniciar"), 321, 304);
    btnIniciar_->setEnabled(false);
    btnCancelar_ = MakeButton(this, QStringLiteral("Cancelar"), 399, 304);
    connect(btnRegistrar_, &QPushButton::clicked, this, &TFTestDialog::btnRegistrarClick);
    connect(btnIniciar_, &QPushButton::clicked, this, &TFTestDialog::btnIniciarClick);
    connect(btnCancelar_, &QPushButton::clicked, this, &TFTestDialog::btnCancelarClick);

    lblInst_ = new QLabel(this);
    lblInst_->setGeometry(55, 329, 400, 101);
    lblInst_->setWordWrap(true);
    lblInst_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblInst_->setStyleSheet(QStringLiteral("color: #D0D0D0; font: 9pt 'Arial';"));
}

void TFTestDialog::SetPicture(const QImage& picture) {
    // Stretched over the window; its grey $484848 is cut away, so the picture gives the shape.
    picture_ = picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Scaled a second time without smoothing, because the mask compares exact colours. Smoothing
    // blends the grey with its neighbours, and the blended edge pixels would no longer match it.
    const QImage cut = picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                           .createMaskFromColor(qRgb(0x48, 0x48, 0x48), Qt::MaskInColor);
    setMask(QBitmap::fromImage(cut));
    update();
}

void TFTestDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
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
    // The 2 pixel pen is centred on the outline, so an inset of 1 keeps the whole border inside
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

// The folder is stored and the picture set before the programme list is read, so a list that
// cannot be read ends the call with both already in place. A missing or unreadable picture is no
// error: the image is null and the drawn card stays.
void TFTestDialog::PrepareDialog(const QString& workFolder, const QString& installFolder) {
    workFolder_ = workFolder;
    const QImage picture(QDir(installFolder).filePath("SKINS/DialogoInicio.png"));
    if (!picture.isNull()) SetPicture(picture);
    lista_.LoadProgrammes(QDir(installFolder).filePath("Veldan2.dat"));
    edCarrera_->clear();
    // Row n of the combo box must stay entry n of lista_. btnBuscarClick uses a position in
    // Codes() as a row, and btnRegistrarClick uses the row to fetch the code and number, so
    // sorting or filtering the rows would pair names with wrong codes.
    for (const QByteArray& name : lista_.Names()) edCarrera_->addItem(DecodeCp1252(name));
    // Adding the first item to an empty combo box selects it, so the selection is taken back until
    // a search or a registration sets one.
    edCarrera_->setCurrentIndex(-1);
}

void TFTestDialog::SetTexts(const StartDialogRequest& request) {
    lblTitulo_->setText(DecodeCp1252(request.title));
    lblFicha_->setText(DecodeCp1252(request.ticketCaption));
    lblFicha_->adjustSize();
    lblNombre_->setText(DecodeCp1252(request.nameCaption));
    lblNombre_->adjustSize();
    lblCarrera_->setText(DecodeCp1252(request.programmeCaption));
    lblCarrera_->adjustSize();
    // The instructions mark line ends with a carriage return, which becomes the line feed the
    // label breaks at.
    lblInst_->setText(DecodeCp1252(request.instructions).replace('\r', '\n'));
}

StartDialogResult TFTestDialog::Result() const { return result_; }

// The comma is among these characters because it separates the fields of the record
// btnRegistrarClick builds, in which the ticket comes first.
bool TFTestDialog::IsRefusedTicketCharacter(QChar c) {
    static const QString refused = QStringLiteral(".,!@#$%^&*()\" ?><:;~`/\\[]+=-_");
    return refused.contains(c);
}

bool TFTestDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edFicha_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A result belongs to the ticket that was searched, so every key pressed in the field,
        // even an arrow, disables "Iniciar" until a search succeeds again. This comes before the
        // Enter check so that the search Enter starts can enable it.
        btnIniciar_->setEnabled(false);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            btnBuscarClick();
            // Consumed here, because a dialog that receives Enter presses its default button.
            return true;
        }
        if (key->key() == Qt::Key_Backspace) return false;
        const QString text = key->text();
        // Keys such as Shift or the arrows carry no text and pass through. Returning true drops
        // the key before the field sees it.
        if (!text.isEmpty() && IsRefusedTicketCharacter(text[0])) return true;
    }
    return QDialog::eventFilter(watched, event);
}

QString TFTestDialog::RegistryPath() const { return QDir(workFolder_).filePath("Veldan1.dat"); }

// Assigning a fresh value empties every field at once, so nothing from an earlier search outlasts
// a new one.
void TFTestDialog::ClearResults() { result_ = StartDialogResult{}; }

// Also called by eventFilter on Enter and by btnRegistrarClick after a registration. An empty
// ticket only brings a message, with the results cleared and the panel hidden. A known ticket
// fills result_ and enables "Iniciar", and an unknown one opens the registration form.
void TFTestDialog::btnBuscarClick() {
    ClearResults();
    pnlDatos_->hide();
    if (edFicha_->text().isEmpty()) {
        messages_->Show(MessageKind::Information, QStringLiteral("Teclea el número de ficha "));
        return;
    }
    const QByteArray ticket = EncodeCp1252(edFicha_->text());
    bool found = false;
    try {
        found = fichas_.FindTicket(ticket, RegistryPath());
    } catch (const std::exception&) {
        found = false;  // an unreadable registry is treated like an unknown ticket
    }
    if (found) {
        pnlDatos_->show();
        result_.ticket = ticket;
        // Fields count from 1 in the order btnRegistrarClick writes them: ticket, name, programme
        // code, programme number. TicketField is given no ticket, so these reads must follow the
        // successful FindTicket.
        result_.name = fichas_.TicketField(2);
        result_.programmeCode = fichas_.TicketField(3);
        result_.programmeNumber = fichas_.TicketField(4);
        edFicha_->setFocus();
        edNombre_->setText(DecodeCp1252(result_.name));
        // A code that is not in the list gives -1, which leaves the combo box blank while result_
        // keeps the code from the registry.
        edCarrera_->setCurrentIndex(static_cast<int>(lista_.Codes().indexOf(result_.programmeCode)));
        edCarrera_->setStyleSheet(kComboStyle.arg(Grey(0x2C2C2C)).arg(0));
        btnIniciar_->setEnabled(true);
        return;
    }
    registering_ = true;
    pnlDatos_->show();
    btnBuscar_->hide();
    btnRegistrar_->show();
    // The ticket is locked during registration, so the record is written for the ticket that was
    // just searched.
    edFicha_->setReadOnly(true);
    edFicha_->setStyleSheet(kEditStyle.arg(Grey(0x2C2C2C)));
    edNombre_->clear();
    edNombre_->setReadOnly(false);
    edNombre_->setStyleSheet(kEditStyle.arg(Grey(0x4A4A4A)));
    edCarrera_->setEnabled(true);
    edCarrera_->setStyleSheet(kComboStyle.arg(Grey(0x4A4A4A)).arg(18));
    // With an empty programme list the index stays -1, which btnRegistrarClick refuses.
    edCarrera_->setCurrentIndex(edCarrera_->count() > 0 ? 0 : -1);
    edNombre_->setFocus();
}

// Undoes the registration form but keeps the ticket text, which btnRegistrarClick needs for the
// search that follows.
void TFTestDialog::BackToSearchMode() {
    registering_ = false;
    btnBuscar_->show();
    pnlDatos_->hide();
    btnRegistrar_->hide();
    edFicha_->setStyleSheet(kEditStyle.arg(Grey(0x4A4A4A)));
    edFicha_->setReadOnly(false);
    edNombre_->setStyleSheet(kEditStyle.arg(Grey(0x2C2C2C)));
    edNombre_->setReadOnly(true);
    edCarrera_->setStyleSheet(kComboStyle.arg(Grey(0x2C2C2C)).arg(0));
    edCarrera_->setEnabled(false);
    edCarrera_->setCurrentIndex(-1);
    edFicha_->setFocus();
}

void TFTestDialog::btnRegistrarClick() {
    const int programme = edCarrera_->currentIndex();
    if (edNombre_->text().isEmpty() || programme < 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Six comma-separated fields: ticket A12, name ANA and a programme with code C7 and number 3
    // give "A12,ANA,C7,3,", then the day as dd/MM/yyyy and ",0".
    const QByteArray record = EncodeCp1252(edFicha_->text()) + ',' + EncodeCp1252(edNombre_->text()) + ',' +
                              lista_.ProgrammeCode(programme) + ',' + lista_.ProgrammeNumber(programme) + ',' +
                              today_().toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + ",0";
    const bool registered = fichas_.RegisterTicket(record, RegistryPath());
    // Restored before the outcome is examined, so the error message does not appear under a wait
    // cursor. After a failure the form stays open with what was typed.
    QApplication::restoreOverrideCursor();
    if (!registered) {
        messages_->Show(MessageKind::Error, QStringLiteral("No se pueden registrar los datos. "));
        return;
    }
    // The mode is reset before the search, because resetting hides the panel and clears the
    // programme that the search is about to show.
    BackToSearchMode();
    btnBuscarClick();
}

void TFTestDialog::btnIniciarClick() {
    result_.start = true;
    accept();
}

void TFTestDialog::btnCancelarClick() {
    // During registration the button only abandons the form; a further click in search mode closes
    // the dialog.
    if (registering_) {
        BackToSearchMode();
        return;
    }
    // Ticket and name from an earlier search stay in the result, so start is what tells a
    // cancelled dialog from an accepted one.
    result_.start = false;
    reject();
}

// Each run uses a new dialog, so no ticket or mode carries over. The return value of exec() is not
// needed, since the result holds the decision, and an error from PrepareDialog reaches the caller
// before anything is shown.
StartDialogResult ModalStartDialog::Run(QWidget* owner, const StartDialogRequest& request) {
    TFTestDialog dialog(keys_, messages_, today_, owner);
    dialog.PrepareDialog(request.workFolder, request.installFolder);
    dialog.SetTexts(request);
    dialog.exec();
    return dialog.Result();
}

}  // namespace veldan

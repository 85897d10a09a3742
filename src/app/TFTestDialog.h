#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <functional>

#include "app/ShellServices.h"
#include "data/Fichas.h"
#include "data/Lista.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veldan {

// The start dialog: the candidate types a ticket and searches it in the registry of the work
// folder; a known ticket shows the registered name and programme and enables "Iniciar"; an unknown
// one switches to registration (name and programme), appends the record and searches again.
class TFTestDialog : public QDialog {
    Q_OBJECT
public:
    // `messages` shows the dialog's message boxes; `today` gives the registration date.
    TFTestDialog(const KeySet& keys, std::shared_ptr<MessageBoxes> messages, std::function<QDate()> today,
                 QWidget* parent = nullptr);
    ~TFTestDialog() override;

    // Remembers the work folder and fills the programme list from the installation's programme
    // list. Throws FileError when that list cannot be read.
    void PrepareDialog(const QString& workFolder, const QString& installFolder);
    void SetTexts(const StartDialogRequest& request);
    // The dialog's picture (the installation's SKINS/DialogoInicio.png): drawn stretched over the
    // window, whose shape is every pixel that is not grey $484848.
    void SetPicture(const QImage& picture);

    StartDialogResult Result() const;
    bool RegistrationMode() const { return registering_; }

    // The controls, for the tests.
    QLineEdit* edFicha() const { return edFicha_; }
    QLineEdit* edNombre() const { return edNombre_; }
    QComboBox* edCarrera() const { return edCarrera_; }
    QPushButton* btnBuscar() const { return btnBuscar_; }
    QPushButton* btnRegistrar() const { return btnRegistrar_; }
    QPushButton* btnIniciar() const { return btnIniciar_; }
    QPushButton* btnCancelar() const { return btnCancelar_; }
    QFrame* pnlDatos() const { return pnlDatos_; }

    void btnBuscarClick();
    void btnRegistrarClick();
    void btnIniciarClick();
    void btnCancelarClick();

    // The 29 characters a ticket cannot hold.
    static bool IsRefusedTicketCharacter(QChar c);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildControls();
    void BackToSearchMode();
    void ClearResults();
    QString RegistryPath() const;

    std::shared_ptr<MessageBoxes> messages_;
    std::function<QDate()> today_;
    TFichas fichas_;
    TLista lista_;
    QString workFolder_;
    bool registering_ = false;
    StartDialogResult result_;
    QImage picture_;

    QLabel* lblTitulo_ = nullptr;
    QLabel* lblFicha_ = nullptr;
    QLabel* lblNombre_ = nullptr;
    QLabel* lblCarrera_ = nullptr;
    QLabel* lblInst_ = nullptr;
    QLineEdit* edFicha_ = nullptr;
    QLineEdit* edNombre_ = nullptr;
    QComboBox* edCarrera_ = nullptr;
    QFrame* pnlDatos_ = nullptr;
    QPushButton* btnBuscar_ = nullptr;
    QPushButton* btnRegistrar_ = nullptr;
    QPushButton* btnIniciar_ = nullptr;
    QPushButton* btnCancelar_ = nullptr;
};

// The real start dialog, shown modally.
class ModalStartDialog : public StartDialogRunner {
public:
    ModalStartDialog(KeySet keys, std::shared_ptr<MessageBoxes> messages, std::function<QDate()> today)
        : keys_(std::move(keys)), messages_(std::move(messages)), today_(std::move(today)) {}
    StartDialogResult Run(QWidget* owner, const StartDialogRequest& request) override;

private:
    KeySet keys_;
    std::shared_ptr<MessageBoxes> messages_;
    std::function<QDate()> today_;
};

}  // namespace veldan

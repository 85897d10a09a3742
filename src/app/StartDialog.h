#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <functional>

#include "app/ShellServices.h"
#include "data/TicketRegistry.h"
#include "data/ProgrammeList.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veldan {

// The start dialog: the candidate types a ticket and searches it in the registry of the work
// folder; a known ticket shows the registered name and programme and enables "Iniciar"; an unknown
// one switches to registration (name and programme), appends the record and searches again.
class StartDialog : public QDialog {
    Q_OBJECT
public:
    // `messages` shows the dialog's message boxes; `today` gives the registration date.
    StartDialog(const KeySet& keys, std::shared_ptr<MessageBoxes> messages, std::function<QDate()> today,
                 QWidget* parent = nullptr);
    ~StartDialog() override;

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
    QLineEdit* TicketEdit() const { return ticketEdit_; }
    QLineEdit* NameEdit() const { return nameEdit_; }
    QComboBox* ProgrammeBox() const { return programmeBox_; }
    QPushButton* SearchButton() const { return searchButton_; }
    QPushButton* RegisterButton() const { return registerButton_; }
    QPushButton* StartButton() const { return startButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }
    QFrame* DetailsPanel() const { return detailsPanel_; }

    void SearchClicked();
    void RegisterClicked();
    void StartClicked();
    void CancelClicked();

    // The 29 characters a ticket cannot hold.
    static bool IsRefusedTicketCharacter(QChar c);

protected:
    // Does nothing: the dialog ends only through "Iniciar" or "Cancelar" in search mode.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildControls();
    void BackToSearchMode();
    void ClearResults();
    QString RegistryPath() const;

    std::shared_ptr<MessageBoxes> messages_;
    std::function<QDate()> today_;
    TicketRegistry registry_;
    ProgrammeList programmes_;
    QString workFolder_;
    bool registering_ = false;
    StartDialogResult result_;
    QImage picture_;

    QLabel* titleLabel_ = nullptr;
    QLabel* ticketLabel_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* programmeLabel_ = nullptr;
    QLabel* instructionsLabel_ = nullptr;
    QLineEdit* ticketEdit_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QComboBox* programmeBox_ = nullptr;
    QFrame* detailsPanel_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QPushButton* registerButton_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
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

// The optional time limit: the countdown beside the clock, the warnings, the finish when the time
// is up, and the elapsed time kept in the results file so that a restart goes on from it.
#include <QAccessible>
#include <QApplication>
#include <QLabel>

#include "app/ExamClock.h"
#include "app/ExamWindow.h"
#include "data/PackageStore.h"
#include "skin/MultipleSkinFrame.h"
#include "skin/SkinFrame.h"

namespace veldan {

namespace {

// How often the elapsed time reaches the results file while the clock runs, in exam time: a
// crash costs the candidate at most this much.
constexpr quint32 kElapsedSaveMs = 5 * kExamSecondMs;
// How long a warning stays on screen.
constexpr int kWarningShownMs = 10000;

}  // namespace

void ExamWindow::CreateTimeLimitControls() {
    countdownLabel_ = new QLabel(mainPanel_);
    countdownLabel_->setObjectName(QStringLiteral("lblTiempoRestante"));
    countdownLabel_->setAlignment(Qt::AlignCenter);
    countdownLabel_->setAccessibleName(QStringLiteral("Tiempo restante"));
    countdownLabel_->hide();

    timeWarning_ = new QLabel(mainPanel_);
    timeWarning_->setObjectName(QStringLiteral("lblAvisoTiempo"));
    timeWarning_->setAlignment(Qt::AlignCenter);
    timeWarning_->setStyleSheet(QStringLiteral("background: #FACC15; color: #1E1B0B; font: bold 12pt 'Arial';"
                                               " border: 1px solid #A16207; border-radius: 6px;"));
    // A notice, not a dialog: it never takes the focus or the clicks meant for the item below.
    timeWarning_->setAttribute(Qt::WA_TransparentForMouseEvents);
    timeWarning_->setFocusPolicy(Qt::NoFocus);
    timeWarning_->setGeometry(154 + (620 - 420) / 2, 6, 420, 34);
    timeWarning_->hide();
    timeWarningHide_.setSingleShot(true);
    timeWarningHide_.setInterval(kWarningShownMs);
    connect(&timeWarningHide_, &QTimer::timeout, timeWarning_, &QWidget::hide);
}

void ExamWindow::SetUpTimeLimit(const QByteArray& programmeNumber) {
    std::optional<ExamTiming> stored;
    try {
        stored = ReadExamTiming(*store_);
    } catch (const std::exception& e) {
        // The clock then goes on from the minutes of the exam information.
        LogTechnical("unreadable " + QString::fromLatin1(ExamTiming::kFileName) + ": " + QString::fromUtf8(e.what()));
    }
    const int limit = config_.TimeLimitMinutes(programmeNumber);
    timed_ = limit > 0;
    if (!timed_) return;  // an exam without a limit runs and is stored as it always was
    timing_.limitMinutes = limit;
    timing_.extraMinutes = config_.ExtraMinutes(ticket_);
    timing_.elapsedMs = stored ? stored->elapsedMs : std::nullopt;
    timing_.finishReason = stored ? stored->finishReason : QByteArray();
    countdown_ = ExamCountdown(timing_.limitMinutes, timing_.extraMinutes);

    const QRect clock = clockFrame_->geometry();
    countdownLabel_->setGeometry(clock.left(), clock.top() - 24, std::max(clock.width(), 100), 21);
    countdownLabel_->show();
    // Above the clock it belongs to, under the guide, the help and every panel that opens over it.
    countdownLabel_->stackUnder(helpFrame_);
}

quint32 ExamWindow::ElapsedMs() {
    if (finished_) return finishedElapsedMs_;
    if (clockStart_ == 0) return resumedElapsedMs_;
    return Now() - clockStart_;
}

bool ExamWindow::ResumeTimeLimit() {
    resumedElapsedMs_ = timed_ && timing_.elapsedMs ? *timing_.elapsedMs : elapsedMinutes_ * kExamMinuteMs;
    lastElapsedSave_ = resumedElapsedMs_;
    if (!timed_) return true;
    ShowCountdown(resumedElapsedMs_);
    if (!countdown_.Expired(resumedElapsedMs_)) {
        timing_.finishReason.clear();  // an exam finished early and taken up again runs once more
        return true;
    }
    // The time ran out before this start (a crash at the very end, or the candidate came back):
    // the exam is finished as the expiry would have finished it, and cannot be taken up again.
    if (timing_.finishReason.isEmpty()) {
        finishedElapsedMs_ = resumedElapsedMs_;
        elapsedMinutes_ = resumedElapsedMs_ / kExamMinuteMs;
        finished_ = true;
        timing_.finishReason = ExamTiming::kFinishedByTime;
        FinishExam();
        if (!WriteResultsReporting()) {
            emit CloseRequested();
            return false;
        }
    }
    Fatal(MessageKind::Information, QStringLiteral("El tiempo para este examen ya terminó y sus respuestas están "
                                                   "guardadas. Llame al personal del examen."));
    return false;
}

void ExamWindow::ShowCountdown(quint32 elapsedMs) {
    const quint32 left = countdown_.RemainingMs(elapsedMs);
    countdownLabel_->setText(QStringLiteral("Quedan ") + QString::fromLatin1(ExamCountdown::RemainingText(left)));
    // Amber from the first warning on, red in the last minute.
    const char* colour = left <= kExamMinuteMs ? "#F87171" : left <= 10 * kExamMinuteMs ? "#FACC15" : "#E2E8F0";
    countdownLabel_->setStyleSheet(QStringLiteral("color: %1; font: bold 10pt 'Arial'; background: #0F172A;"
                                                  " border-radius: 4px;")
                                       .arg(QLatin1String(colour)));
}

void ExamWindow::FollowTimeLimit(quint32 elapsedMs) {
    ShowCountdown(elapsedMs);
    if (const int minutes = countdown_.TakeWarning(elapsedMs)) ShowTimeWarning(minutes);
    if (exchanging_) return;  // the item exchange writes the results itself; expiry waits for it
    if (countdown_.Expired(elapsedMs)) {
        TimeUp();
        return;
    }
    if (elapsedMs - lastElapsedSave_ >= kElapsedSaveMs) {
        lastElapsedSave_ = elapsedMs;
        SaveElapsedTime();
    }
}

void ExamWindow::ShowTimeWarning(int minutes) {
    timeWarning_->setText(minutes == 1 ? QStringLiteral("Queda 1 minuto para terminar el examen.")
                                       : QStringLiteral("Quedan %1 minutos para terminar el examen.").arg(minutes));
    timeWarning_->show();
    timeWarning_->raise();
    timeWarningHide_.start();
    QAccessibleEvent alert(timeWarning_, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void ExamWindow::TimeUp() {
    // Never from inside a message box or a menu of an item form: the form must not be destroyed
    // under them. The next clock tick tries again.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
    FinishCommand(ExamTiming::kFinishedByTime);
}

void ExamWindow::StoreTiming() {
    if (!timed_ || !packageOpen_) return;
    timing_.elapsedMs = ElapsedMs();
    try {
        WriteExamTiming(*store_, timing_);
    } catch (const std::exception& e) {
        LogTechnical(QString::fromUtf8(e.what()));
    }
}

void ExamWindow::SaveElapsedTime() {
    if (!timed_ || finished_ || !packageOpen_) return;
    StoreTiming();
    try {
        store_->WriteResults(ResultsPath());
    } catch (const std::exception& e) {
        // Tried again within seconds, and at the next item change, which tells the candidate.
        LogTechnical(QString::fromUtf8(e.what()));
    }
}

}  // namespace veldan

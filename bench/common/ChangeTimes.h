#pragma once

// Item changes of the exam window timed one by one, each next to a bare write and flush of exactly
// the results bytes it wrote. Benchmarks that use it run with UseManualTime(); their figures are
// medians of the per-change times, never of repetition means.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <vector>

#include "app/ExamWindow.h"
#include "base/FileIo.h"
#include "common/BareWrite.h"

namespace veldan::bench {

inline double Median(const std::vector<double>& values) {
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
}

// Between two of a candidate's clicks the window's event loop runs: it paints the chosen item and
// deletes what the change let go of (deleteLater). The benchmarks never return to an event loop,
// so they do that here, outside the changes' times; otherwise the pending events pile up and every
// widget deleted later searches them all.
inline void LetTheEventLoopRun() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ChangeTimes {
public:
    // Runs `change` (one item change of `exam`) as this iteration's time; then, outside it, lets
    // the event loop run and times the bare write of the results file the change left.
    template <typename Change>
    void Time(benchmark::State& state, const ExamWindow& exam, Change&& change) {
        QElapsedTimer timer;
        timer.start();
        change();
        const qint64 changeNs = timer.nsecsElapsed();
        state.SetIterationTime(static_cast<double>(changeNs) / 1e9);
        state.PauseTiming();
        LetTheEventLoopRun();
        Add(exam, changeNs);
        state.ResumeTiming();
    }

    // The medians of the per-change times: change_ms, bare_ms, their ratio, the median of the
    // per-change ratios, and the mean results size.
    void Report(benchmark::State& state) const {
        if (changeMs_.empty()) return;
        const double change = Median(changeMs_), bare = Median(bareMs_);
        state.counters["change_ms"] = change;
        state.counters["bare_ms"] = bare;
        state.counters["ratio"] = change / bare;
        state.counters["ratio_per_change"] = Median(ratios_);
        state.counters["bytes"] = bytes_ / static_cast<double>(changeMs_.size());
    }

private:
    // Times the bare write of the results file `exam` holds now, into its own folder, and notes it
    // with `changeNs`.
    void Add(const ExamWindow& exam, qint64 changeNs) {
        const QByteArray written = ReadWholeFile(exam.ResultsPath());
        const QByteArray barePath = QFile::encodeName(exam.WorkFolder() + "/bare.dat");
        QElapsedTimer timer;
        timer.start();
        BareWriteAndFlush(barePath, written);
        const qint64 bareNs = timer.nsecsElapsed();
        changeMs_.push_back(Milliseconds(changeNs));
        bareMs_.push_back(Milliseconds(bareNs));
        ratios_.push_back(static_cast<double>(changeNs) / static_cast<double>(std::max<qint64>(bareNs, 1)));
        bytes_ += static_cast<double>(written.size());
    }

    static double Milliseconds(qint64 ns) { return static_cast<double>(ns) / 1e6; }

    std::vector<double> changeMs_, bareMs_, ratios_;
    double bytes_ = 0;
};

}  // namespace veldan::bench

// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Runs export jobs on a thread of their own, so that the window stays
// responsive while a job reads and writes.
#pragma once

#include <QObject>
#include <QString>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "form_model.h"
#include "varnex/export.h"

class ExportWorker : public QObject {
    Q_OBJECT

public:
    // Runs one export job and delivers its messages to the sink.
    using Runner = std::function<varnex::ExportOutcome(const varnex::ExportRequest &,
                                                       const varnex::MessageSink &)>;

    // How a job ended, as the window needs to know it.
    struct Result {
        varnex::form::JobEnd end;
        // Where the job was last: the register a stopped job stopped in.
        std::optional<varnex::ExportProgress> lastProgress;
    };

    explicit ExportWorker(QObject *parent = nullptr);
    // Stops a running job after its current record and waits for its end.
    ~ExportWorker() override;

    // Starts a job unless one is running; false when one is.
    bool Start(const Runner &runner, varnex::ExportRequest request);
    // Asks the running job to stop after its current record.
    void RequestStop();
    bool IsRunning() const;
    // Where the running job is, as far as it has told; read while it runs.
    std::optional<varnex::ExportProgress> LatestProgress() const;

signals:
    // Each message of the job, in order, as the pane shows it; delivered to
    // the window's thread through its event queue.
    void MessageArrived(const QString &line);
    // After the job's last message.
    void JobEnded(ExportWorker::Result result);

private:
    void Run(const Runner &runner, varnex::ExportRequest request);
    void FinishJob();

    std::unique_ptr<QThread> thread_;
    bool running_ = false;  // from Start until JobEnded reaches this thread
    std::atomic<bool> stopRequested_{false};
    // The job's last progress report, for the window to read while the job
    // goes on: a reading may mix two reports, which a progress bar never shows.
    std::atomic<std::int64_t> progressPosition_{-1};
    std::atomic<std::uint8_t> progressMode_{0};
    std::atomic<int> progressRegister_{0};
};

Q_DECLARE_METATYPE(ExportWorker::Result)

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

#include "varnex/export.h"

class ExportWorker : public QObject {
    Q_OBJECT

public:
    // Runs one export job and delivers its messages to the sink.
    using Runner = std::function<varnex::ExportOutcome(const varnex::ExportRequest &,
                                                       const varnex::MessageSink &)>;

    // How a job ended, as the window needs to know it.
    struct Result {
        bool stopped = false;     // ended early because a stop was asked for
        bool wroteFiles = false;  // converted records, so its output files exist
    };

    explicit ExportWorker(QObject *parent = nullptr);
    // Stops a running job after its current record and waits for its end.
    ~ExportWorker() override;

    // Starts a job unless one is running; false when one is.
    bool Start(const Runner &runner, varnex::ExportRequest request);
    // Asks the running job to stop after its current record.
    void RequestStop();
    bool IsRunning() const;

signals:
    // Each message of the job, in order, as the pane shows it; delivered to
    // the window's thread through its event queue.
    void MessageArrived(const QString &line);
    // After the job's last message.
    void JobEnded(ExportWorker::Result result);

private:
    void Run(const Runner &runner, const varnex::ExportRequest &request);
    void FinishJob();

    std::unique_ptr<QThread> thread_;
    bool running_ = false;  // from Start until JobEnded reaches this thread
    std::atomic<bool> stopRequested_{false};
};

Q_DECLARE_METATYPE(ExportWorker::Result)

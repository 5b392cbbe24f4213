// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "export_worker.h"

#include <exception>
#include <utility>

#include "message_text.h"

ExportWorker::ExportWorker(QObject *parent) : QObject(parent) {
    qRegisterMetaType<ExportWorker::Result>();
    // Made before any other connection, so it runs before the receivers of
    // JobEnded learn that the job has ended.
    connect(this, &ExportWorker::JobEnded, this, &ExportWorker::FinishJob, Qt::QueuedConnection);
}

ExportWorker::~ExportWorker() {
    RequestStop();
    if (thread_) thread_->wait();
}

bool ExportWorker::Start(const Runner &runner, varnex::ExportRequest request) {
    if (running_) return false;
    running_ = true;
    stopRequested_ = false;
    request.stopRequested = [this] { return stopRequested_.load(); };
    thread_.reset(
        QThread::create([this, runner, request = std::move(request)] { Run(runner, request); }));
    thread_->start();
    return true;
}

void ExportWorker::RequestStop() {
    stopRequested_ = true;
}

bool ExportWorker::IsRunning() const {
    return running_;
}

void ExportWorker::Run(const Runner &runner, const varnex::ExportRequest &request) {
    Result result;
    try {
        const varnex::ExportOutcome outcome = runner(
            request, [this](std::string_view text) { emit MessageArrived(MessageText(text)); });
        result.wroteFiles = outcome.end == varnex::ExportEnd::Done && !request.listOnly;
    } catch (const varnex::ExportStopped &) {
        result.stopped = true;
    } catch (const std::exception &error) {
        // Errors of the run time (such as memory exhaustion) cannot pass out
        // of the thread; the pane is the one place to report them.
        emit MessageArrived(QStringLiteral("Error: %1").arg(QString::fromLocal8Bit(error.what())));
    }
    emit JobEnded(result);
}

void ExportWorker::FinishJob() {
    // The thread has sent its last signal and ends right after it.
    if (thread_) thread_->wait();
    running_ = false;
}

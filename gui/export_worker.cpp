// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "export_worker.h"

#include <exception>
#include <utility>

#include "message_text.h"
#include "varnex/records.h"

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
    progressPosition_ = -1;
    request.stopRequested = [this] { return stopRequested_.load(); };
    thread_.reset(QThread::create([this, runner, request = std::move(request)]() mutable {
        Run(runner, std::move(request));
    }));
    thread_->start();
    return true;
}

void ExportWorker::RequestStop() {
    stopRequested_ = true;
}

bool ExportWorker::IsRunning() const {
    return running_;
}

std::optional<varnex::ExportProgress> ExportWorker::LatestProgress() const {
    const std::int64_t position = progressPosition_.load();
    if (position < 0) return std::nullopt;
    return varnex::ExportProgress{position, static_cast<varnex::Mode>(progressMode_.load()),
                                  progressRegister_.load()};
}

void ExportWorker::Run(const Runner &runner, varnex::ExportRequest request) {
    Result result;
    request.progress = [this, &result](const varnex::ExportProgress &progress) {
        result.lastProgress = progress;
        progressMode_ = static_cast<std::uint8_t>(progress.mode);
        progressRegister_ = progress.registerNumber;
        progressPosition_ = progress.position;
    };
    try {
        result.end.outcome = runner(
            request, [this](std::string_view text) { emit MessageArrived(MessageText(text)); });
    } catch (const varnex::ExportStopped &) {
        result.end.stopped = true;
    } catch (const std::exception &error) {
        // Errors of the run time (such as memory exhaustion) cannot pass out
        // of the thread; the pane and the status line report them.
        const QString reason = QString::fromLocal8Bit(error.what());
        emit MessageArrived(QStringLiteral("Error: %1").arg(reason));
        result.end.failure = reason.toStdString();
    }
    emit JobEnded(result);
}

void ExportWorker::FinishJob() {
    // The thread has sent its last signal and ends right after it.
    if (thread_) thread_->wait();
    running_ = false;
}

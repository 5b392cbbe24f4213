// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "job.h"

#include <string_view>
#include <utility>

#include "modes.h"
#include "record_decoder.h"

namespace varnex {
namespace {

// The job's messages, each sent only after the output written before it has
// reached its files: a failed write is told ahead of the message that follows
// it, and whatever stops the job at a message (the fatal stop, an error thrown
// by the message sink) finds every line before it written.
class OrderedMessages {
public:
    OrderedMessages(const Messages &messages, RecordOutput &output)
        : messages_(messages), output_(output) {}

    void RegisterError(Mode mode, int registerNumber, std::string_view ending) const {
        output_.Flush();
        messages_.RegisterError(mode, registerNumber, ending);
    }
    void RecordsConverted(Mode mode, int registerNumber, long count) const {
        output_.Flush();
        messages_.RecordsConverted(mode, registerNumber, count);
    }
    void RegisterListed(Mode mode, int registerNumber, int language, long long offset,
                        long recordCount, long decodable) const {
        output_.Flush();
        messages_.RegisterListed(mode, registerNumber, language, offset, recordCount, decodable);
    }
    void Summary(ExportEnd end) const {
        output_.Flush();
        messages_.Summary(end);
    }

private:
    const Messages &messages_;
    RecordOutput &output_;
};

class ExportJob {
public:
    ExportJob(const JobSettings &settings, const Messages &messages, File backup,
              RecordOutput &output)
        : settings_(settings),
          messages_(messages, output),
          reader_(std::move(backup)),
          output_(output) {}

    ExportOutcome ConvertRegisters() {
        for (Mode mode : kModesInOrder) {
            if (!(settings_.modeMask & InfoOf(mode).maskBit)) continue;
            const bool completed = ConvertMode(mode);
            output_.EndMode(mode);
            if (!completed) {
                output_.EndJob();
                return {ExportEnd::TruncatedBackup, output_.AnyFailed(), dataLost_};
            }
        }
        output_.EndJob();
        const ExportEnd end = convertedRegisters_ > 0 ? ExportEnd::Done
                              : anyFound_             ? ExportEnd::NoDataItem
                                                      : ExportEnd::NotSupported;
        messages_.Summary(end);
        return {end, output_.AnyFailed(), dataLost_};
    }

private:
    // How the walk of a register ended.
    struct WalkEnd {
        long converted = 0;  // records handed to the output
        bool fatal = false;  // the file ended between two records ("Out of file (3)")
    };

    // A register error after which some of the register's data was not
    // converted whole.
    void ReportLoss(Mode mode, int registerNumber, std::string_view ending) {
        dataLost_ = true;
        messages_.RegisterError(mode, registerNumber, ending);
    }

    // The register loop of one mode; false on the fatal stop.
    bool ConvertMode(Mode mode) {
        bool modeFound = false;
        for (int registerNumber = 1;; ++registerNumber) {
            FoundRegister found;
            const SearchResult result = reader_.SearchRegister(mode, modeFound, found);
            switch (result) {
                case SearchResult::OutOfFileAtStart:
                    messages_.RegisterError(mode, registerNumber, register_error::kOutOfFile1);
                    return false;
                case SearchResult::OutOfFileAtRegister:
                    messages_.RegisterError(mode, registerNumber, register_error::kOutOfFile2);
                    return false;
                case SearchResult::NotFound:
                    messages_.RegisterError(mode, registerNumber, register_error::kNotFound);
                    return true;
                case SearchResult::NoFurther:
                    return true;
                case SearchResult::Found:
                case SearchResult::FoundIncomplete:
                    break;
            }
            modeFound = true;
            anyFound_ = true;
            if (!ConvertRegister(mode, registerNumber, result, found)) return false;
            output_.EndRegister(mode);
        }
    }

    bool ConvertRegister(Mode mode, int registerNumber, SearchResult result,
                         const FoundRegister &found) {
        long converted = 0;
        if (result == SearchResult::FoundIncomplete) {
            ReportLoss(mode, registerNumber, register_error::kIncompleteRegister);
        } else {
            const WalkEnd end = WalkRecords(mode, registerNumber, found);
            if (end.fatal) return false;
            converted = end.converted;
        }
        if (settings_.listOnly)
            messages_.RegisterListed(mode, registerNumber, found.language, found.offset,
                                     found.recordCount, converted);
        else if (converted > 0)
            messages_.RecordsConverted(mode, registerNumber, converted);
        if (converted > 0) ++convertedRegisters_;
        reader_.EndRegister();
        return true;
    }

    // The record's bytes from the parse position, read again from its first
    // byte when the window cut it; false when it stays incomplete.
    bool DecodeNextRecord(Mode mode) {
        std::optional<std::size_t> size = DecodeRecord(mode, reader_.Ahead(), record_);
        if (!size && reader_.RereadRecord()) size = DecodeRecord(mode, reader_.Ahead(), record_);
        if (!size) return false;
        reader_.Consume(*size);
        return true;
    }

    WalkEnd WalkRecords(Mode mode, int registerNumber, const FoundRegister &found) {
        for (long index = 1; index <= found.recordCount; ++index) {
            if (settings_.progress) settings_.progress({reader_.Position(), mode, registerNumber});
            if (settings_.stopRequested && settings_.stopRequested()) throw ExportStopped();
            // The window is kept filled for the records after the first.
            if (index > 1 && !reader_.PrepareNextRecord()) {
                messages_.RegisterError(mode, registerNumber, register_error::kOutOfFile3);
                return {index - 1, true};
            }
            if (!DecodeNextRecord(mode)) {
                ReportLoss(mode, registerNumber, register_error::kIncompleteRecord);
                return {index - 1};
            }
            record_.registerNumber = registerNumber;
            record_.recordIndex = index;
            record_.language = static_cast<Language>(found.language);
            record_.sketchNumber = mode == Mode::Sketch ? ++sketchCounter_ : 0;

            // A record with nothing to show ends its register's walk.
            if (RecordIsEmpty(record_)) {
                ReportLoss(mode, registerNumber, register_error::kZeroLength);
                return {index - 1};
            }
            if (output_.Prepare(record_).cut)
                ReportLoss(mode, registerNumber, register_error::kTooLong);
            output_.Write();
        }
        return {long{found.recordCount}};
    }

    const JobSettings &settings_;
    const OrderedMessages messages_;
    BackupReader reader_;
    RecordOutput &output_;
    Record record_;  // reused from record to record
    int sketchCounter_ = 0;
    bool anyFound_ = false;
    bool dataLost_ = false;
    long convertedRegisters_ = 0;
};

}  // namespace

ExportOutcome RunJob(const JobSettings &settings, const Messages &messages, File backup,
                     RecordOutput &output) {
    ExportJob job(settings, messages, std::move(backup), output);
    ExportOutcome outcome = job.ConvertRegisters();
    outcome.problems = messages.ProblemCount();
    return outcome;
}

}  // namespace varnex

// The export job: the visit of the selected modes in the internal order, the
// register loop of each mode, the count messages and the summary.
#include "backup_reader.h"
#include "messages.h"
#include "output_files.h"
#include "record_walk.h"
#include "varnex/export.h"

namespace varnex {
namespace {

class ExportJob {
public:
    // backupIdentity_ is declared before reader_, so the identity is taken from backup before the
    // move hands it to the reader. outputs_ and walker_ are declared after the members they
    // receive, so those members exist when they are built.
    ExportJob(const ExportRequest &request, const Messages &messages, File backup)
        : request_(request),
          messages_(messages),
          backupIdentity_(backup.Identity()),
          reader_(std::move(backup)),
          outputs_(request.outputDirectory, request.optionFlags, !request.listOnly, backupIdentity_,
                   messages),
          walker_(request, messages, outputs_, sketchCounter_) {}

    ExportOutcome ConvertRegisters() {
        for (Mode mode : kModesInOrder) {
            // Modes outside the request's mask are skipped; the others are visited in the order of
            // kModesInOrder.
            if (!(request_.modeMask & InfoOf(mode).maskBit)) continue;
            const bool completed = ConvertMode(mode);
            // The output file is closed after each mode, also when the mode ended in the fatal
            // stop.
            outputs_.CloseOutputFile();
            // The fatal stop ends the job here, and no summary message is sent.
            if (!completed) return {ExportEnd::TruncatedBackup, outputs_.AnyFailed()};
        }
        // Any register with converted records gives Done. Registers found with none converted give
        // NoDataItem. No register found in any selected mode gives NotSupported.
        const ExportEnd end = convertedRegisters_ > 0 ? ExportEnd::Done
                              : anyFound_             ? ExportEnd::NoDataItem
                                                      : ExportEnd::NotSupported;
        messages_.Summary(end);
        return {end, outputs_.AnyFailed()};
    }

private:
    // The register loop of one mode; false on the fatal stop.
    bool ConvertMode(Mode mode) {
        bool modeFound = false;
        // The loop is left only through a return. NotFound is reported but counts as completed, so
        // the next mode still runs.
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
            // Modes that write one file per register close that file after each register.
            if (InfoOf(mode).filePerRegister) outputs_.CloseOutputFile();
            outputs_.EndRegister();
        }
    }

    bool ConvertRegister(Mode mode, int registerNumber, SearchResult result,
                         const FoundRegister &found) {
        long converted = 0;
        // An incomplete register is reported and not walked. It counts zero records but is still
        // listed.
        if (result == SearchResult::FoundIncomplete) {
            messages_.RegisterError(mode, registerNumber, register_error::kIncompleteRegister);
        } else {
            const WalkEnd end = walker_.Walk(reader_, {mode, registerNumber}, found.recordCount);
            if (end.fatal) return false;
            // The walker's end index is one past the last record it handed on, so an end index of
            // 4 counts 3 records.
            converted = end.endIndex - 1;
        }
        if (request_.listOnly)
            messages_.RegisterListed(mode, registerNumber, found.language, found.offset,
                                     found.recordCount, converted);
        else if (converted > 0)
            messages_.RecordsConverted(mode, registerNumber, converted);
        if (converted > 0) ++convertedRegisters_;
        // The reader moves to its parse position after every register, whether or not it converted
        // any records.
        reader_.MoveToParsePosition();
        return true;
    }

    const ExportRequest &request_;
    const Messages &messages_;
    FileIdentity backupIdentity_;
    BackupReader reader_;
    int sketchCounter_ = 0;
    OutputFiles outputs_;
    RecordWalker walker_;
    bool anyFound_ = false;
    long convertedRegisters_ = 0;
};

}  // namespace

ExportOutcome RunExport(const ExportRequest &request, const MessageSink &sink) {
    const Messages messages(sink);
    File backup = File::OpenForReading(request.backupFilePath);
    if (!backup.IsOpen()) {
        messages.FileNotFound(request.backupFilePath);
        return {ExportEnd::BackupNotOpened, false};
    }
    ExportJob job(request, messages, std::move(backup));
    ExportOutcome outcome = job.ConvertRegisters();
    // Data loss is read from the messages once the job is over.
    outcome.dataLost = messages.DataLost();
    return outcome;
}

}  // namespace varnex

// Converts every mode of a JVB backup file into TXT files with the installed
// Varnex core, printing the job's messages as they come.
//   varnex_consumer <jvb file> <output directory>
#include <varnex/jvbdec.h>
#include <varnex/version.h>

#include <cstdio>
#include <cstring>

namespace {

struct JobLog {
    bool done = false;  // the last message was the summary "Done."
};

void PrintMessage(const char *text, void *context) {
    std::printf("%s\n", text);
    static_cast<JobLog *>(context)->done = std::strcmp(text, "Done.") == 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: varnex_consumer <jvb file> <output directory>\n");
        return 2;
    }
    std::printf("Varnex core %s\n", VARNEX_DISPLAY_VERSION);
    JobLog log;
    ExportBackup(argv[2], argv[1], VARNEX_MODE_ALL, 0, PrintMessage, &log);
    return log.done ? 0 : 1;
}

// The process the crash-loop test kills: it restores the data log of one recorder from the
// directory given, then appends records and saves them in a loop until it is killed. Record r
// holds the values r and the generation (the second argument). It writes "start S" with the
// first number it appends, and "saved K" each time every record below K is on disk.
#include "logbuffer.h"
#include "logtesting.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Say(const std::string& line)
{
    const std::string text = line + "\n";
    // One write per line: the reader sees a line whole or not at all.
    (void)!::write(STDOUT_FILENO, text.data(), text.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    const ZMString directory(argv[1]);
    const uint32_t generation = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
    IRefPtr<TranslationTree> tree = logtesting::MakeTree({logtesting::kCrashLog});
    // The save thread runs passes of its own all the time; Shutdown adds the passes whose end
    // the test is told of.
    XLTEQ::LogBuffer buffer(directory, LogBufferSettings{2, 0, 20000});
    const uint32_t handle = logtesting::kCrashLog.registerHandle;
    IRefPtr<XLTEQ::BufRecorder> recorder = buffer.GetOrCreateRecorder("KV6240", 7, handle, *tree);
    if (!recorder) return 3;
    uint32_t next = 0;
    {
        CriticalSectionDR::Acquire hold(recorder->Lock());
        next = recorder->NextRecordNumber();
    }
    Say("start " + std::to_string(next));
    for (uint32_t round = 0;; ++round) {
        RegisteredMemoryBlob blob(4096);
        for (uint32_t i = 0; i < 1 + round % 7; ++i) {
            const XLTEQ::BufRecorder::ValueList values{new (&blob) UnsignedType(&blob, next),
                                                       new (&blob) UnsignedType(&blob, generation)};
            buffer.Append("KV6240", 7, handle, *tree, 1000.0 + next, values, 0, 0);
            ++next;
        }
        if (round % 3 == 0) {
            buffer.Shutdown();
            // Only a save that left nothing behind counts: a failed one keeps its changes for the
            // next pass.
            CriticalSectionDR::Acquire hold(recorder->Lock());
            Say(recorder->HasUnsavedChanges() ? "unsaved" : "saved " + std::to_string(next));
        }
    }
}

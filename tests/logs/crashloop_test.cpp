// Crash safety with real processes: a child appends data-log records and saves them in a loop
// and is killed with SIGKILL at a random point, over and over (fixed seed). After each kill a
// fresh log buffer restores the directory: every file reads, nothing saved before the last
// completed save is lost, and no record number is given out twice.
#include "logbuffer.h"
#include "logpositionfile.h"
#include "logtesting.h"
#include "nuvstrucarray.h"
#include "nuvtypecontainer.h"
#include "pairtypes.h"
#include "scratchdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>
#include <string>
#include <thread>

extern char** environ;

namespace {

struct ChildReport {
    std::optional<uint32_t> start;
    std::optional<uint32_t> saved;  // the last "saved K" seen whole
    uint32_t unsaved = 0;            // final saves that left changes behind
};

// Runs the child for about `lifeMicroseconds` and kills it; what it said meanwhile.
ChildReport RunAndKill(const std::string& directory, uint32_t generation, uint32_t lifeMicroseconds)
{
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const std::string child = LOGS_CRASH_CHILD;
    const std::string generationText = std::to_string(generation);
    char* args[] = {const_cast<char*>(child.c_str()), const_cast<char*>(directory.c_str()),
                    const_cast<char*>(generationText.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, child.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return {};
    }
    // The clock starts once the child has restored and begun appending.
    std::string text;
    char chunk[4096];
    auto readSome = [&](int timeoutMs) {
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        const ssize_t n = ::read(out[0], chunk, sizeof chunk);
        if (n <= 0) return false;
        text.append(chunk, static_cast<size_t>(n));
        return true;
    };
    while (text.find('\n') == std::string::npos && readSome(20000)) {
    }
    std::this_thread::sleep_for(std::chrono::microseconds(lifeMicroseconds));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    while (readSome(0)) {
    }
    ::close(out[0]);

    ChildReport report;
    size_t begin = 0;
    for (size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1) {
        const std::string line = text.substr(begin, end - begin);
        if (line.rfind("start ", 0) == 0) report.start = std::stoul(line.substr(6));
        if (line.rfind("saved ", 0) == 0) report.saved = std::stoul(line.substr(6));
        if (line == "unsaved") ++report.unsaved;
    }
    return report;
}

// The records the restored recorder holds, as (record number, first value, second value).
struct Held {
    uint32_t number;
    double value;
    double generation;
};

std::vector<Held> ReadAll(XLTEQ::LogBuffer& buffer, const TreeReader& tree, uint32_t from, uint32_t to)
{
    std::vector<Held> held;
    for (uint32_t first = from; first < to;) {
        RegisteredMemoryBlob blob(1 << 16);
        NUVType* value = buffer.GetLogs("KV6240", 7, logtesting::kCrashLog.registerHandle, tree,
                                        *new (&blob) RangeType(&blob, first, to - 1));
        auto* records = dynamic_cast<NUVStrucArray<LogRecordType>*>(value);
        if (!records || records->Count() == 0) break;
        for (int32_t i = 0; i < records->Count(); ++i) {
            auto* record = static_cast<LogRecordType*>(records->At(i));
            const NUVTypeContainer* values = record->Values();
            held.push_back({record->RecordNumber(), dynamic_cast<const NumericType*>(values->At(0))->AsDouble(),
                            dynamic_cast<const NumericType*>(values->At(1))->AsDouble()});
        }
        first = held.back().number + 1;
    }
    return held;
}

TEST(LogCrashLoop, KilledWritersLoseNothingSavedAndNeverReuseANumber)
{
    ScratchDir dir;
    const std::string directory = dir.Path() + "/";
    IRefPtr<TranslationTree> tree = logtesting::MakeTree({logtesting::kCrashLog});
    std::mt19937 random(20261229);
    std::uniform_int_distribution<uint32_t> life(0, 30000);
    constexpr uint32_t kKills = 120;
    uint32_t lastSaved = 0;  // every record below it was on disk when a child said so
    uint32_t highestStart = 0;
    uint32_t savesSeen = 0;
    // Per child: the numbers from its first record up to its last completed save.
    std::vector<std::pair<uint32_t, uint32_t>> savedRanges;
    for (uint32_t generation = 1; generation <= kKills; ++generation) {
        const ChildReport report = RunAndKill(directory, generation, life(random));
        ASSERT_TRUE(report.start) << "generation " << generation << " did not start";
        // A new process never starts below what an earlier one saved: no number is reused.
        ASSERT_GE(*report.start, lastSaved) << "generation " << generation;
        ASSERT_GE(*report.start, highestStart) << "generation " << generation;
        highestStart = *report.start;
        EXPECT_EQ(report.unsaved, 0u) << "generation " << generation;
        if (report.saved) {
            ++savesSeen;
            lastSaved = *report.saved;
            savedRanges.emplace_back(*report.start, *report.saved);
        }

        // Every file reads: nothing was set aside as not matching, the position file decodes.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
            ASSERT_NE(entry.path().extension(), ".bad") << entry.path() << ", generation " << generation;
        if (std::filesystem::exists(directory + "log_position.dat")) {
            LogPositionEntries entries;
            ASSERT_EQ(DecodeLogPositionFile(ScratchDir::Read(directory + "log_position.dat"), entries),
                      LogPositionOutcome::Ok)
                << "generation " << generation;
        }
        XLTEQ::LogBuffer restored(ZMString(directory.c_str()), LogBufferSettings{60000, 10000, 1000});
        IRefPtr<XLTEQ::BufRecorder> recorder =
            restored.GetOrCreateRecorder("KV6240", 7, logtesting::kCrashLog.registerHandle, *tree);
        ASSERT_TRUE(recorder);
        uint32_t next = 0;
        {
            CriticalSectionDR::Acquire hold(recorder->Lock());
            next = recorder->NextRecordNumber();
        }
        ASSERT_GE(next, lastSaved) << "generation " << generation;
        // The killed writers' temporaries of the position file are gone once it is loaded.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            ASSERT_EQ(entry.path().filename().string().rfind("log_position.dat.tmp.", 0), std::string::npos)
                << entry.path();
        // Every record a child said was saved reads back with the values it was given, as long
        // as the ring still holds its number. Records a child appended after its last completed
        // save may be missing (it died first), and later records may have taken their slots.
        const uint32_t depth = 50;
        const uint32_t from = next > depth ? next - depth : 0;
        const std::vector<Held> held = ReadAll(restored, *tree, from, next);
        std::set<uint32_t> heldNumbers;
        for (const Held& h : held) {
            heldNumbers.insert(h.number);
            EXPECT_EQ(h.value, h.number) << "generation " << generation;
            EXPECT_GE(h.generation, 1.0);
            EXPECT_LE(h.generation, generation);
        }
        for (const auto& [start, end] : savedRanges) {
            for (uint32_t r = std::max(start, from); r < end; ++r)
                ASSERT_EQ(heldNumbers.count(r), 1u) << "record " << r << " was saved, generation " << generation;
        }
    }
    // Kills landed after saves too, so the checks above had saved records to look for (how
    // many depends on the machine's speed, not on the code).
    EXPECT_GE(savesSeen, 10u);
    EXPECT_GT(lastSaved, 0u);
}

} // namespace

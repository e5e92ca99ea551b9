// Starting and reaping notify commands.
#include "processstarter.h"

#include "commandline.h"
#include "trace.h"

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Owns the attributes of one spawn.
class SpawnSetup {
public:
    SpawnSetup()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup()
    {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // The host's descriptors and signal state are none of the command's business.
    int Prepare()
    {
        if (int error = posix_spawn_file_actions_addclosefrom_np(&actions, 3)) return error;
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        if (int error = posix_spawnattr_setsigmask(&attributes, &none)) return error;
        if (int error = posix_spawnattr_setsigdefault(&attributes, &all)) return error;
        return posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

void ReapChild(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

// The children not yet reaped; shared with the reaper threads, which may outlive the starter.
struct ProcessStarter::Children {
    std::mutex lock;
    std::condition_variable reaped;
    uint32_t running = 0;
    // Children that got no reaper thread: reaped by later starts, or by WaitUntilReaped.
    std::vector<pid_t> orphans;

    void ReapOrphans(bool wait)
    {
        std::vector<pid_t> left;
        {
            std::lock_guard<std::mutex> hold(lock);
            left.swap(orphans);
        }
        for (pid_t child : left) {
            int status = 0;
            pid_t result;
            while ((result = waitpid(child, &status, wait ? 0 : WNOHANG)) < 0 && errno == EINTR) {
            }
            if (result == 0) {
                std::lock_guard<std::mutex> hold(lock);
                orphans.push_back(child);
            } else {
                Reaped();
            }
        }
    }

    void Reaped()
    {
        std::lock_guard<std::mutex> hold(lock);
        --running;
        reaped.notify_all();
    }
};

ProcessStarter::ProcessStarter(Clock clock, uint32_t maxRuns, uint64_t windowMilliseconds)
    : mClock(clock ? clock : &MonotonicMilliseconds), mLimiter(maxRuns, windowMilliseconds),
      mChildren(std::make_shared<Children>())
{
}

ProcessStarter::~ProcessStarter() = default;

uint32_t ProcessStarter::Start(const ZMString& commandLine, pid_t* started)
{
    if (started) *started = 0;
    if (commandLine.length() > kMaxCommandLineLength) return E2BIG;
    {
        std::lock_guard<std::mutex> hold(mLock);
        if (!mLimiter.Allow(mClock())) {
            ++mSkipped;
            return 0;
        }
    }
    mChildren->ReapOrphans(false);
    std::vector<std::string> words = SplitCommandLine(commandLine.view());
    if (words.empty() || words.front().empty()) return EINVAL;
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    SpawnSetup setup;
    if (int error = setup.Prepare()) return static_cast<uint32_t>(error);
    pid_t child = 0;
    {
        // Counted before the spawn, so that WaitUntilReaped never misses a child.
        std::lock_guard<std::mutex> hold(mChildren->lock);
        ++mChildren->running;
    }
    const int error = posix_spawnp(&child, argv[0], &setup.actions, &setup.attributes, argv.data(), environ);
    if (error != 0) {
        mChildren->Reaped();
        return static_cast<uint32_t>(error);
    }
    if (started) *started = child;
    try {
        std::thread([children = mChildren, child] {
            ReapChild(child);
            children->Reaped();
        }).detach();
    } catch (const std::system_error&) {
        std::lock_guard<std::mutex> hold(mChildren->lock);
        mChildren->orphans.push_back(child);
    }
    return 0;
}

void ProcessStarter::WaitUntilReaped()
{
    mChildren->ReapOrphans(true);
    std::unique_lock<std::mutex> hold(mChildren->lock);
    mChildren->reaped.wait(hold, [this] { return mChildren->running == 0; });
}

uint32_t ProcessStarter::SkippedStarts() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mSkipped;
}

// The fake component table and its components.
#include "fakehostcomponents.h"

#include "hostcomponents.h"
#include "orvaneldirectories.h"
#include "systemlog.h"

#include <memory>

namespace {

// Must run after the new table is installed: if it ran before, a call in between could store an
// answer of the former table again.
void ForgetAnswersOfTheFormerTable()
{
    OrvanelDirectories::ForgetDirectories();
    ForgetDefaultLogSourceName();
}

} // namespace

// The status of an answer: the host's code, with its text when it gives one; and the text of an
// answer that succeeded.
class FakeHostComponents::Reply {
public:
    static ComStatus Status(const Answer& answer)
    {
        // The cast keeps the bits of the signed status, so -2147467259 becomes 0x80004005, the
        // unsigned form that IsFailure and HostStatus are given here.
        const uint32_t code = static_cast<uint32_t>(answer.status);
        if (IsFailure(code) && answer.withText) return HostStatus(code, ZMString(answer.text.data(), answer.text.size()));
        return HostStatus(code);
    }
    static ComStatus Text(const Answer& answer, ZMString& text)
    {
        const ComStatus status = Status(answer);
        // A failure leaves the caller's text as it was.
        if (!IsFailure(status)) text = ZMString(answer.text.data(), answer.text.size());
        return status;
    }
};

// Each component calls the owner.
class FakeHostComponents::Writer : public HostLogWriter {
public:
    // Holds the owner by reference, as the other components do, so none of them may be used after
    // the FakeHostComponents object is gone.
    explicit Writer(FakeHostComponents& owner) : mOwner(owner) {}
    ComStatus WriteText(std::string_view batch) override { return Reply::Status(mOwner.OnWriteLogText(batch)); }

private:
    FakeHostComponents& mOwner;
};

class FakeHostComponents::SystemLog : public HostSystemLog {
public:
    explicit SystemLog(FakeHostComponents& owner) : mOwner(owner) {}
    ComStatus Write(int32_t severity, const ZMString& machine, int32_t code, const ZMString& text,
                    const ZMString& source, const ZMString& detail) override
    {
        // As through the C table: each text up to its first NUL.
        return Reply::Status(mOwner.OnWriteSystemLog(
            {severity, machine.c_str(), code, text.c_str(), source.c_str(), detail.c_str()}));
    }

private:
    FakeHostComponents& mOwner;
};

class FakeHostComponents::Settings : public HostSettings {
public:
    explicit Settings(FakeHostComponents& owner) : mOwner(owner) {}
    ComStatus DefaultLogSourceName(ZMString& name) override { return Reply::Text(mOwner.OnDefaultLogSourceName(), name); }

private:
    FakeHostComponents& mOwner;
};

class FakeHostComponents::Directories : public HostDirectoryService {
public:
    // One component serves two answers whose presence is set separately, so each method checks its
    // own flag.
    Directories(FakeHostComponents& owner, bool base, bool stylesheet)
        : mOwner(owner), mBase(base), mStylesheet(stylesheet)
    {
    }
    ComStatus BaseDirectory(ZMString& directory) override
    {
        // An absent half answers before the recorder is reached, so the call is neither counted
        // nor given the configured failure.
        if (!mBase) return HostStatus(kStatusNotImplemented);
        return Reply::Text(mOwner.OnBaseDirectory(), directory);
    }
    ComStatus StylesheetDirectory(int32_t selector, ZMString& directory) override
    {
        if (!mStylesheet) return HostStatus(kStatusNotImplemented);
        return Reply::Text(mOwner.OnStylesheetDirectory(selector), directory);
    }

private:
    FakeHostComponents& mOwner;
    bool mBase, mStylesheet;
};

class FakeHostComponents::TimeZone : public HostTimeZone {
public:
    explicit TimeZone(FakeHostComponents& owner) : mOwner(owner) {}
    ComStatus UtcToLocal(double utcSeconds, int32_t, double& localSeconds) override
    {
        // The recorder writes to a local variable, so the caller's value changes only when the
        // call succeeded.
        double local = 0.0;
        const ComStatus status = Reply::Status(mOwner.OnUtcToLocal(utcSeconds, local));
        if (!IsFailure(status)) localSeconds = local;
        return status;
    }

private:
    FakeHostComponents& mOwner;
};

// The table with the components present at its installation.
class FakeHostComponents::Table : public HostComponents {
public:
    // Presence is copied here and stays fixed for the life of this table. Status, error text and
    // values are read from the owner at each call, so changes to them need no new Register().
    explicit Table(FakeHostComponents& owner)
        : mOwner(owner), mLogWriter(owner.logWriter.present), mSystemLog(owner.systemLog.present),
          mSettings(owner.settings.present), mBase(owner.baseDirectory.present),
          mStylesheet(owner.stylesheetDirectory.present), mTimeZone(owner.timeZone.present)
    {
    }

    ComStatus CreateLogWriter(const ZMString& progId, std::unique_ptr<HostLogWriter>& out) override
    {
        // Emptied first, as in each Create method, so that a failure never leaves an older
        // component with the caller.
        out.reset();
        // The ProgID is checked before presence: a wrong ProgID gives the invalid class string
        // status even when the log writer is absent.
        if (progId != kLogWriterProgId) return HostStatus(kStatusInvalidClassString);
        if (!mLogWriter) return HostStatus(kStatusClassNotRegistered);
        out = std::make_unique<Writer>(mOwner);
        return HostStatus(kStatusOk);
    }
    ComStatus CreateSystemLog(const ZMString& progId, std::unique_ptr<HostSystemLog>& out) override
    {
        out.reset();
        if (progId != kSystemLogProgId) return HostStatus(kStatusInvalidClassString);
        if (!mSystemLog) return HostStatus(kStatusClassNotRegistered);
        out = std::make_unique<SystemLog>(mOwner);
        return HostStatus(kStatusOk);
    }
    ComStatus CreateSettings(std::unique_ptr<HostSettings>& out) override
    {
        out.reset();
        if (!mSettings) return HostStatus(kStatusClassNotRegistered);
        out = std::make_unique<Settings>(mOwner);
        return HostStatus(kStatusOk);
    }
    ComStatus CreateDirectories(std::unique_ptr<HostDirectoryService>& out) override
    {
        out.reset();
        // Not registered only when both directories are absent. With just the stylesheet directory
        // present the component is created, and its BaseDirectory answers not implemented.
        if (!mBase && !mStylesheet) return HostStatus(kStatusClassNotRegistered);
        out = std::make_unique<Directories>(mOwner, mBase, mStylesheet);
        return HostStatus(kStatusOk);
    }
    ComStatus CreateTimeZone(std::unique_ptr<HostTimeZone>& out) override
    {
        out.reset();
        if (!mTimeZone) return HostStatus(kStatusClassNotRegistered);
        out = std::make_unique<TimeZone>(mOwner);
        return HostStatus(kStatusOk);
    }

private:
    FakeHostComponents& mOwner;
    bool mLogWriter, mSystemLog, mSettings, mBase, mStylesheet, mTimeZone;
};

// The behaviour fields already have their defaults here, so the first table has all components
// present. A test that wants one absent must change the field and call Register() again.
FakeHostComponents::FakeHostComponents() { Register(); }

// The table refers to this object, so it is replaced while the recorder's fields still exist; the
// kept answers go too, so the next test does not see this host's directories or source name.
FakeHostComponents::~FakeHostComponents()
{
    SetHostComponents(nullptr);
    ForgetAnswersOfTheFormerTable();
}

void FakeHostComponents::Register()
{
    // A new Table is built each time because presence is read only in its constructor.
    SetHostComponents(std::make_shared<Table>(*this));
    ForgetAnswersOfTheFormerTable();
}

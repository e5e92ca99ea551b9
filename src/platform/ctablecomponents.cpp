// Components that call a host's C table.
#include "ctablecomponents.h"

#include "wipe.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

using Binding = CTableHostComponents::Binding;

// Receives a text from the host, bounded to ZMT_MAX_HOST_TEXT bytes.
class HostTextReceiver {
public:
    HostTextReceiver() : mC{this, &Assign} {}
    HostTextReceiver(const HostTextReceiver&) = delete;
    HostTextReceiver& operator=(const HostTextReceiver&) = delete;
    ZMT_HostText* C() { return &mC; }
    bool Assigned() const { return mAssigned; }
    const ZMString& Text() const { return mText; }

private:
    static void Assign(void* target, const char* bytes, uint32_t length)
    {
        auto* self = static_cast<HostTextReceiver*>(target);
        if (!self) return;
        self->mAssigned = true;
        self->mText = bytes ? ZMString(bytes, std::min<uint32_t>(length, ZMT_MAX_HOST_TEXT)) : ZMString();
    }

    ZMT_HostText mC;
    ZMString mText;
    bool mAssigned = false;
};

// Receives a secret from the host (a connection string, a key, a password) into a string that
// is wiped when the receiver goes; bounded like HostTextReceiver.
class SecretTextReceiver {
public:
    SecretTextReceiver() : mC{this, &Assign} {}
    SecretTextReceiver(const SecretTextReceiver&) = delete;
    SecretTextReceiver& operator=(const SecretTextReceiver&) = delete;
    ~SecretTextReceiver() { WipeText(mText); }
    ZMT_HostText* C() { return &mC; }
    // Moves the text into `out`, wiping what `out` held.
    void MoveTo(std::string& out)
    {
        WipeText(out);
        out.swap(mText);
    }

private:
    static void Assign(void* target, const char* bytes, uint32_t length)
    {
        auto* self = static_cast<SecretTextReceiver*>(target);
        if (!self) return;
        WipeText(self->mText);
        if (bytes) self->mText.assign(bytes, std::min<uint32_t>(length, ZMT_MAX_HOST_TEXT));
    }

    ZMT_HostText mC;
    std::string mText;
};

ComStatus StatusOf(int32_t result, const HostTextReceiver& error)
{
    const uint32_t code = static_cast<uint32_t>(result);
    if (IsFailure(code) && error.Assigned()) return HostStatus(code, error.Text());
    return HostStatus(code);
}

class CLogWriter : public HostLogWriter {
public:
    explicit CLogWriter(std::shared_ptr<const Binding> binding) : mBinding(std::move(binding)) {}
    ComStatus WriteText(std::string_view batch) override
    {
        HostTextReceiver error;
        const uint32_t length = static_cast<uint32_t>(std::min<size_t>(batch.size(), UINT32_MAX));
        return StatusOf(mBinding->table.write_log_text(mBinding->context, batch.data(), length, error.C()), error);
    }

private:
    std::shared_ptr<const Binding> mBinding;
};

class CSystemLog : public HostSystemLog {
public:
    explicit CSystemLog(std::shared_ptr<const Binding> binding) : mBinding(std::move(binding)) {}
    ComStatus Write(int32_t severity, const ZMString& machine, int32_t code, const ZMString& text,
                    const ZMString& source, const ZMString& detail) override
    {
        HostTextReceiver error;
        return StatusOf(mBinding->table.write_system_log(mBinding->context, severity, machine.c_str(), code,
                                                         text.c_str(), source.c_str(), detail.c_str(), error.C()),
                        error);
    }

private:
    std::shared_ptr<const Binding> mBinding;
};

class CSettings : public HostSettings {
public:
    explicit CSettings(std::shared_ptr<const Binding> binding) : mBinding(std::move(binding)) {}
    ComStatus DatabaseConnectionString(std::string& connectionString) override
    {
        return Secret(mBinding->table.database_connection_string, connectionString);
    }
    ComStatus SoftwareNodeIdOffset(int32_t& offset) override
    {
        return Number(mBinding->table.software_node_id_offset, offset);
    }
    ComStatus DatabaseConnectionTimeout(int32_t& seconds) override
    {
        return Number(mBinding->table.database_connection_timeout, seconds);
    }
    ComStatus RefreshInterval(uint32_t& milliseconds) override
    {
        return Number(mBinding->table.refresh_interval, milliseconds);
    }
    ComStatus DatabaseQueryTimeout(int32_t& seconds) override
    {
        return Number(mBinding->table.database_query_timeout, seconds);
    }
    ComStatus ApplicationKey(std::string& key) override { return Secret(mBinding->table.application_key, key); }
    ComStatus DefaultLogSourceName(ZMString& name) override
    {
        if (!mBinding->table.default_log_source_name) return HostStatus(kStatusNotImplemented);
        HostTextReceiver value, error;
        const ComStatus status =
            StatusOf(mBinding->table.default_log_source_name(mBinding->context, value.C(), error.C()), error);
        if (!IsFailure(status)) name = value.Text();
        return status;
    }

private:
    using SecretCallback = int32_t (*)(void*, ZMT_HostText*, ZMT_HostText*);
    ComStatus Secret(SecretCallback callback, std::string& out)
    {
        if (!callback) return HostStatus(kStatusNotImplemented);
        SecretTextReceiver value;
        HostTextReceiver error;
        const ComStatus status = StatusOf(callback(mBinding->context, value.C(), error.C()), error);
        if (!IsFailure(status)) value.MoveTo(out);
        return status;
    }
    template <typename T>
    ComStatus Number(int32_t (*callback)(void*, T*, ZMT_HostText*), T& out)
    {
        if (!callback) return HostStatus(kStatusNotImplemented);
        HostTextReceiver error;
        T value{};
        const ComStatus status = StatusOf(callback(mBinding->context, &value, error.C()), error);
        if (!IsFailure(status)) out = value;
        return status;
    }

    std::shared_ptr<const Binding> mBinding;
};

class CPasswordDecoder : public HostPasswordDecoder {
public:
    explicit CPasswordDecoder(std::shared_ptr<const Binding> binding) : mBinding(std::move(binding)) {}
    ComStatus Decode(std::string_view applicationKey, std::string_view moduleNumber,
                     std::span<const uint8_t> storedPassword, std::string& password) override
    {
        // The host takes NUL-terminated texts; the key's copy is wiped with its receiver's rules.
        std::string key(applicationKey), module(moduleNumber);
        const uint32_t length = static_cast<uint32_t>(std::min<size_t>(storedPassword.size(), UINT32_MAX));
        SecretTextReceiver value;
        HostTextReceiver error;
        const ComStatus status = StatusOf(mBinding->table.decode_password(mBinding->context, key.c_str(), module.c_str(),
                                                                          storedPassword.data(), length, value.C(),
                                                                          error.C()),
                                          error);
        WipeText(key);
        if (!IsFailure(status)) value.MoveTo(password);
        return status;
    }

private:
    std::shared_ptr<const Binding> mBinding;
};

class CDirectories : public HostDirectoryService {
public:
    explicit CDirectories(std::shared_ptr<const Binding> binding) : mBinding(std::move(binding)) {}
    ComStatus BaseDirectory(ZMString& directory) override
    {
        if (!mBinding->table.base_directory) return HostStatus(kStatusNotImplemented);
        HostTextReceiver value, error;
        const ComStatus status = StatusOf(mBinding->table.base_directory(mBinding->context, value.C(), error.C()), error);
        if (!IsFailure(status)) directory = value.Text();
        return status;
    }
    ComStatus StylesheetDirectory(int32_t selector, ZMString& directory) override
    {
        if (!mBinding->table.stylesheet_directory) return HostStatus(kStatusNotImplemented);
        HostTextReceiver value, error;
        const ComStatus status = StatusOf(
            mBinding->table.stylesheet_directory(mBinding->context, selector, value.C(), error.C()), error);
        if (!IsFailure(status)) directory = value.Text();
        return status;
    }

private:
    std::shared_ptr<const Binding> mBinding;
};

class CTimeZone : public HostTimeZone {
public:
    explicit CTimeZone(std::shared_ptr<const Binding> binding) : mBinding(std::move(binding)) {}
    ComStatus UtcToLocal(double utcSeconds, int32_t reserved, double& localSeconds) override
    {
        HostTextReceiver error;
        double local = 0.0;
        const ComStatus status =
            StatusOf(mBinding->table.utc_to_local(mBinding->context, utcSeconds, reserved, &local, error.C()), error);
        if (!IsFailure(status)) localSeconds = local;
        return status;
    }

private:
    std::shared_ptr<const Binding> mBinding;
};

// Copies the entries that lie wholly within the host's size; the others stay null. Nothing past
// the host's size is read.
ZMT_HostComponentTable CopyKnownEntries(const ZMT_HostComponentTable& table)
{
    ZMT_HostComponentTable copy{};
    copy.size = static_cast<uint32_t>(sizeof copy);
#define ZMT_COPY_ENTRY(field)                                                                             \
    if (offsetof(ZMT_HostComponentTable, field) + sizeof(copy.field) <= table.size) copy.field = table.field
    ZMT_COPY_ENTRY(write_log_text);
    ZMT_COPY_ENTRY(write_system_log);
    ZMT_COPY_ENTRY(default_log_source_name);
    ZMT_COPY_ENTRY(base_directory);
    ZMT_COPY_ENTRY(stylesheet_directory);
    ZMT_COPY_ENTRY(utc_to_local);
    ZMT_COPY_ENTRY(database_connection_string);
    ZMT_COPY_ENTRY(software_node_id_offset);
    ZMT_COPY_ENTRY(database_connection_timeout);
    ZMT_COPY_ENTRY(refresh_interval);
    ZMT_COPY_ENTRY(database_query_timeout);
    ZMT_COPY_ENTRY(application_key);
    ZMT_COPY_ENTRY(decode_password);
#undef ZMT_COPY_ENTRY
    return copy;
}

} // namespace

CTableHostComponents::CTableHostComponents(const ZMT_HostComponentTable& table, void* context)
{
    auto binding = std::make_shared<Binding>();
    binding->table = CopyKnownEntries(table);
    binding->context = context;
    mBinding = std::move(binding);
}

ComStatus CTableHostComponents::CreateLogWriter(const ZMString& progId, std::unique_ptr<HostLogWriter>& out)
{
    out.reset();
    if (progId != kLogWriterProgId) return HostStatus(kStatusInvalidClassString);
    if (!mBinding->table.write_log_text) return HostStatus(kStatusClassNotRegistered);
    out = std::make_unique<CLogWriter>(mBinding);
    return HostStatus(kStatusOk);
}

ComStatus CTableHostComponents::CreateSystemLog(const ZMString& progId, std::unique_ptr<HostSystemLog>& out)
{
    out.reset();
    if (progId != kSystemLogProgId) return HostStatus(kStatusInvalidClassString);
    if (!mBinding->table.write_system_log) return HostStatus(kStatusClassNotRegistered);
    out = std::make_unique<CSystemLog>(mBinding);
    return HostStatus(kStatusOk);
}

ComStatus CTableHostComponents::CreateSettings(std::unique_ptr<HostSettings>& out)
{
    out.reset();
    const ZMT_HostComponentTable& table = mBinding->table;
    if (!table.default_log_source_name && !table.database_connection_string && !table.software_node_id_offset &&
        !table.database_connection_timeout && !table.refresh_interval && !table.database_query_timeout &&
        !table.application_key)
        return HostStatus(kStatusClassNotRegistered);
    out = std::make_unique<CSettings>(mBinding);
    return HostStatus(kStatusOk);
}

ComStatus CTableHostComponents::CreateDirectories(std::unique_ptr<HostDirectoryService>& out)
{
    out.reset();
    if (!mBinding->table.base_directory && !mBinding->table.stylesheet_directory)
        return HostStatus(kStatusClassNotRegistered);
    out = std::make_unique<CDirectories>(mBinding);
    return HostStatus(kStatusOk);
}

ComStatus CTableHostComponents::CreateTimeZone(std::unique_ptr<HostTimeZone>& out)
{
    out.reset();
    if (!mBinding->table.utc_to_local) return HostStatus(kStatusClassNotRegistered);
    out = std::make_unique<CTimeZone>(mBinding);
    return HostStatus(kStatusOk);
}

ComStatus CTableHostComponents::CreatePasswordDecoder(std::unique_ptr<HostPasswordDecoder>& out)
{
    out.reset();
    if (!mBinding->table.decode_password) return HostStatus(kStatusClassNotRegistered);
    out = std::make_unique<CPasswordDecoder>(mBinding);
    return HostStatus(kStatusOk);
}
